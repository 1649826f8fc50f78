// The table "Film_Fkt": file Film_Fkt.dat in the data folder.
#pragma once
#include "db/tabellen/Tabelle10.h"

class TabelleFilm_Fkt : public Tabelle10 {
 public:
  TabelleFilm_Fkt() { strName = "Film_Fkt"; }
  ~TabelleFilm_Fkt() override = default;
};
