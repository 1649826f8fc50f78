// The table "FilterName": file FilterName.dat in the data folder.
#pragma once
#include "db/tabellen/Tabelle1.h"

class TabelleFilterName : public Tabelle1 {
 public:
  TabelleFilterName() { strName = "FilterName"; }
  ~TabelleFilterName() override = default;
};
