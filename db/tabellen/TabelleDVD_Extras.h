// The table "DVD_Extras": file DVD_Extras.dat in the data folder.
#pragma once
#include "db/tabellen/Tabelle2.h"

class TabelleDVD_Extras : public Tabelle2 {
 public:
  TabelleDVD_Extras() { strName = "DVD_Extras"; }
  ~TabelleDVD_Extras() override = default;
};
