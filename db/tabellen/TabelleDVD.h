// The table "DVD": file DVD.dat in the data folder.
#pragma once
#include "db/tabellen/Tabelle9.h"

class TabelleDVD : public Tabelle9 {
 public:
  TabelleDVD() { strName = "DVD"; }
  ~TabelleDVD() override = default;
};
