// Filters: named tables of external names for catalogue objects, stored in
// "FilterName" and "Filter" and built into a FilterListe in memory.
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/Log.h"
#include "db/datenbank/Datenbank.h"

namespace {

// The copy comes from malloc and is released with std::free in the functions below, so it must not
// be mixed with new and delete. text must not be null; null comes back when memory runs out.
char* kopiereText(const char* text) {
  size_t n = std::strlen(text);
  char* p = static_cast<char*>(std::malloc(n + 1));
  if (p) std::memcpy(p, text, n + 1);
  return p;
}

// Into a 128-character field with its terminator.
void setzeText128(char* ziel, const std::string& text) {
  // ziel needs 129 bytes. A text of 130 characters is cut to 128, and the terminator goes to
  // ziel[128].
  size_t n = text.size() < 128 ? text.size() : 128;
  std::memcpy(ziel, text.data(), n);
  ziel[n] = 0;
}

bool istFilterTyp(int typ) { return typ >= 1 && typ <= 8; }

}  // namespace

// --- free functions -------------------------------------------------------------

void FreeFilterObjekte(FilterObjekt* p) {
  // Starts at the node it is given and has no way back: passing a node from the middle frees only
  // the tail and leaves its predecessor pointing at freed memory.
  while (p) {
    FilterObjekt* pDel = p;
    p = p->pNext;
    // The address is turned into text before the free, because the pointer's value may no longer
    // be used once the block is gone.
    std::string adresse = zeigerText(pDel);
    std::free(pDel->pExtern);
    std::free(pDel);
    schreibeLog(LOG_SPEICHER, "[free] pDel = [%s] {FreeFilterObjekte}", adresse.c_str());
  }
}

void FreeFilterTypen(FilterTyp* p) {
  while (p) {
    FilterTyp* pDel = p;
    p = p->pNext;
    std::string adresse = zeigerText(pDel);
    // The objects hang only on this node, so they go before it does.
    FreeFilterObjekte(pDel->pObjekte);
    std::free(pDel);
    schreibeLog(LOG_SPEICHER, "[free] pDel = [%s] {FreeFilterTypen}", adresse.c_str());
  }
}

// Returns null so that a caller can release and clear its variable in one statement, as
// getFilterListe does.
FilterListe* FreeFilterListe(FilterListe* p) {
  while (p) {
    FilterListe* pDel = p;
    p = p->pNext;
    std::string adresse = zeigerText(pDel);
    FreeFilterTypen(pDel->pTypen);
    // pName is null for a filter without a name, which std::free accepts.
    std::free(pDel->pName);
    std::free(pDel);
    schreibeLog(LOG_SPEICHER, "[free] pDel = [%s] {FreeFilterListe}", adresse.c_str());
  }
  return nullptr;
}

// The leading :: picks the free function; without it the member would call itself without end.
FilterListe* Datenbank::FreeFilterListe(FilterListe* p) { return ::FreeFilterListe(p); }
void Datenbank::FreeFilterTypen(FilterTyp* p) { ::FreeFilterTypen(p); }
void Datenbank::FreeFilterObjekte(FilterObjekt* p) { ::FreeFilterObjekte(p); }

// --- nodes ------------------------------------------------------------------------

FilterListe* Datenbank::newFilterListe(int32_t id, const char* name) {
  // calloc leaves pNext, pTypen and pName null, which the add functions and the release rely on,
  // and it matches the std::free in FreeFilterListe.
  auto* p = static_cast<FilterListe*>(std::calloc(1, sizeof(FilterListe)));
  if (!p) return nullptr;
  p->lFilterId = id;
  // An empty name is kept as null, so readers of pName have to expect null.
  if (name && *name) p->pName = kopiereText(name);
  return p;
}

FilterTyp* Datenbank::newFilterTyp(int typ) {
  auto* p = static_cast<FilterTyp*>(std::calloc(1, sizeof(FilterTyp)));
  // Stored in eight bits. findFilterTyp and pruefeFilter cut their argument the same way, so 257
  // would be treated as 1 by all three.
  if (p) p->nTyp = static_cast<uint8_t>(typ);
  return p;
}

FilterObjekt* Datenbank::newFilterObjekt(int32_t intern, const char* text) {
  if (!text) return nullptr;
  auto* p = static_cast<FilterObjekt*>(std::calloc(1, sizeof(FilterObjekt)));
  if (!p) return nullptr;
  p->lIntern = intern;
  // An empty text gives a node with an empty copy, unlike a null text, which gives no node. If the
  // copy fails, the node survives with pExtern null, which pruefeFilter reads as an empty text.
  p->pExtern = kopiereText(text);
  return p;
}

