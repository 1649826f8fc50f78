// The table "Filter": file Filter.dat in the data folder.
#pragma once
#include "db/tabellen/Tabelle13.h"

class TabelleFilter : public Tabelle13 {
 public:
  TabelleFilter() { strName = "Filter"; }
  ~TabelleFilter() override = default;
};
