// The table "DVD_Box": file DVD_Box.dat in the data folder.
#pragma once
#include "db/tabellen/Tabelle7.h"

class TabelleDVD_Box : public Tabelle7 {
 public:
  TabelleDVD_Box() { strName = "DVD_Box"; }
  ~TabelleDVD_Box() override = default;
};
