/*
 * Fills an edit buffer with copies of a film's sub-lists and writes the edited ones back.
 * kopiereFilmListen builds the copies, ersetze and ersetze2 swap in edited lists and set the
 * matching bGeaendert flag, and speichereFilm later handles just the flagged kinds. For such a
 * kind the old rows are deleted, new ones are inserted from the copy, the tree items are removed
 * and the film's own list is freed. The items must go before the list, because its elements hold
 * the item handles. The rating and number helpers are independent of this and keep no state.
 */
#include "ui_kern/FilmKopien.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "app/CApplikation.h"
#include "app/Log.h"
#include "db/datenbank/Datenbank.h"
#include "res/resource.h"

namespace {

void spur(const char* format, const void* p) {
  if ((LOG_SPEICHER & logMaske) == LOG_SPEICHER)
    schreibeLog(LOG_SPEICHER, format, zeigerText(p).c_str());
}

// groesse includes the terminator and must be at least 1, since 0 would wrap in groesse - 1. With
// 65, a text of 70 characters keeps its first 64.
void kopiereText(char* ziel, const char* quelle, size_t groesse) {
  size_t n = strnlen(quelle, groesse - 1);
  std::memcpy(ziel, quelle, n);
  ziel[n] = 0;
}

// The caller owns the result, which is null when memory runs out. max may be smaller than cpText
// but must not exceed it.
Datensatz1* neuerSatz(int32_t id, const char* text, size_t max = sizeof(Datensatz1::cpText)) {
  auto* s = new (std::nothrow) Datensatz1();
  if (!s) return nullptr;
  s->id = id;
  kopiereText(s->cpText, text ? text : "", max);
  return s;
}

const ObjektElement* erstes(const ObjektElement* p) {
  while (p && p->pPrev) p = p->pPrev;
  return p;
}

}  // namespace

// --- the copies -------------------------------------------------------------------

void FilmKopien::freigeben() {
  Tabelle::delListe(pGenre);
  Tabelle::delListe(pBildformate);
  Tabelle::delListe(pUntertitel);
  FreeObjektListe(pSprachen);
  FreeObjektListe(pPersonen);
  // Cleared so that the destructor, or a second call, does not free the same lists again. The
  // flags in bGeaendert stay as they are.
  pGenre = pBildformate = pUntertitel = nullptr;
  pSprachen = pPersonen = nullptr;
}

bool FilmKopien::leer() const {
  return !pGenre && !pBildformate && !pUntertitel && !pSprachen && !pPersonen;
}

// Returns the address of the member, not the list, so that ersetze can replace the head through
// it.
ListenElement** FilmKopien::liste(int typ) {
  switch (typ) {
    case I_GENRE: return &pGenre;
    case I_BILDFORMAT: return &pBildformate;
    case I_UNTERTITEL: return &pUntertitel;
    default: return nullptr;
  }
}

// Takes over neu in every case: for a kind without a copy here the list is freed, so the caller
// must not use it after the call.
void FilmKopien::ersetze(int typ, ListenElement* neu) {
  ListenElement** l = liste(typ);
  if (!l) {
    Tabelle::delListe(neu);
    return;
  }
  // The same head may come back after editing in place; freeing it then would leave the member
  // pointing at freed memory.
  if (*l != neu) Tabelle::delListe(*l);
  *l = neu;
  // liste has already turned away other kinds, so the last branch can only mean I_UNTERTITEL.
  bGeaendert[typ == I_GENRE        ? KOPIE_GENRE
             : typ == I_BILDFORMAT ? KOPIE_BILDFORMAT
                                   : KOPIE_UNTERTITEL] = true;
}

// Same ownership rule as ersetze, for the two kinds whose elements are ObjektElement.
void FilmKopien::ersetze2(int typ, ObjektElement* neu) {
  ObjektElement** l = typ == I_SPRACHE ? &pSprachen : typ == I_PERSON ? &pPersonen : nullptr;
  if (!l) {
    FreeObjektListe(neu);
    return;
  }
  if (*l != neu) FreeObjektListe(*l);
  *l = neu;
  bGeaendert[typ == I_SPRACHE ? KOPIE_SPRACHEN : KOPIE_PERSONEN] = true;
}

