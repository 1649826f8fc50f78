// Helpers shared by the database's source files.
#pragma once
#include <cstring>

#include "app/Log.h"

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

// Walks of the hand-linked lists (pPrev/pNext).
template <class E>
E* erstes(E* p) {
  if (!p) return nullptr;
  while (p->pPrev) p = p->pPrev;
  return p;
}
template <class E>
E* letztes(E* p) {
  if (!p) return nullptr;
  while (p->pNext) p = p->pNext;
  return p;
}
template <class E>
void anhaengen(E* p, E** ppListe) {
  if (!p || !ppListe) return;
  if (!*ppListe) {
    *ppListe = p;
    return;
  }
  E* l = letztes(*ppListe);
  l->pNext = p;
  p->pPrev = l;
}
// Takes p out of its list; the head moves on when it designated p.
template <class E>
void aushaengen(E* p, E** ppListe) {
  if (p->pPrev) p->pPrev->pNext = p->pNext;
  if (p->pNext) p->pNext->pPrev = p->pPrev;
  if (*ppListe == p) *ppListe = p->pNext ? p->pNext : p->pPrev;
  p->pPrev = p->pNext = nullptr;
}

}  // namespace dbintern
