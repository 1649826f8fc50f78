// The table "Genre": file Genre.dat in the data folder.
#pragma once
#include "db/tabellen/Tabelle1.h"

class TabelleGenre : public Tabelle1 {
 public:
  TabelleGenre() { strName = "Genre"; }
  ~TabelleGenre() override = default;
};