// Accepts a pointer to any element, as it rewinds first. Elements without pObjekt1 are left out,
// and the result is null when nothing was copied.
ListenElement* ListeKopieren(const ObjektElement* liste) {
  ListenElement* kopie = nullptr;
  ListenElement* letztes = nullptr;
  uint16_t pos = 1;
  for (const ObjektElement* e = erstes(liste); e; e = e->pNext) {
    if (!e->pObjekt1) continue;
    auto* p = new (std::nothrow) ListenElement();
    if (!p) continue;
    spur("[malloc] p = [%s] {CDlgEditFilm::ListeKopieren}", p);
    p->pObjekt = neuerSatz(e->pObjekt1->id, e->pObjekt1->cpText);
    if (!p->pObjekt) {
      delete p;
      continue;
    }
    spur("[new] p->pObjekt = [%s] {CDlgEditFilm::ListeKopieren}", p->pObjekt);
    // Counted up only once the record exists, so skipped elements leave no gap: A, an empty
    // element and B give A position 1 and B position 2.
    p->Pos = pos++;
    if (letztes) {
      letztes->pNext = p;
      p->pPrev = letztes;
    } else {
      kopie = p;
    }
    letztes = p;
  }
  return kopie;
}

// Languages and persons need separate branches because they come from different element types. An
// element that lacks a needed part or cannot be allocated is left out, and the rest are still
// copied.
ObjektElement* Liste2Kopieren(Datenbank& db, const FilmElement& film, int typ) {
  ObjektElement* kopie = nullptr;
  uint16_t pos = 0;
  if (typ == I_SPRACHE) {
    for (const ObjektElement* e = erstes(film.pSprachen); e; e = e->pNext) {
      if (!e->pObjekt1 || !e->pObjekt2) continue;
      auto* p = new (std::nothrow) ObjektElement();
      if (!p) continue;
      spur("[malloc] p = [%s] {CDlgEditFilm::Liste2Kopieren}", p);
      p->pObjekt1 = neuerSatz(e->pObjekt1->id, e->pObjekt1->cpText);
      p->pObjekt2 = neuerSatz(e->pObjekt2->id, e->pObjekt2->cpText);
      // One of the two records may exist already, so a plain delete of the element would not do.
      if (!p->pObjekt1 || !p->pObjekt2) {
        FreeObjektListenElement(p);
        continue;
      }
      spur("[new] p->pObjekt1 = [%s] {CDlgEditFilm::Liste2Kopieren}", p->pObjekt1);
      spur("[new] p->pObjekt2 = [%s] {CDlgEditFilm::Liste2Kopieren}", p->pObjekt2);
      p->Pos = pos++;
      db.addObjektElement(p, &kopie);
    }
    return kopie;
  }
  if (typ != I_PERSON) return nullptr;
  // Declared outside the person loop, so numbering runs on: two aliases of the first person get 0
  // and 1, the next person's first alias gets 2. schreibePersonen ignores these values and numbers
  // afresh.
  uint16_t aliasPos = 0;
  const PersonenElement* p0 = film.pPersonen;
  while (p0 && p0->pPrev) p0 = p0->pPrev;
  for (const PersonenElement* e = p0; e; e = e->pNext) {
    if (!e->pPerson) continue;
    auto* p = new (std::nothrow) ObjektElement();
    if (!p) continue;
    spur("[malloc] p = [%s] {CDlgEditFilm::Liste2Kopieren}", p);
    std::string fkt;
    // An unknown function does not drop the person. The placeholder is never written back, because
    // schreibePersonen stores only the id of pObjekt1.
    if (!db.getFunktionName(e->lFunktion, fkt)) fkt = "???";
    p->pObjekt1 = neuerSatz(e->lFunktion, fkt.c_str());
    p->pPerson = new (std::nothrow) Datensatz8(*e->pPerson);
    if (!p->pObjekt1 || !p->pPerson) {
      FreeObjektListenElement(p);
      continue;
    }
    spur("[new] p->pObjekt1 = [%s] {CDlgEditFilm::Liste2Kopieren}", p->pObjekt1);
    spur("[new] p->pPerson = [%s] {CDlgEditFilm::Liste2Kopieren}", p->pPerson);
    for (const ListenElement* a = e->pAlias; a; a = a->pNext) {
      auto* satz = static_cast<const Datensatz1*>(a->pObjekt);
      if (!satz) continue;
      Datensatz1* kopieSatz = neuerSatz(satz->id, satz->cpText, 128);
      if (!kopieSatz) continue;
      ListenElement* ae = Tabelle::newElement(kopieSatz);
      if (!ae) {
        // No element took over the record, so it must be deleted here.
        delete kopieSatz;
        continue;
      }
      ae->Pos = aliasPos++;
      db.addListenElement(ae, &p->pAlias);
    }
    p->lLinkId = e->lLinkId;
    p->Pos = pos++;
    db.addObjektElement(p, &kopie);
  }
  return kopie;
}

