// Helpers shared by the database's source files.
#pragma once
#include <cstring>
#include <utility>

#include "app/Listen.h"
#include "app/Log.h"
#include "db/tabellen/Tabelle.h"

namespace dbintern {

inline bool speicherSpurAn() { return (LOG_SPEICHER & logMaske) == LOG_SPEICHER; }

// One line of the memory trace; format holds one "%s" for the address.
inline void speicherSpur(const char* format, const void* p) {
  if (speicherSpurAn()) schreibeLog(LOG_SPEICHER, format, zeigerText(p).c_str());
}

// The same line for the function funktion: "<was> = [<address>] {<funktion>}".
inline void speicherSpur(const char* was, const void* p, const char* funktion) {
  if (speicherSpurAn())
    schreibeLog(LOG_SPEICHER, "%s = [%s] {%s}", was, zeigerText(p).c_str(), funktion);
}

// Copies a terminated text into an array of groesse bytes, terminated.
inline void kopiereText(char* ziel, const char* quelle, size_t groesse) {
  size_t n = strnlen(quelle, groesse - 1);
  std::memcpy(ziel, quelle, n);
  ziel[n] = 0;
}

// The example that finds the rows whose field feld holds wert: a record of
// the class S with that one field set, every other field as it starts.
template <class S, class F, class W>
S beispiel(F S::*feld, W wert) {
  S s;
  s.*feld = wert;
  return s;
}

using liste::anhaengen;
using liste::aushaengen;
using liste::erstes;
using liste::haengeAn;
using liste::letztes;
using liste::zaehle;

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

// The order of an owner's link rows: as they stand in the file, or by Pos.
enum class Folge { Datei, Pos };

// An owner's sub-list: the rows of the link table verweise (of the record
// class Link) whose field eigner holds besitzer, in the order folge, joined
// to ziel by their field feld as jedesZiel does. When there are link rows,
// vorher() runs first, to open what the elements read through beside ziel;
// neu(link, row) makes the element of each pair, or null to leave it out,
// and the list holds the elements in the order of their links. Nothing for
// an owner below 1: 0 or -1 would match every link row.
template <class Element, class Verweise, class Link, class Vorher, class Neu>
Element* unterliste(Verweise& verweise, int32_t Link::*eigner, int32_t besitzer, Folge folge,
                    Tabelle& ziel, int32_t Link::*feld, Vorher&& vorher, Neu&& neu) {
  if (besitzer < 1) return nullptr;
  Link bsp;
  bsp.*eigner = besitzer;
  ListenElement* links = verweise.select(bsp);
  if (folge == Folge::Pos) links = Tabelle::sortNachPos(links);
  if (links) vorher();
  Element* liste = nullptr;
  Element* ende = nullptr;
  jedesZiel(links, ziel, feld, [&](const Link& link, ListenElement* r) {
    if (Element* e = neu(link, r)) haengeAn(liste, ende, e);
  });
  Tabelle::delListe(links);
  return liste;
}

template <class Element, class Verweise, class Link, class Neu>
Element* unterliste(Verweise& verweise, int32_t Link::*eigner, int32_t besitzer, Folge folge,
                    Tabelle& ziel, int32_t Link::*feld, Neu&& neu) {
  return unterliste<Element>(
      verweise, eigner, besitzer, folge, ziel, feld, [] {}, std::forward<Neu>(neu));
}

}  // namespace dbintern
