// The table "Alias": file Alias.dat in the data folder.
#pragma once
#include "db/tabellen/Tabelle1.h"

class TabelleAlias : public Tabelle1 {
 public:
  TabelleAlias() { strName = "Alias"; }
  ~TabelleAlias() override = default;
};
