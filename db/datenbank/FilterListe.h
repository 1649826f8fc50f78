// A filter loaded in memory: one node per filter, each holding the eight
// type nodes, each holding the entries (internal id, external name). All
// nodes and texts are on the C heap; the holder frees with FreeFilterListe.
#pragma once
#include <cstdint>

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
