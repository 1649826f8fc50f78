// The table "Sprachen": file Sprachen.dat in the data folder.
#pragma once
#include "db/tabellen/Tabelle1.h"

class TabelleSprachen : public Tabelle1 {
 public:
  TabelleSprachen() { strName = "Sprachen"; }
  ~TabelleSprachen() override = default;
};
