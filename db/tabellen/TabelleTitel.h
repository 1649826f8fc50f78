// The table "Titel": file Titel.dat in the data folder.
#pragma once
#include "db/tabellen/Tabelle4.h"

class TabelleTitel : public Tabelle4 {
 public:
  TabelleTitel() { strName = "Titel"; }
  ~TabelleTitel() override = default;
};
