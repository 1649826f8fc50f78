// The sub-lists of boxes, DVDs and films: objects, persons, functions, titles.
#include <new>
#include <optional>

#include "app/CApplikation.h"
#include "db/datenbank/Datenbank.h"
#include "db/datenbank/DatenbankIntern.h"

using dbintern::speicherSpur;

namespace {

// The catalogue objects that besitzer's link rows name, one element each,
// numbered 1..n; funktion is the caller, for the memory trace.
template <class Verweise, class Link>
ObjektElement* objektListe(Verweise& verweise, int32_t Link::*eigner, int32_t besitzer,
                           dbintern::Folge folge, Tabelle1& katalog, const char* funktion) {
  // Advances only once an element is fully built, so a failed allocation leaves no gap in the
  // numbering: if one fails after Pos 1 is given out, the next element built gets 2.
  uint16_t pos = 1;
  return dbintern::unterliste<ObjektElement>(
      verweise, eigner, besitzer, folge, katalog, &Link::Objekt1_Id,
      [&](const Link&, ListenElement* k) -> ObjektElement* {
        // The nothrow form turns a lack of memory into a null result for unterliste instead of an
        // exception thrown through it.
        auto* e = new (std::nothrow) ObjektElement();
        if (!e) return nullptr;
        speicherSpur("[malloc] pElem", e, funktion);
        // A copy of the catalogue row, so the element owns its record and FreeObjektListenElement
        // can delete it whatever becomes of k.
        e->pObjekt1 = new (std::nothrow) Datensatz1(*static_cast<Datensatz1*>(k->pObjekt));
        if (!e->pObjekt1) {
          // A plain delete is enough here: the other pointers of the new element are still null.
          delete e;
          return nullptr;
        }
        speicherSpur("[new] pNew", e->pObjekt1, funktion);
        e->Pos = pos++;
        return e;
      });
}

// Hands each element of the list that p belongs to, from the first on, to
// frei(element), which frees it; the next element is taken before.
template <class Element, class Frei>
void gibJedesFrei(Element* p, Frei&& frei) {
  // Callers may hold an element from the middle of the list; without this step the ones before it
  // would never be freed.
  p = dbintern::erstes(p);
  while (p) {
    Element* n = p->pNext;
    frei(p);
    p = n;
  }
}

// Deletes each element of a list of plain elements; funktion is the caller,
// for the memory trace.
template <class Element>
void loescheElemente(Element* p, const char* funktion) {
  // Fits only element types that own no heap data of their own, because nothing but the node
  // itself is deleted.
  gibJedesFrei(p, [funktion](Element* e) {
    speicherSpur("[delete] pDel", e, funktion);
    delete e;
  });
}

}  // namespace

// The kind decides what besitzer identifies, for example a film for I_SPRACHE and a box for
// I_BOXEXTRA. The helper follows from the record class of the link table: subObjekt2 for
// Datensatz2, subObjekt10 for Datensatz10. An unknown kind gives null, which a caller cannot tell
// from an empty list.
ObjektElement* Datenbank::getObjektListe(int32_t besitzer, int typ) {
  TabellenDatei::Buendel buendel;
  switch (typ) {
    case I_EXTRA: return subObjekt2(besitzer, tExtras, tDvdExtras);
    case I_GENRE: return subObjekt10(besitzer, tGenre, tFilmGenre);
    case I_BILDFORMAT: return subObjekt10(besitzer, tBildformate, tFilmBildformat);
    case I_SPRACHE: return getSprachenFormatListe(besitzer);
    case I_UNTERTITEL: return subObjekt10(besitzer, tSprachen, tFilmUntertitel);
    case I_FUNKTION: return subObjekt10(besitzer, tFunktion, tFilmFkt);
    case I_ALIAS: return subObjekt2(besitzer, tAlias, tFilmAlias);
    // Same catalogue as I_EXTRA but another link table. This way reads the links in Folge::Datei,
    // whereas getBoxExtrasListe asks for Folge::Pos.
    case I_BOXEXTRA: return subObjekt2(besitzer, tExtras, tBoxExtras);
    default: return nullptr;
  }
}

