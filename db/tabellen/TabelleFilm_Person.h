// The table "Film_Person": file Film_Person.dat in the data folder.
#pragma once
#include "db/tabellen/Tabelle3.h"

class TabelleFilm_Person : public Tabelle3 {
 public:
  TabelleFilm_Person() { strName = "Film_Person"; }
  ~TabelleFilm_Person() override = default;
};
