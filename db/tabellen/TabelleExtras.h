// The table "Extras": file Extras.dat in the data folder.
#pragma once
#include "db/tabellen/Tabelle1.h"

class TabelleExtras : public Tabelle1 {
 public:
  TabelleExtras() { strName = "Extras"; }
  ~TabelleExtras() override = default;
};
