/*
 * Matches stored texts against a wildcard pattern and filters a result list by relinking its own
 * nodes, without copying them.
 */
#include "ui_kern/Textsuche.h"

#include "db/tabellen/Tabelle.h"

namespace textsuche {

std::string muster(const std::string& text) { return "*" + text + "*"; }

bool passt(const char* gespeichert, const std::string& m) {
  return abfrage::passtText(gespeichert, m.c_str());
}

ListenElement* behalte(ListenElement* liste, const std::function<bool(const Datensatz*)>& ok) {
  ListenElement* erstes = nullptr;
  ListenElement* letztes = nullptr;
  // Starts at the head even if the caller passes a node from the middle of the list.
  for (ListenElement* e = Tabelle::firstElement(liste); e;) {
    ListenElement* naechstes = e->pNext;
    // Detached first, so that delListe below gets a list of one node and leaves the rest alone.
    e->pPrev = e->pNext = nullptr;
    if (e->pObjekt && ok(e->pObjekt)) {
      if (letztes) {
        letztes->pNext = e;
        e->pPrev = letztes;
      } else {
        erstes = e;
      }
      letztes = e;
    } else {
      Tabelle::delListe(e);
    }
    e = naechstes;
  }
  return erstes;
}

}  // namespace textsuche
