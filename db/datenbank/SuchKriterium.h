// One criterion of the criteria search: a node of the chain that the search
// dialog builds (zeroed from the C heap, one node per row in row order).
#pragma once
#include <cstdint>

struct SuchKriterium {
  int32_t lObjekt;        // object kind: 1 box, 2 DVD, 3 film
  int32_t lKriterium;     // criterion code of that kind
  int32_t lOperator;      // 1 "=", 2 "!=", 3 ">", 4 ">=", 5 "<", 6 "<="
  int32_t lVerknuepfung;  // link to the criteria before: 1 "<=>", 2 "UND", 3 "ODER"
  char* pDaten;           // heap copy of the typed text, may be null
  SuchKriterium* pPartner;  // paired criterion; set only by pruefeKriterien
  SuchKriterium* pNext;
};

// Codes of the search.
constexpr int32_t SK_BOX = 1;
constexpr int32_t SK_DVD = 2;
constexpr int32_t SK_FILM = 3;

constexpr int32_t SK_PAAR = 1;
constexpr int32_t SK_UND = 2;
constexpr int32_t SK_ODER = 3;