// Old copies are released first, so the same object can be filled again. The changed flags are not
// reset.
void kopiereFilmListen(Datenbank& db, const FilmElement& film, FilmKopien& kopien) {
  kopien.freigeben();
  kopien.pGenre = ListeKopieren(film.pGenre);
  kopien.pBildformate = ListeKopieren(film.pBildformate);
  kopien.pUntertitel = ListeKopieren(film.pUntertitel);
  kopien.pSprachen = Liste2Kopieren(db, film, I_SPRACHE);
  kopien.pPersonen = Liste2Kopieren(db, film, I_PERSON);
}

// --- rating -----------------------------------------------------------------------

int fskIcon(int r) {
  // Ratings between the steps fall to the lower one: 13 gives the icon for 12. 99 has to be tested
  // before the last line, which would otherwise show it as 18.
  if (r < 6) return IDI_FSK0;
  if (r < 12) return IDI_FSK6;
  if (r < 16) return IDI_FSK12;
  if (r < 18) return IDI_FSK16;
  if (r == FSK_UNGEPRUEFT) return IDI_FSK_UNBEKANNT;
  return IDI_FSK18;
}

int naechsteFsk(int r) {
  // Tested first, because 99 would pass all the comparisons below and return itself, ending the
  // cycle. Values between the steps move up, so 13 becomes 16.
  if (r == FSK_UNGEPRUEFT) return 0;
  if (r < 6) return 6;
  if (r < 12) return 12;
  if (r < 16) return 16;
  if (r < 18) return 18;
  return FSK_UNGEPRUEFT;
}

namespace {
// The order is that of the combo entries; fskEintrag and fskVonEintrag both index it, so a change
// here moves both.
constexpr int FSK_WERTE[6] = {0, 6, 12, 16, 18, FSK_UNGEPRUEFT};
}

// Exact matches only: 16 gives entry 3, while 17 gives -1.
int fskEintrag(int r) {
  for (int i = 0; i < 6; ++i)
    if (FSK_WERTE[i] == r) return i;
  return -1;
}

int fskVonEintrag(int eintrag) { return eintrag >= 0 && eintrag < 6 ? FSK_WERTE[eintrag] : -1; }

// Limits the value before the cast, which would otherwise turn 256 into 0.
uint8_t fskSpeicherwert(int64_t r) {
  if (r < 0) return 0;
  return r > 255 ? 255 : uint8_t(r);
}

// Five digits at most keep n below 100000, so it cannot overflow. "00042" gives 42, "70000" fails
// the range test, and six digits fail even with leading zeros. On false, wert is untouched.
bool leseZahl16(const std::string& text, uint16_t& wert) {
  if (text.empty() || text.size() > 5) return false;
  uint32_t n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + uint32_t(c - '0');
  }
  if (n > 65535) return false;
  wert = uint16_t(n);
  return true;
}

// --- the OK action ----------------------------------------------------------------

