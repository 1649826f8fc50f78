// The table "Tonformate": file Tonformate.dat in the data folder.
#pragma once
#include "db/tabellen/Tabelle1.h"

class TabelleTonformate : public Tabelle1 {
 public:
  TabelleTonformate() { strName = "Tonformate"; }
  ~TabelleTonformate() override = default;
};
