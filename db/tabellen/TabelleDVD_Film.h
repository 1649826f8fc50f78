// The table "DVD_Film": file DVD_Film.dat in the data folder.
#pragma once
#include "db/tabellen/Tabelle2.h"

class TabelleDVD_Film : public Tabelle2 {
 public:
  TabelleDVD_Film() { strName = "DVD_Film"; }
  ~TabelleDVD_Film() override = default;
};
