// What the report lists of the dialogs compute without a window: the sort
// state of a sortable list, the comparison of two rows by one column, and the
// case-insensitive comparison of sorted insertion and exact find.
#pragma once
#include <string>

#include "app/CApplikation.h"
#include "platform/Charset.h"

// Last sorted column and direction; no column is sorted at first.
struct SortZustand {
  int nSpalte = -1;
  bool bAufsteigend = true;
  // A header click: the same column again inverts the direction, another
  // column sorts ascending.
  void klick(int spalte) {
    bAufsteigend = spalte == nSpalte ? !bAufsteigend : true;
    nSpalte = spalte;
  }
};

// Two rows by the texts of one column of their row data: bytes as unsigned
// values, case-sensitive, a prefix first; a missing text is the empty text;
// a column at or past spalten compares equal; descending negates.
inline int vergleicheZeilen(const StringListe* a, const StringListe* b, int spalte, int spalten,
                            bool aufsteigend) {
  if (spalte < 0 || spalte >= spalten) return 0;
  std::string ta = CApplikation::getString(a, spalte);
  std::string tb = CApplikation::getString(b, spalte);
  int r = ta.compare(tb);  // char_traits<char> compares as unsigned char
  r = r < 0 ? -1 : (r > 0 ? 1 : 0);
  return aufsteigend ? r : -r;
}

// Windows-1252 texts without regard to case: <0, 0, >0.
inline int vergleicheOhneFall(const std::string& a, const std::string& b) {
  return plat::compareNoCase(a, b);
}
