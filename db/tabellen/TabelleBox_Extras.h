// The table "Box_Extras": file Box_Extras.dat in the data folder.
#pragma once
#include "db/tabellen/Tabelle2.h"

class TabelleBox_Extras : public Tabelle2 {
 public:
  TabelleBox_Extras() { strName = "Box_Extras"; }
  ~TabelleBox_Extras() override = default;
};
