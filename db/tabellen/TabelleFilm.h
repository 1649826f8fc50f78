// The table "Film": file Film.dat in the data folder.
#pragma once
#include "db/tabellen/Tabelle5.h"

class TabelleFilm : public Tabelle5 {
 public:
  TabelleFilm() { strName = "Film"; }
  ~TabelleFilm() override = default;
};
