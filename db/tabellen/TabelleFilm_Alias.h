// The table "Film_Alias": file Film_Alias.dat in the data folder.
#pragma once
#include "db/tabellen/Tabelle2.h"

class TabelleFilm_Alias : public Tabelle2 {
 public:
  TabelleFilm_Alias() { strName = "Film_Alias"; }
  ~TabelleFilm_Alias() override = default;
};