// The elements are numbered afresh from 1 by objektListe; a Pos held in the link row is not taken
// over.
ObjektElement* Datenbank::subObjekt10(int32_t besitzer, Tabelle1& katalog, Tabelle10& link) {
  // Datensatz10 and Datensatz2 share their layout up to the object id, but
  // the join reads through the record class of the table queried.
  return objektListe(link, &Datensatz10::Film_Id, besitzer, dbintern::Folge::Datei, katalog,
                     "Datenbank::subObjekt10");
}

// DVD_Id is merely the owner field of this record class: for tBoxExtras it is matched against a
// box id, for tFilmAlias against the owner of the alias.
ObjektElement* Datenbank::subObjekt2(int32_t besitzer, Tabelle1& katalog, Tabelle2& link) {
  return objektListe(link, &Datensatz2::DVD_Id, besitzer, dbintern::Folge::Datei, katalog,
                     "Datenbank::subObjekt2");
}

ObjektElement* Datenbank::getBoxExtrasListe(int32_t boxId) {
  TabellenDatei::Buendel buendel;
  return objektListe(tBoxExtras, &Datensatz2::DVD_Id, boxId, dbintern::Folge::Pos, tExtras,
                     "Datenbank::getBoxExtrasListe");
}

// Needs two catalogue rows per link, the language and its audio format, so it cannot go through
// objektListe. unterliste brings the language and the builder looks up the format; an element
// comes out only when both were found and copied.
ObjektElement* Datenbank::getSprachenFormatListe(int32_t filmId) {
  TabellenDatei::Buendel buendel;
  uint16_t pos = 1;
  return dbintern::unterliste<ObjektElement>(
      tFilmSprachen, &Datensatz6::Film_Id, filmId, dbintern::Folge::Datei, tSprachen,
      &Datensatz6::Sprachen_Id, [&](const Datensatz6& link, ListenElement* s) {
        ObjektElement* neu = nullptr;
        // When the link names no existing audio format, t is null and the language is left out of
        // the list altogether.
        ListenElement* t = tTonformate.select(link.Tonformat_Id);
        if (t) {
          auto* e = new (std::nothrow) ObjektElement();
          if (e) {
            speicherSpur("[malloc] pElem = [%s] {Datenbank::getSprachenFormatListe}", e);
            e->pObjekt1 = new (std::nothrow) Datensatz1(*static_cast<Datensatz1*>(s->pObjekt));
            e->pObjekt2 = new (std::nothrow) Datensatz1(*static_cast<Datensatz1*>(t->pObjekt));
            if (!e->pObjekt1 || !e->pObjekt2) {
              // Either copy may have succeeded alone; this function tests each pointer before
              // deleting, so it can take a half-filled element.
              FreeObjektListenElement(e);
            } else {
              speicherSpur("[new] pNew1 = [%s] {Datenbank::getSprachenFormatListe}", e->pObjekt1);
              speicherSpur("[new] pNew2 = [%s] {Datenbank::getSprachenFormatListe}", e->pObjekt2);
              e->Pos = pos++;
              neu = e;
            }
          }
        }
        // Reached on every path, because the element holds its own copy of the format and never t
        // itself.
        Tabelle::delListe(t);
        return neu;
      });
}

