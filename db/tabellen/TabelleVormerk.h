// The table "Vormerk": file Vormerk.dat in the data folder.
#pragma once
#include "db/tabellen/Tabelle14.h"

class TabelleVormerk : public Tabelle14 {
 public:
  TabelleVormerk() { strName = "Vormerk"; }
  ~TabelleVormerk() override = default;
};
