// The table "Verpackung": file Verpackung.dat in the data folder.
#pragma once
#include "db/tabellen/Tabelle1.h"

class TabelleVerpackung : public Tabelle1 {
 public:
  TabelleVerpackung() { strName = "Verpackung"; }
  ~TabelleVerpackung() override = default;
};