namespace {

// The data is reached through the item handle, so it is released while the item still exists. A
// null tree or item does nothing, which lets callers pass a folder they did not find.
void loescheItem(BaumSchnittstelle* baum, BaumItem item) {
  if (!baum || !item) return;
  CApplikation::freeItemDaten(baum, item);
  baum->loescheItem(item);
}

// The items of a simple kind: each element's own item, then their folder.
void entferneObjektItems(BaumSchnittstelle* baum, ObjektElement* liste) {
  BaumItem ordner = nullptr;
  for (ObjektElement* e = liste; e; e = e->pNext) {
    if (!e->hItem) continue;
    // The folder is looked up through the first item with a handle, before that item is deleted.
    if (!ordner && baum) ordner = baum->getEltern(e->hItem);
    if (e->hItem != ordner) loescheItem(baum, e->hItem);
    e->hItem = nullptr;
  }
  // only a folder that was found, so no other item is hit
  loescheItem(baum, ordner);
}

// Languages: the first element holds the folder (type -9) as its first
// handle, every element its own item as its second.
void entferneSprachItems(BaumSchnittstelle* baum, ObjektElement* liste) {
  BaumItem ordner = nullptr;
  for (ObjektElement* e = liste; e; e = e->pNext) {
    if (e->hItem && baum) {
      BaumElement* d = baum->getDaten(e->hItem);
      // The item's own type decides whether the handle is the folder. The folder is only
      // remembered here, since its children are still to be deleted through hItem2.
      if (!ordner && d && d->nTyp == -I_SPRACHE)
        ordner = e->hItem;
      else
        loescheItem(baum, e->hItem);
    }
    if (e->hItem2) {
      // Fallback when no first handle led to the folder: the parent of the language item is taken,
      // but only if its type confirms it.
      if (!ordner && baum) {
        BaumItem eltern = baum->getEltern(e->hItem2);
        BaumElement* d = eltern ? baum->getDaten(eltern) : nullptr;
        if (d && d->nTyp == -I_SPRACHE) ordner = eltern;
      }
      loescheItem(baum, e->hItem2);
    }
    e->hItem = e->hItem2 = nullptr;
  }
  loescheItem(baum, ordner);
}

void entfernePersonenItems(BaumSchnittstelle* baum, FilmElement* film) {
  if (!baum) return;
  for (PersonenElement* p = film->pPersonen; p; p = p->pNext) {
    if (!p->hItem) continue;
    BaumElement* d = baum->getDaten(p->hItem);
    if (d && d->nTyp == I_PERSON) {
      // Asks for the first child again each time, because deleting one moves the next to the
      // front. The break on a child that is no alias also keeps the loop from running forever on
      // an item it does not delete.
      while (BaumItem k = baum->getErstesKind(p->hItem)) {
        BaumElement* kd = baum->getDaten(k);
        if (!kd || kd->nTyp != I_ALIAS) break;
        loescheItem(baum, k);
      }
      loescheItem(baum, p->hItem);
    }
    p->hItem = nullptr;
  }
  // Handled after the persons, so their items and aliases are gone before the items of the
  // function list.
  for (FktElement* f = film->pFunktionen; f; f = f->pNext) {
    if (!f->hItem) continue;
    BaumElement* d = baum->getDaten(f->hItem);
    if (d && d->nTyp == -I_PERSON) loescheItem(baum, f->hItem);
    f->hItem = nullptr;
  }
}

// kopie must be the head of its list, as the loop does not rewind. teilliste refers to the film's
// own member, so setting it to null below clears the film's pointer.
void schreibeObjekte(Datenbank& db, FilmElement* film, int typ, const ListenElement* kopie,
                     ObjektElement*& teilliste, BaumSchnittstelle* baum) {
  db.loescheFilmObjekte(typ, film->id);
  Tabelle10* tab = db.getFilmObjektTabelle(typ);
  uint16_t pos = 1;
  for (const ListenElement* e = kopie; e && tab; e = e->pNext) {
    if (!e->pObjekt) continue;
    Datensatz10 s;
    s.Film_Id = film->id;
    s.Objekt1_Id = e->pObjekt->id;
    s.Pos = pos++;
    tab->insert(s);
  }
  if (teilliste) {
    // The film's pointer may stand inside the list; removal and freeing both need the head.
    teilliste = db.firstObjektElement(teilliste);
    entferneObjektItems(baum, teilliste);
    FreeObjektListe(teilliste);
    teilliste = nullptr;
  }
}

void schreibeSprachen(Datenbank& db, FilmElement* film, const ObjektElement* kopie,
                      BaumSchnittstelle* baum) {
  db.loescheFilmObjekte(I_SPRACHE, film->id);
  Tabelle6* tab = db.getTabelleFilmSprachen();
  uint16_t pos = 1;
  for (const ObjektElement* e = kopie; e && tab; e = e->pNext) {
    if (!e->pObjekt1 || !e->pObjekt2) continue;
    Datensatz6 s;
    s.Film_Id = film->id;
    s.Sprachen_Id = e->pObjekt1->id;
    s.Tonformat_Id = e->pObjekt2->id;
    // Numbered from 1 here, whatever Pos the copy carries, since copied languages start at 0.
    s.Pos = pos++;
    tab->insert(s);
  }
  if (film->pSprachen) {
    film->pSprachen = db.firstObjektElement(film->pSprachen);
    entferneSprachItems(baum, film->pSprachen);
    FreeObjektListe(film->pSprachen);
    film->pSprachen = nullptr;
  }
}

// Writes a person row per copied element, a function row per distinct function of the film, and
// the aliases tied to the person row's new id.
void schreibePersonen(Datenbank& db, FilmElement* film, const ObjektElement* kopie,
                      BaumSchnittstelle* baum) {
  db.loescheFilmObjekte(I_FUNKTION, film->id);
  db.resetUrObjektListe(I_FUNKTION);
  db.loescheFilmObjekte(I_PERSON, film->id);
  db.resetUrObjektListe(I_PERSON);
  // the deleted Alias rows must not stay in the cache, where the search
  // would still find them
  db.resetUrObjektListe(I_ALIAS);
  Tabelle3* personen = db.getTabelleFilmPerson();
  Tabelle10* funktionen = db.getFilmObjektTabelle(I_FUNKTION);
  Tabelle1* aliase = db.getTabelle(I_ALIAS);
  // p counts persons and f distinct functions. Persons with functions 3, 3 and 5 get positions 1,
  // 2 and 3, while the function rows are 3 at position 1 and 5 at position 2.
  uint16_t p = 1, f = 1;
  for (const ObjektElement* e = kopie; e && personen; e = e->pNext) {
    if (!e->pPerson || !e->pObjekt1) continue;
    Datensatz3 s;
    s.Film_Id = film->id;
    s.Person_Id = e->pPerson->id;
    s.Funktion = e->pObjekt1->id;
    s.Pos = p++;
    int32_t link = personen->insert(s);
    if (funktionen) {
      Datensatz10 b;
      b.Film_Id = film->id;
      b.Objekt1_Id = e->pObjekt1->id;
      // Looks for a row with this film and function, so a function shared by several persons is
      // inserted once.
      ListenElement* r = e->pObjekt1->id > 0 ? funktionen->select(b) : nullptr;
      if (!r && e->pObjekt1->id > 0) {
        b.Pos = f++;
        funktionen->insert(b);
      }
      Tabelle::delListe(r);
    }
    // Aliases hang on the id of the new person row; without one there is nothing to attach them
    // to.
    if (link <= 0 || !aliase) continue;
    uint16_t a = 1;
    for (const ListenElement* al = e->pAlias; al; al = al->pNext) {
      auto* satz = static_cast<const Datensatz1*>(al->pObjekt);
      if (!satz) continue;
      Datensatz1 neu;
      kopiereText(neu.cpText, satz->cpText, sizeof neu.cpText);
      int32_t id = aliase->insert(neu);
      if (id <= 0) continue;
      Datensatz2 fa;
      // In this row DVD_Id carries the id of the person row just inserted, not that of a DVD.
      fa.DVD_Id = link;
      fa.Objekt1_Id = id;
      fa.Pos = a++;
      db.insertFilmAlias(fa);
    }
  }
  if (film->pPersonen || film->pFunktionen) {
    film->pPersonen = db.firstPersonenElement(film->pPersonen);
    film->pFunktionen = db.firstFktElement(film->pFunktionen);
    entfernePersonenItems(baum, film);
    FreePersonenListe(film->pPersonen);
    FreeFktListe(film->pFunktionen);
    film->pPersonen = nullptr;
    film->pFunktionen = nullptr;
  }
}

}  // namespace

