// Builds a collection of boxes, DVDs and films with catalogue objects in the
// data folder of the current application object, through the table objects.
// Tests use small numbers, the benchmark the full ones. Deterministic.
#pragma once
#include <cstdint>

namespace testhilfe {

struct SammlungGroesse {
  int boxen = 5000;
  int dvds = 10000;
  int filme = 25000;
  int genres = 40;
  int sprachen = 20;
  int tonformate = 8;
  int bildformate = 6;
  int extras = 30;
  int formate = 5;
  int verpackungen = 6;
  int personen = 4000;
  int funktionen = 8;  // beside the two fixed ones
  int genresJeFilm = 2;
  int sprachenJeFilm = 2;
  int untertitelJeFilm = 2;
  int personenJeFilm = 4;
  int extrasJeDvd = 2;
  int extrasJeBox = 1;
};

// Creates the missing table files and fills them. The tables should be
// empty: ids are then 1..n in the order of the numbers above.
void erzeugeSammlung(const SammlungGroesse& groesse, uint32_t saat = 1);

}  // namespace testhilfe
