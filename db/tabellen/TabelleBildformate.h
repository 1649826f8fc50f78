// The table "Bildformate": file Bildformate.dat in the data folder.
#pragma once
#include "db/tabellen/Tabelle1.h"

class TabelleBildformate : public Tabelle1 {
 public:
  TabelleBildformate() { strName = "Bildformate"; }
  ~TabelleBildformate() override = default;
};