// Function, position and link id come from the link row, the person from the catalogue. Someone
// linked to the film under two functions therefore appears as two elements, told apart by lLinkId.
PersonenElement* Datenbank::getPersonenListe(int32_t filmId) {
  TabellenDatei::Buendel buendel;
  // Each person's aliases, from one open of each of their two tables.
  std::optional<Tabelle::Sitzung> aliasLinks, aliase;
  return dbintern::unterliste<PersonenElement>(
      tFilmPerson, &Datensatz3::Film_Id, filmId, dbintern::Folge::Datei, tPerson,
      &Datensatz3::Person_Id,
      [&] {
        // The sessions are opened in this callback rather than at their declaration, so unterliste
        // decides when; being declared outside, they stay open until the method returns.
        aliasLinks.emplace(tFilmAlias);
        aliase.emplace(tAlias);
      },
      [&](const Datensatz3& link, ListenElement* r) -> PersonenElement* {
        auto* e = new (std::nothrow) PersonenElement();
        if (!e) return nullptr;
        speicherSpur("[malloc] pElem = [%s] {Datenbank::getPersonenListe}", e);
        e->pPerson = new (std::nothrow) Datensatz8(*static_cast<Datensatz8*>(r->pObjekt));
        if (!e->pPerson) {
          delete e;
          return nullptr;
        }
        speicherSpur("[new] pNew = [%s] {Datenbank::getPersonenListe}", e->pPerson);
        e->lLinkId = link.id;
        e->lFunktion = link.Funktion;
        e->Pos = link.Pos;
        // Aliases hang on the link row, not on the person, so the same person can carry different
        // ones in another film. Without a link id pAlias stays null.
        if (link.id > 0) {
          Datensatz2 bspAlias;
          bspAlias.DVD_Id = link.id;
          // These are the link rows; the name hides the session of the same name outside the
          // lambda.
          ListenElement* aliasLinks = tFilmAlias.select(bspAlias);
          for (ListenElement* q = aliasLinks; q; q = q->pNext)
            addListenElement(tAlias.select(static_cast<Datensatz2*>(q->pObjekt)->Objekt1_Id),
                             &e->pAlias);
          // Only the link rows go; the Alias rows selected through them now belong to the element.
          Tabelle::delListe(aliasLinks);
        }
        return e;
      });
}

FktElement* Datenbank::getFktListe(int32_t filmId) {
  TabellenDatei::Buendel buendel;
  return dbintern::unterliste<FktElement>(
      tFilmFkt, &Datensatz10::Film_Id, filmId, dbintern::Folge::Datei, tFunktion,
      &Datensatz10::Objekt1_Id, [&](const Datensatz10& link, ListenElement* r) -> FktElement* {
        auto* e = new (std::nothrow) FktElement();
        if (!e) return nullptr;
        speicherSpur("[malloc] pFkt = [%s] {Datenbank::getFktListe}", e);
        e->lFunktion = link.Objekt1_Id;
        e->Pos = link.Pos;
        // The text lies inside the element, bounded by the array's own size, which is why
        // FreeFktListe needs no more than a plain delete per node.
        dbintern::kopiereText(e->cpText, static_cast<Datensatz1*>(r->pObjekt)->cpText,
                              sizeof e->cpText);
        return e;
      });
}

// Selects by example: the film id and the title kind are set in bsp, and each matching row becomes
// one element with its own copy of the text.
TitelElement* Datenbank::getFilmTitel(int32_t filmId, int typ) {
  if (filmId < 1) return nullptr;
  Datensatz4 bsp;
  bsp.Fremd_Id = filmId;
  bsp.Typ = static_cast<uint8_t>(typ);
  ListenElement* r = tTitel.select(bsp);
  TitelElement* liste = nullptr;
  for (ListenElement* p = r; p; p = p->pNext) {
    auto* e = new (std::nothrow) TitelElement();
    // Out of memory for one title loses just that title; those already linked and those still to
    // come are kept.
    if (!e) continue;
    speicherSpur("[malloc] pTitel = [%s] {Datenbank::getFilmTitel}", e);
    e->nTyp = typ;
    dbintern::kopiereText(e->cpTitel, static_cast<Datensatz4*>(p->pObjekt)->cpTitel,
                          sizeof e->cpTitel);
    addTitelElement(e, &liste);
  }
  Tabelle::delListe(r);
  return liste;
}