void Datenbank::addFilterListe(FilterListe* p, FilterListe** ppListe) {
  // A null node is ignored, so the result of a new... function can be passed in unchecked. The
  // loop then moves ppListe from one pNext field to the next until it finds a null pointer, so an
  // empty list needs no special case, and the caller's head changes only then.
  if (!p || !ppListe) return;
  while (*ppListe) ppListe = &(*ppListe)->pNext;
  *ppListe = p;
}

void Datenbank::addFilterTyp(FilterTyp* p, FilterTyp** ppListe) {
  if (!p || !ppListe) return;
  while (*ppListe) ppListe = &(*ppListe)->pNext;
  *ppListe = p;
}

void Datenbank::addFilterObjekt(FilterObjekt* p, FilterObjekt** ppListe) {
  if (!p || !ppListe) return;
  while (*ppListe) ppListe = &(*ppListe)->pNext;
  *ppListe = p;
}

FilterTyp* Datenbank::findFilterTyp(int typ, FilterTyp* liste) {
  uint8_t code = static_cast<uint8_t>(typ);
  for (FilterTyp* p = liste; p; p = p->pNext)
    if (p->nTyp == code) return p;
  return nullptr;
}

FilterObjekt* Datenbank::findFilterObjekt(int32_t intern, FilterObjekt* liste) {
  for (FilterObjekt* p = liste; p; p = p->pNext)
    if (p->lIntern == intern) return p;
  return nullptr;
}

// --- building ------------------------------------------------------------------------

FilterListe* Datenbank::getFilter(int32_t id) {
  ListenElement* name = tFilterName.select(id);
  if (!name) return nullptr;
  FilterListe* filter =
      newFilterListe(name->pObjekt->id, static_cast<Datensatz1*>(name->pObjekt)->cpText);
  // Possible here because newFilterListe has copied the name.
  Tabelle::delListe(name);
  if (!filter) return nullptr;
  // Each filter gets its types in the order 1 to 8, even those without entries. If a type node
  // cannot be allocated, the rows of that type are skipped below.
  for (int typ = 1; typ <= 8; ++typ) addFilterTyp(newFilterTyp(typ), &filter->pTypen);

  Datensatz13 b;
  // Only the filter id is set, so one select fetches the entries of all types and the loop sorts
  // them into their type nodes.
  b.lFilterId = filter->lFilterId;
  ListenElement* zeilen = tFilter.select(b);
  for (ListenElement* p = zeilen; p; p = p->pNext) {
    const auto* s = static_cast<const Datensatz13*>(p->pObjekt);
    FilterTyp* t = findFilterTyp(s->Typ, filter->pTypen);
    if (!t || !istFilterTyp(s->Typ)) continue;
    if (findFilterObjekt(s->lIntern, t->pObjekte)) continue;  // the first row wins
    addFilterObjekt(newFilterObjekt(s->lIntern, s->cpExtern), &t->pObjekte);
  }
  Tabelle::delListe(zeilen);
  return filter;
}

FilterListe* Datenbank::getFilterListe() {
  ListenElement* namen = tFilterName.selectAll();
  FilterListe* liste = nullptr;
  for (ListenElement* p = namen; p; p = p->pNext) {
    FilterListe* f = getFilter(p->pObjekt->id);
    if (!f) {
      // All or nothing: one filter that cannot be built discards those already collected. It
      // leaves by break, not return, so that the name rows are still released. Null therefore
      // means either no filters or a failure.
      liste = ::FreeFilterListe(liste);
      break;
    }
    addFilterListe(f, &liste);
  }
  Tabelle::delListe(namen);
  return liste;
}

// --- names and tables ---------------------------------------------------------------

void Datenbank::getFilterTypName(int typ, std::string& text) {
  // The order is the numbering of the types: type 4 reads namen[3], "Film-Funktionen".
  // getFilterTabelle and filterTypVon in the catalogue source use the same numbers, so the three
  // must change together.
  static const char* const namen[] = {"Bildformate", "Extras", "Dvd-Formate", "Film-Funktionen",
                                      "Genre", "Sprachen", "Tonformate", "Verpackungsarten"};
  text = istFilterTyp(typ) ? namen[typ - 1] : "";
}

