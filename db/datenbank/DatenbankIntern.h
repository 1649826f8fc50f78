// Helpers shared by the database's source files.
#pragma once
#include <cstring>

#include "app/Listen.h"
#include "app/Log.h"
#include "db/tabellen/Tabelle.h"

namespace dbintern {

inline bool speicherSpurAn() { return (LOG_SPEICHER & logMaske) == LOG_SPEICHER; }

// One line of the memory trace; format holds one "%s" for the address.
inline void speicherSpur(const char* format, const void* p) {
  if (speicherSpurAn()) schreibeLog(LOG_SPEICHER, format, zeigerText(p).c_str());
}

// Copies a terminated text into an array of groesse bytes, terminated.
inline void kopiereText(char* ziel, const char* quelle, size_t groesse) {
  size_t n = strnlen(quelle, groesse - 1);
  std::memcpy(ziel, quelle, n);
  ziel[n] = 0;
}

using liste::anhaengen;
using liste::aushaengen;
using liste::erstes;
using liste::haengeAn;
using liste::letztes;

// The join of link rows to the rows they name: for each link row (of the
// record class Link) the row of ziel whose id the field feld holds, when it
// exists, handed to f(link, row); the row is freed after f. The lookups
// share one open of ziel's file; f must not write to it.
template <class Link, class F>
void jedesZiel(ListenElement* links, Tabelle& ziel, int32_t Link::*feld, F&& f) {
  if (!links) return;
  Tabelle::Sitzung sitzung(ziel);
  for (ListenElement* p = links; p; p = p->pNext) {
    const Link& link = *static_cast<Link*>(p->pObjekt);
    ListenElement* r = ziel.select(link.*feld);
    if (r) f(link, r);
    Tabelle::delListe(r);
  }
}

}  // namespace dbintern