// Linear search that skips nodes without a record. The hit is the node itself, still linked in the
// list, not a copy.
ListenElement* Datenbank::findUrObjekt(int32_t id, int typ) {
  for (ListenElement* p = getUrObjektListe(typ); p; p = p->pNext)
    if (p->pObjekt && p->pObjekt->id == id) return p;
  return nullptr;
}

// --- append and walk ----------------------------------------------------------------

void Datenbank::addObjektElement(ObjektElement* p, ObjektElement** pp) {
  dbintern::anhaengen(p, pp);
}
void Datenbank::addPersonenElement(PersonenElement* p, PersonenElement** pp) {
  dbintern::anhaengen(p, pp);
}
void Datenbank::addFktElement(FktElement* p, FktElement** pp) { dbintern::anhaengen(p, pp); }
void Datenbank::addTitelElement(TitelElement* p, TitelElement** pp) { dbintern::anhaengen(p, pp); }
void Datenbank::addListenElement(ListenElement* p, ListenElement** pp) {
  dbintern::anhaengen(p, pp);
}

// Nothing is linked until both the node and its text exist, so a false result leaves the list as
// it was. A null text is stored as an empty string.
bool Datenbank::addTextElement(int32_t wert, const char* text, TextElement** pp) {
  if (!pp) return false;
  if (!text) text = "";
  auto* e = new (std::nothrow) TextElement();
  if (!e) return false;
  size_t n = std::strlen(text);
  e->pText = new (std::nothrow) char[n + 1];
  if (!e->pText) {
    delete e;
    return false;
  }
  // Copies the terminator too: for "abc" n is 3 and 4 bytes are allocated and copied.
  std::memcpy(e->pText, text, n + 1);
  e->lWert = wert;
  // ende points at the pointer to be filled, first the head itself, so an empty list needs no
  // special case. Every append walks the whole list and keeps the order of insertion.
  TextElement** ende = pp;
  while (*ende) ende = &(*ende)->pNext;
  *ende = e;
  return true;
}

// The head moves on with each node freed and ends as null, so the caller's variable can be filled
// again or passed here twice.
void Datenbank::FreeTextListe(TextElement** pp) {
  if (!pp) return;
  while (*pp) {
    TextElement* n = (*pp)->pNext;
    delete[](*pp)->pText;
    delete *pp;
    *pp = n;
  }
}

ObjektElement* Datenbank::lastObjektElement(ObjektElement* p) { return dbintern::letztes(p); }
ObjektElement* Datenbank::firstObjektElement(ObjektElement* p) { return dbintern::erstes(p); }
PersonenElement* Datenbank::lastPersonenElement(PersonenElement* p) { return dbintern::letztes(p); }
PersonenElement* Datenbank::firstPersonenElement(PersonenElement* p) { return dbintern::erstes(p); }
FktElement* Datenbank::lastFktElement(FktElement* p) { return dbintern::letztes(p); }
FktElement* Datenbank::firstFktElement(FktElement* p) { return dbintern::erstes(p); }
TitelElement* Datenbank::lastTitelElement(TitelElement* p) { return dbintern::letztes(p); }
TitelElement* Datenbank::firstTitelElement(TitelElement* p) { return dbintern::erstes(p); }
ListenElement* Datenbank::lastListenElement(ListenElement* p) { return dbintern::letztes(p); }
ListenElement* Datenbank::firstListenElement(ListenElement* p) { return dbintern::erstes(p); }

// --- release ------------------------------------------------------------------------

void FreeObjektListenElement(ObjektElement* p) {
  // Releases one element with what it owns and leaves its neighbours' links alone, so an element
  // still in a list must be unlinked first or be freed as part of a full walk.
  if (!p) return;
  if (p->pObjekt1) {
    speicherSpur("[delete] p->pObjekt1 = [%s] {FreeObjektListenElement}", p->pObjekt1);
    delete p->pObjekt1;
  }
  if (p->pObjekt2) {
    speicherSpur("[delete] p->pObjekt2 = [%s] {FreeObjektListenElement}", p->pObjekt2);
    delete p->pObjekt2;
  }
  if (p->pAlias) {
    speicherSpur("[delete] p->pAlias = [%s] {FreeObjektListenElement}", p->pAlias);
    // A list of table rows, handed back whole to the table layer rather than deleted node by node.
    Tabelle::delListe(p->pAlias);
  }
  if (p->pPerson) {
    speicherSpur("[delete] p->pPerson = [%s] {FreeObjektListenElement}", p->pPerson);
    delete p->pPerson;
  }
  delete p;
}

