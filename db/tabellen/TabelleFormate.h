// The table "Formate": file Formate.dat in the data folder.
#pragma once
#include "db/tabellen/Tabelle1.h"

class TabelleFormate : public Tabelle1 {
 public:
  TabelleFormate() { strName = "Formate"; }
  ~TabelleFormate() override = default;
};
