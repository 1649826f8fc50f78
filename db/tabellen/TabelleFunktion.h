// The table "Funktion": file Funktion.dat in the data folder.
#pragma once
#include "db/tabellen/Tabelle1.h"

class TabelleFunktion : public Tabelle1 {
 public:
  TabelleFunktion() { strName = "Funktion"; }
  ~TabelleFunktion() override = default;
};
