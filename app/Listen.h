// Walks of the hand-linked lists (pPrev, pNext): any element record with
// both pointers, the table engine's result nodes as the database's elements.
#pragma once
#include <cstdint>
#include <cstdlib>

#include "app/Log.h"

namespace liste {

// The first element of the list p belongs to; null for null.
template <class E>
E* erstes(E* p) {
  if (!p) return nullptr;
  while (p->pPrev) p = p->pPrev;
  return p;
}

// The last element of the list p belongs to; null for null.
template <class E>
E* letztes(E* p) {
  if (!p) return nullptr;
  while (p->pNext) p = p->pNext;
  return p;
}

// The elements from p to the end.
template <class E>
int zaehle(E* p) {
  int n = 0;
  for (; p; p = p->pNext) ++n;
  return n;
}

// Links e, which is in no list, behind letzter (null: e starts the list
// erster); letzter moves on. For lists built in one go.
template <class E>
void haengeAn(E*& erster, E*& letzter, E* e) {
  e->pPrev = letzter;
  if (letzter)
    letzter->pNext = e;
  else
    erster = e;
  letzter = e;
}

// Appends p behind the last element of the list *ppListe designates.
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

namespace detail {
// Takes the address as a number: the array it names is not filled yet.
inline void speicherSpur(const char* format, uintptr_t adresse) {
  if ((LOG_SPEICHER & logMaske) == LOG_SPEICHER)
    schreibeLog(LOG_SPEICHER, format, zeigerText(adresse).c_str());
}
}  // namespace detail

// Sorts the list p belongs to through a temporary array of pointers and
// relinks the elements in array order; no element is copied. Not stable.
// Returns the first element. The trace texts name the allocation and its
// release.
template <class E>
E* sortiere(E* p, int (*vergleich)(const void*, const void*), const char* spurMalloc,
            const char* spurFree) {
  p = erstes(p);
  int n = zaehle(p);
  if (n == 0) return nullptr;
  auto** feld = static_cast<E**>(std::malloc(sizeof(E*) * static_cast<size_t>(n)));
  if (!feld) return p;
  detail::speicherSpur(spurMalloc, reinterpret_cast<uintptr_t>(feld));
  int i = 0;
  for (E* e = p; e; e = e->pNext) feld[i++] = e;
  std::qsort(feld, static_cast<size_t>(n), sizeof(E*), vergleich);
  for (i = 0; i < n; ++i) {
    feld[i]->pPrev = i ? feld[i - 1] : nullptr;
    feld[i]->pNext = nullptr;
    if (i) feld[i - 1]->pNext = feld[i];
  }
  E* ergebnis = feld[0];
  detail::speicherSpur(spurFree, reinterpret_cast<uintptr_t>(feld));
  std::free(feld);
  return ergebnis;
}

}  // namespace liste
