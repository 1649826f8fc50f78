// A filter loaded in memory: one node per filter, each holding the eight
// type nodes, each holding the entries (internal id, external name). All
// nodes and texts are on the C heap; the holder frees with FreeFilterListe.
#pragma once
#include <cstdint>

// The filter types: the kinds of catalogue names a filter can respell.
constexpr int FILTER_BILDFORMAT = 1;
constexpr int FILTER_EXTRA = 2;
constexpr int FILTER_FORMAT = 3;
constexpr int FILTER_FUNKTION = 4;
constexpr int FILTER_GENRE = 5;
constexpr int FILTER_SPRACHE = 6;
constexpr int FILTER_TONFORMAT = 7;
constexpr int FILTER_VERPACKUNG = 8;

struct FilterObjekt {
  int32_t lIntern;  // row id of the catalogue object
  char* pExtern;    // external name, null when it could not be copied
  FilterObjekt* pNext;
};

struct FilterTyp {
  uint8_t nTyp;  // filter type 1..8
  FilterObjekt* pObjekte;
  FilterTyp* pNext;
};

struct FilterListe {
  int32_t lFilterId;
  char* pName;  // null when the name is empty
  FilterTyp* pTypen;
  FilterListe* pNext;
};

// Free the nodes of one level with everything below; FreeFilterListe gives 0.
FilterListe* FreeFilterListe(FilterListe* p);
void FreeFilterTypen(FilterTyp* p);
void FreeFilterObjekte(FilterObjekt* p);
