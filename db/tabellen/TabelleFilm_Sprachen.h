// The table "Film_Sprachen": file Film_Sprachen.dat in the data folder.
#pragma once
#include "db/tabellen/Tabelle6.h"

class TabelleFilm_Sprachen : public Tabelle6 {
 public:
  TabelleFilm_Sprachen() { strName = "Film_Sprachen"; }
  ~TabelleFilm_Sprachen() override = default;
};
