// The table "Box": file Box.dat in the data folder.
#pragma once
#include "db/tabellen/Tabelle12.h"

class TabelleBox : public Tabelle12 {
 public:
  TabelleBox() { strName = "Box"; }
  ~TabelleBox() override = default;
};
