/*
 * Combines watch-list entries by object, where two entries match when type and id agree, whatever
 * their list. The intersection and complement cut the flat vector into runs through
 * naechsteGruppe, while the union filters it in one pass.
 */
#include "ui_kern/VormerkMengen.h"

#include <set>
#include <utility>

namespace vormerk {

namespace {
using Paar = std::pair<int32_t, int32_t>;
Paar paar(const Datensatz15& e) { return {e.Objekt_Typ, e.Objekt_Id}; }
}  // namespace

int32_t naechsteGruppe(const Eintraege& alle, size_t& pos, Eintraege& gruppe) {
  gruppe.clear();
  if (pos >= alle.size()) return -1;
  int32_t liste = alle[pos].Vormerk_Id;
  while (pos < alle.size() && alle[pos].Vormerk_Id == liste) gruppe.push_back(alle[pos++]);
  return liste;
}

Eintraege vereinigung(const Eintraege& alle) {
  Eintraege ergebnis;
  std::set<Paar> gezeigt;
  for (const Datensatz15& e : alle)
    if (gezeigt.insert(paar(e)).second) ergebnis.push_back(e);
  return ergebnis;
}

Eintraege schnitt(const Eintraege& alle) {
  size_t pos = 0;
  Eintraege kandidaten, gruppe;
  if (naechsteGruppe(alle, pos, kandidaten) == -1) return {};
  int32_t liste;
  while ((liste = naechsteGruppe(alle, pos, gruppe)) != -1) {
    // A run with an id below 1 is passed over, so it neither narrows nor empties the candidates.
    if (liste < 1) continue;
    std::set<Paar> inGruppe;
    for (const Datensatz15& e : gruppe) inGruppe.insert(paar(e));
    Eintraege bleiben;
    // Candidates A, A, B against a run A, C leave A, A.
    for (const Datensatz15& k : kandidaten)
      if (inGruppe.count(paar(k))) bleiben.push_back(k);
    kandidaten = std::move(bleiben);
  }
  return kandidaten;
}

Eintraege komplement(const Eintraege& erste, const Eintraege& zweite) {
  size_t pos = 0;
  Eintraege kandidaten, abzug;
  naechsteGruppe(erste, pos, kandidaten);
  // The first call moved pos within erste; zweite is read from its own start.
  pos = 0;
  naechsteGruppe(zweite, pos, abzug);
  for (const Datensatz15& a : abzug) {
    for (auto it = kandidaten.begin(); it != kandidaten.end(); ++it) {
      if (paar(*it) == paar(a)) {
        kandidaten.erase(it);
        // Erasing invalidates the iterator, so the scan must end here; A, A, B minus A leaves A,
        // B.
        break;
      }
    }
  }
  return kandidaten;
}

}  // namespace vormerk
