// The table "Vormerk2": file Vormerk2.dat in the data folder.
#pragma once
#include "db/tabellen/Tabelle15.h"

class TabelleVormerk2 : public Tabelle15 {
 public:
  TabelleVormerk2() { strName = "Vormerk2"; }
  ~TabelleVormerk2() override = default;
};
