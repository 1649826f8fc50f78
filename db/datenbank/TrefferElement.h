// One hit of the criteria search (zeroed from the C heap); the list belongs
// to the caller and is freed with Datenbank::FreeTrefferListe.
#pragma once
#include <cstdint>

struct BoxElement;
struct DvdElement;
struct FilmElement;

struct TrefferElement {
  int32_t lObjekt;  // kind: 1 box, 2 DVD, 3 film
  int32_t lBoxId;   // only the id of the hit's kind is set
  int32_t lDvdId;
  int32_t lFilmId;
  char* pGrund;  // reason text, null when nothing was recorded
  BoxElement* pBox;  // loaded by Datenbank::ladeTreffer
  DvdElement* pDvd;
  FilmElement* pFilm;
  TrefferElement* pNext;
};
