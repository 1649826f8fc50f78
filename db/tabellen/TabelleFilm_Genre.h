// The table "Film_Genre": file Film_Genre.dat in the data folder.
#pragma once
#include "db/tabellen/Tabelle10.h"

class TabelleFilm_Genre : public Tabelle10 {
 public:
  TabelleFilm_Genre() { strName = "Film_Genre"; }
  ~TabelleFilm_Genre() override = default;
};