void FreeObjektListe(ObjektElement* p) {
  gibJedesFrei(p, [](ObjektElement* e) {
    speicherSpur("[delete] pDel = [%s] {FreeObjektListe}", e);
    FreeObjektListenElement(e);
  });
}

void FreePersonenListe(PersonenElement* p) {
  gibJedesFrei(p, [](PersonenElement* e) {
    speicherSpur("[delete] p->pPerson = [%s] {FreePersonenListe}", e->pPerson);
    delete e->pPerson;
    // The alias list goes in one call here, while FreePersonenListenElement hands its nodes back
    // singly.
    Tabelle::delListe(e->pAlias);
    speicherSpur("[delete] pDel = [%s] {FreePersonenListe}", e);
    delete e;
  });
}

void FreePersonenListenElement(PersonenElement* p) {
  if (!p) return;
  ListenElement* a = dbintern::erstes(p->pAlias);
  while (a) {
    // Must be read before the links are cleared below, or the rest of the alias list would be
    // lost.
    ListenElement* n = a->pNext;
    speicherSpur("[free] p->pAlias->pObjekt = [%s] {FreePersonenListe}", a->pObjekt);
    speicherSpur("[free] p->pAlias = [%s] {FreePersonenListe}", a);
    // Each node goes back to the table layer that made it, one at a time.
    a->pPrev = a->pNext = nullptr;
    // With both links null, delListe sees a list of one; three aliases mean three calls.
    Tabelle::delListe(a);
    a = n;
  }
  delete p->pPerson;
  delete p;
}

// Function and title elements keep their text in fixed arrays, so the plain deletion covers them.
void FreeFktListe(FktElement* p) { loescheElemente(p, "FreeFktListe"); }

void FreeTitelListe(TitelElement* p) { loescheElemente(p, "FreeTitelListe"); }

void delObjektListenElement(ObjektElement* p, ObjektElement** pp) {
  // With a null argument or an empty list nothing is freed. Otherwise p must be an element of the
  // list at pp.
  if (!p || !pp || !*pp) return;
  // Unlinking comes first because it needs p's links to join the neighbours, and p is gone after
  // the release.
  dbintern::aushaengen(p, pp);
  speicherSpur("[free] pDel = [%s] {delObjektListenElement}", p);
  FreeObjektListenElement(p);
}

void delPersonenListenElement(PersonenElement* p, PersonenElement** pp) {
  if (!p || !pp || !*pp) return;
  dbintern::aushaengen(p, pp);
  speicherSpur("[free] pDel = [%s] {delPersonenListenElement}", p);
  // Takes the aliases and the person record along with the element.
  FreePersonenListenElement(p);
}

void delFktElement(FktElement* p, FktElement** pp) {
  if (!p || !pp || !*pp) return;
  dbintern::aushaengen(p, pp);
  speicherSpur("[free] pDel = [%s] {delFktElement}", p);
  delete p;
}

void delListenElement(ListenElement* p, ListenElement** pp) {
  if (!p || !pp || !*pp) return;
  dbintern::aushaengen(p, pp);
  // A node may carry no record, in which case only the node itself is traced.
  if (p->pObjekt) speicherSpur("[free] pDel->pObjekt = [%s] {delListenElement}", p->pObjekt);
  speicherSpur("[free] pDel = [%s] {delListenElement}", p);
  // The node is alone now; the table layer frees it the way it made it.
  Tabelle::delListe(p);
}