// Kinds without a flag keep their rows, tree items and loaded list.
void speichereFilm(Datenbank& db, FilmElement* film, const FilmFelder& felder,
                   const FilmKopien& kopien, BaumSchnittstelle* baum) {
  if (!film) return;
  kopiereText(film->cpTitel, felder.titel.c_str(), sizeof film->cpTitel);
  // The old main title is deleted before the insert so that the film does not end up with two. The
  // row takes the cut text from the element, so both hold the same title.
  db.delFilmTitel(film->id, TITEL_HAUPT);
  db.insertTitel(film->id, TITEL_HAUPT, 1, film->cpTitel);
  film->FSK = fskSpeicherwert(felder.fsk);
  uint16_t zahl = 0;
  if (leseZahl16(felder.laenge, zahl)) film->Laenge = zahl;
  if (leseZahl16(felder.jahr, zahl)) film->Jahr = zahl;

  if (kopien.bGeaendert[KOPIE_BILDFORMAT])
    schreibeObjekte(db, film, I_BILDFORMAT, kopien.pBildformate, film->pBildformate, baum);
  if (kopien.bGeaendert[KOPIE_GENRE])
    schreibeObjekte(db, film, I_GENRE, kopien.pGenre, film->pGenre, baum);
  if (kopien.bGeaendert[KOPIE_UNTERTITEL])
    schreibeObjekte(db, film, I_UNTERTITEL, kopien.pUntertitel, film->pUntertitel, baum);
  if (kopien.bGeaendert[KOPIE_SPRACHEN]) schreibeSprachen(db, film, kopien.pSprachen, baum);
  if (kopien.bGeaendert[KOPIE_PERSONEN]) schreibePersonen(db, film, kopien.pPersonen, baum);

  // The film's edited lists are freed by now, so the copies tell whether it still has children.
  // This needs the copies of unedited kinds to be filled too.
  if (baum && film->hItem) CApplikation::setKinderFlag(baum, film->hItem, !kopien.leer());
}
