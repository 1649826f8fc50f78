// The table "Film_Bildformat": file Film_Bildformat.dat in the data folder.
#pragma once
#include "db/tabellen/Tabelle10.h"

class TabelleFilm_Bildformat : public Tabelle10 {
 public:
  TabelleFilm_Bildformat() { strName = "Film_Bildformat"; }
  ~TabelleFilm_Bildformat() override = default;
};
