// The table "Film_Untertitel": file Film_Untertitel.dat in the data folder.
#pragma once
#include "db/tabellen/Tabelle10.h"

class TabelleFilm_Untertitel : public Tabelle10 {
 public:
  TabelleFilm_Untertitel() { strName = "Film_Untertitel"; }
  ~TabelleFilm_Untertitel() override = default;
};