Tabelle1* Datenbank::getFilterTabelle(int typ, int32_t id, std::string& text) {
  // Index 0 is the table of the filter names themselves, so types 1 to 8 sit at their own index,
  // with no minus one as in getFilterTypName. That is also why 0 passes the range check here.
  Tabelle1* tabellen[] = {&tFilterName, &tBildformate, &tExtras,     &tFormate,  &tFunktion,
                          &tGenre,      &tSprachen,    &tTonformate, &tVerpackung};
  if (typ < 0 || typ > 8) return nullptr;
  Tabelle1* tab = tabellen[typ];
  if (id > 0) {
    ListenElement* zeile = tab->select(id);
    // text is written only when the row exists; otherwise the caller keeps what it passed in.
    if (zeile) text = static_cast<Datensatz1*>(zeile->pObjekt)->cpText;
    Tabelle::delListe(zeile);
  }
  return tab;
}

int32_t Datenbank::insertFilterName(const std::string& name) {
  if (name.empty()) return 0;
  Datensatz1 s;
  setzeText128(s.cpText, name);
  return tFilterName.insert(s);
}

void Datenbank::updateFilterName(int32_t id, const std::string& name) {
  ListenElement* zeile = tFilterName.select(id);
  if (!zeile) return;
  // Starts from the stored record so that its id and other fields survive and only the text
  // changes. The copy has to be taken before the row is released.
  Datensatz1 s = *static_cast<Datensatz1*>(zeile->pObjekt);
  Tabelle::delListe(zeile);
  setzeText128(s.cpText, name);
  tFilterName.update(s);
}

bool Datenbank::delFilter(int32_t id) {
  // An example id below 1 would name every filter's entries.
  if (id < 1) return false;
  tFilterName.del(id, true);
  Datensatz13 b;
  b.lFilterId = id;
  ListenElement* zeilen = tFilter.select(b);
  // false puts off the re-initialisation of the table, which then runs once after the loop instead
  // of once per entry.
  for (ListenElement* p = zeilen; p; p = p->pNext) tFilter.del(p->pObjekt->id, false);
  Tabelle::delListe(zeilen);
  tFilter.init();
  return true;
}

bool Datenbank::speichereFilterEintrag(Datensatz13* eintrag) {
  if (!eintrag) return false;
  // A partial key would match the entries of other filters, types or objects.
  if (eintrag->lFilterId < 1 || !istFilterTyp(eintrag->Typ) || eintrag->lIntern < 1) return false;
  // The example carries the key alone, not the new text, so an existing entry is found whatever
  // external name it holds.
  Datensatz13 b;
  b.lFilterId = eintrag->lFilterId;
  b.Typ = eintrag->Typ;
  b.lIntern = eintrag->lIntern;
  ListenElement* alt = tFilter.select(b);
  for (ListenElement* p = alt; p; p = p->pNext) tFilter.del(p->pObjekt->id, false);
  // Old rows are removed and the table re-initialised before the insert, so the new entry replaces
  // the old one instead of standing beside it.
  if (alt) tFilter.init();
  Tabelle::delListe(alt);
  // An empty external name means removal: the old entry is gone by now, nothing is inserted, and
  // that counts as success.
  if (eintrag->cpExtern[0] == 0) return true;
  eintrag->id = tFilter.insert(*eintrag);
  return eintrag->id > 0;
}

bool Datenbank::kopiereFilter(int32_t quelle, int32_t ziel) {
  if (quelle < 1 || ziel < 1) return false;
  Datensatz13 b;
  b.lFilterId = quelle;
  ListenElement* zeilen = tFilter.select(b);
  for (ListenElement* p = zeilen; p; p = p->pNext) {
    Datensatz13 s = *static_cast<Datensatz13*>(p->pObjekt);
    // The copy must not carry the id of its source row, as it becomes a row of its own. Entries
    // that ziel already has stay in place.
    s.id = 0;
    s.lFilterId = ziel;
    tFilter.insert(s);
  }
  Tabelle::delListe(zeilen);
  return true;
}

bool Datenbank::pruefeFilter(FilterListe* filter, int typ, int32_t intern, std::string& text) {
  if (!filter || !filter->pTypen) return false;
  uint8_t code = static_cast<uint8_t>(typ);
  for (FilterTyp* t = filter->pTypen; t; t = t->pNext) {
    if (t->nTyp != code) continue;
    for (FilterObjekt* o = t->pObjekte; o; o = o->pNext) {
      if (o->lIntern == intern) {
        // Found but without a text still returns true, with text empty. On false, text is left
        // untouched.
        text = o->pExtern ? o->pExtern : "";
        return true;
      }
    }
  }
  return false;
}
