// The catalogue cache and the saving of edited catalogue lists.
#include <cstring>
#include <new>

#include "app/CApplikation.h"
#include "db/datenbank/Datenbank.h"
#include "db/datenbank/DatenbankIntern.h"
#include "platform/Charset.h"

namespace {

// Filter type of an object type; 0 for none.
int filterTypVon(int typ) {
  // The numbers are the filter types of getFilterTypName, so I_GENRE gives 5, its "Genre".
  // Languages and subtitles both give 6 because they share one language table. Persons and aliases
  // fall to 0, which tells saveObjektListe that there are no filter entries to remove.
  switch (typ) {
    case I_VERPACKUNG: return 8;
    case I_EXTRA: return 2;
    case I_FORMAT: return 3;
    case I_GENRE: return 5;
    case I_BILDFORMAT: return 1;
    case I_SPRACHE: return 6;
    case I_TONFORMAT: return 7;
    case I_UNTERTITEL: return 6;
    case I_FUNKTION: return 4;
    default: return 0;
  }
}

// Deletes the rows of a result list from their table. Re-initialising once
// at the end leaves the free-slot list as a re-initialisation after every
// row would, without a scan of the file per row.
bool loescheZeilen(Tabelle& t, ListenElement* zeilen) {
  // The result tells the caller whether the table needs its init(), which this function leaves to
  // it; the row list also stays with the caller.
  bool geloescht = false;
  for (ListenElement* p = zeilen; p; p = p->pNext)
    if (p->pObjekt && t.del(p->pObjekt->id, false)) geloescht = true;
  return geloescht;
}

// Deletes every row that matches the example, re-initialising once.
template <class T, class S>
void loescheTreffer(T& t, const S& bsp) {
  ListenElement* r = t.select(bsp);
  // init() runs only if a row was really deleted, so a search without matches costs no
  // re-initialisation.
  if (loescheZeilen(t, r)) t.init();
  Tabelle::delListe(r);
}

// Sets the field feld of every row whose feld holds id to 0.
template <class T, class S, class F>
void setzeNull(T& t, F S::*feld, int32_t id) {
  ListenElement* r = t.select(dbintern::beispiel(feld, id));
  for (ListenElement* p = r; p; p = p->pNext) {
    // The whole record is copied and written back with one field changed, so the other data of the
    // row survives. If packaging 7 is deleted, a box with Verpackungs_Id 7 stays and gets 0 there.
    // The id has to be at least 1, which delObjektReferenzen checks.
    S s = *static_cast<S*>(p->pObjekt);
    s.*feld = 0;
    t.update(s);
  }
  Tabelle::delListe(r);
}

}  // namespace

// --- counts ------------------------------------------------------------------------

void Datenbank::getAnzahl(int* boxen, int* dvds, int* filme) {
  // Each target may be null, so a caller can ask for just the counts it needs.
  if (boxen) *boxen = tBox.count();
  if (dvds) *dvds = tDvd.count();
  if (filme) *filme = tFilm.count();
}

int Datenbank::getDvdAnzahl(BoxElement* box) {
  if (!box) return 0;
  // Loads the DVDs on first use and leaves them attached to the box, which then owns them until it
  // is released. Later calls count the list in memory and do not notice changes in the tables. A
  // box without DVDs keeps null and is looked up again each time.
  if (!box->pDvds) box->pDvds = getDvdListe(box->id);
  return dbintern::zaehle(dbintern::erstes(box->pDvds));
}

int Datenbank::getFilmAnzahl(DvdElement* dvd) {
  if (!dvd) return 0;
  if (!dvd->pFilme) dvd->pFilme = getFilmListe(dvd->id);
  return dbintern::zaehle(dbintern::erstes(dvd->pFilme));
}

// --- the cache ----------------------------------------------------------------------

bool Datenbank::slot(int typ, Slot& s) {
  // Ties each type to its stale flag, its cached list and its table, so loading and resetting need
  // no switch of their own. Languages and subtitles get the same three pointers: resetting one
  // resets the other.
  switch (typ) {
    case I_TONFORMAT: s = {&bTonformateVeraltet, &pTonformate, &tTonformate}; return true;
    case I_BILDFORMAT: s = {&bBildformateVeraltet, &pBildformate, &tBildformate}; return true;
    case I_EXTRA: s = {&bExtrasVeraltet, &pExtras, &tExtras}; return true;
    case I_SPRACHE:
    case I_UNTERTITEL: s = {&bSprachenVeraltet, &pSprachen, &tSprachen}; return true;
    case I_GENRE: s = {&bGenreVeraltet, &pGenre, &tGenre}; return true;
    case I_FORMAT: s = {&bFormateVeraltet, &pFormate, &tFormate}; return true;
    case I_FUNKTION: s = {&bFunktionVeraltet, &pFunktion, &tFunktion}; return true;
    case I_VERPACKUNG: s = {&bVerpackungVeraltet, &pVerpackung, &tVerpackung}; return true;
    case I_PERSON: s = {&bPersonVeraltet, &pPerson, &tPerson}; return true;
    case I_ALIAS: s = {&bAliasVeraltet, &pAlias, &tAlias}; return true;
    default: return false;
  }
}

ListenElement* Datenbank::ladeSlot(const Slot& s) {
  // A null list counts as not loaded, a set flag as out of date; both lead to a fresh read. The
  // old list is freed on the way, so pointers from an earlier call are invalid after a reload.
  if (!*s.liste || *s.veraltet) {
    *s.veraltet = false;
    Tabelle::delListe(*s.liste);
    *s.liste = nullptr;
    *s.liste = s.tabelle->selectAll();
  }
  // The list still belongs to the cache: callers may read it but must not free it.
  return *s.liste;
}

ListenElement* Datenbank::getUrObjektListe(int typ) {
  Slot s;
  // An unknown type gives null, which a caller cannot tell from a catalogue without rows.
  if (!slot(typ, s)) return nullptr;
  return ladeSlot(s);
}

ListenElement* Datenbank::getUrPersonListe() { return getUrObjektListe(I_PERSON); }
ListenElement* Datenbank::getUrVerpackungListe() { return getUrObjektListe(I_VERPACKUNG); }
ListenElement* Datenbank::getUrFunktionListe() { return getUrObjektListe(I_FUNKTION); }
ListenElement* Datenbank::getUrFormateListe() { return getUrObjektListe(I_FORMAT); }
ListenElement* Datenbank::getUrGenreListe() { return getUrObjektListe(I_GENRE); }
ListenElement* Datenbank::getUrSprachenListe() { return getUrObjektListe(I_SPRACHE); }
ListenElement* Datenbank::getUrExtrasListe() { return getUrObjektListe(I_EXTRA); }
ListenElement* Datenbank::getUrBildformateListe() { return getUrObjektListe(I_BILDFORMAT); }
ListenElement* Datenbank::getUrTonformateListe() { return getUrObjektListe(I_TONFORMAT); }
ListenElement* Datenbank::getUrAliasListe() { return getUrObjektListe(I_ALIAS); }

void Datenbank::resetUrObjektListe(int typ) {
  Slot s;
  if (!slot(typ, s)) return;
  *s.veraltet = true;
  // Freed at once, not at the next load, so nobody may still hold nodes of this list. The next
  // getUrObjektListe reads the table anew.
  Tabelle::delListe(*s.liste);
  *s.liste = nullptr;
}

int32_t Datenbank::findeKatalogObjekt(int typ, const char* name) {
  Tabelle1* t = getTabelle(typ);
  // Persons have no Tabelle1 and so end here with 0; findePerson does their search.
  if (!t || !name || !name[0]) return 0;
  // Slot: 0 id word, 4 cpText (128).
  int32_t id = 0;
  t->jedeZeileMitText(4, 128, true, name, [&](uint32_t platz, const uint8_t* p) {
    // The callback cannot stop the scan, so it ignores further rows once an id is set; the first
    // match wins.
    if (id) return;
    char text[129];
    feld::holeText(p + 4, text, 128);
    // Compares the whole decoded text, ignoring case, so a row that merely contains the name does
    // not count. The slot number is the id.
    if (plat::equalNoCase(text, name)) id = static_cast<int32_t>(platz);
  });
  return id;
}

int32_t Datenbank::findePerson(const Datensatz8& person) {
  // Slot: 0 id word, 4 Instanz, 6 cpName (64), 70 cpVorname (64). A person
  // without surname is looked for by the first name.
  bool mitName = person.cpName[0] != 0;
  // With both names empty there is nothing to search for and the result is 0.
  const char* text = mitName ? person.cpName : person.cpVorname;
  if (!text[0]) return 0;
  int32_t id = 0;
  tPerson.jedeZeileMitText(mitName ? 6 : 70, 64, true, text, [&](uint32_t platz, const uint8_t* p) {
    if (id) return;
    char name[65], vorname[65];
    feld::holeText(p + 6, name, 64);
    feld::holeText(p + 70, vorname, 64);
    // The scan looks at one name only, so surname, first name and Instanz are all compared here. A
    // person given by first name alone matches only rows whose surname is empty too, and namesakes
    // with different Instanz stay separate.
    if (feld::hole16(p + 4) == person.Instanz && plat::equalNoCase(name, person.cpName) &&
        plat::equalNoCase(vorname, person.cpVorname))
      id = static_cast<int32_t>(platz);
  });
  return id;
}

bool Datenbank::findeBoxMitEan(const char* ean, Datensatz12& gefunden) {
  if (!ean || !ean[0]) return false;
  // Slot: 0 id word, 4 cpEAN (16).
  bool da = false;
  tBox.jedeZeileMitText(4, 16, false, ean, [&](uint32_t platz, const uint8_t* p) {
    if (da) return;
    Datensatz12 s;
    Tabelle12::dekodiere(p, s);
    // Compared byte for byte, not ignoring case as in the name searches above.
    if (std::strcmp(s.cpEAN, ean) != 0) return;
    // The id is taken from the slot number. gefunden is written only on a match, so the caller's
    // record is untouched when the result is false.
    s.id = static_cast<int32_t>(platz);
    gefunden = s;
    da = true;
  });
  return da;
}

std::string Datenbank::getVerpackungName(int32_t id) {
  ListenElement* r = tVerpackung.select(id);
  // The text is copied into the string before the row is released; an id without a row gives an
  // empty name.
  std::string text = r ? static_cast<Datensatz1*>(r->pObjekt)->cpText : "";
  Tabelle::delListe(r);
  return text;
}

std::string Datenbank::getFormatName(int32_t id) {
  ListenElement* r = tFormate.select(id);
  std::string text = r ? static_cast<Datensatz1*>(r->pObjekt)->cpText : "";
  Tabelle::delListe(r);
  return text;
}

// Releases just the list passed in and leaves the cache's pointers and flags alone;
// resetUrObjektListe is the way to drop a cached list.
void Datenbank::FreeUrListe(ListenElement* p) { Tabelle::delListe(p); }

// --- tables by type -----------------------------------------------------------------

Tabelle1* Datenbank::getTabelle(int typ) {
  // I_PERSON is absent because its table is a Tabelle8, so code that handles all types, such as
  // saveObjektListe, has to treat persons separately.
  switch (typ) {
    case I_VERPACKUNG: return &tVerpackung;
    case I_EXTRA: return &tExtras;
    case I_FORMAT: return &tFormate;
    case I_GENRE: return &tGenre;
    case I_BILDFORMAT: return &tBildformate;
    case I_SPRACHE:
    case I_UNTERTITEL: return &tSprachen;
    case I_TONFORMAT: return &tTonformate;
    case I_FUNKTION: return &tFunktion;
    case I_ALIAS: return &tAlias;
    default: return nullptr;
  }
}

Tabelle10* Datenbank::getFilmObjektTabelle(int typ) {
  // Spoken languages are not here: their film links are in tFilmSprachen, whose rows also carry a
  // sound format.
  switch (typ) {
    case I_GENRE: return &tFilmGenre;
    case I_BILDFORMAT: return &tFilmBildformat;
    case I_UNTERTITEL: return &tFilmUntertitel;
    case I_FUNKTION: return &tFilmFkt;
    default: return nullptr;
  }
}

Tabelle2* Datenbank::getTabelleBoxExtras() { return &tBoxExtras; }
Tabelle2* Datenbank::getTabelleDvdExtras() { return &tDvdExtras; }
Tabelle2* Datenbank::getTabelleFilmAlias() { return &tFilmAlias; }
Tabelle3* Datenbank::getTabelleFilmPerson() { return &tFilmPerson; }
Tabelle6* Datenbank::getTabelleFilmSprachen() { return &tFilmSprachen; }
Tabelle8* Datenbank::getTabellePerson() { return &tPerson; }
Tabelle4* Datenbank::getTabelleTitel() { return &tTitel; }
Tabelle12* Datenbank::getTabelleBox() { return &tBox; }
Tabelle11* Datenbank::getTabelleTagStempel() { return &tTagStempel; }

// --- saving an edited list ------------------------------------------------------------

void Datenbank::saveObjektListe(ListenElement* liste, int typ) {
  bool person = typ == I_PERSON;
  Tabelle1* tab = getTabelle(typ);
  if (!person && !tab) return;
  // Starts at the head whichever node is passed. nStatus decides per node: 4 inserts, 2 deletes, 1
  // updates, and other values leave the table as it is.
  for (ListenElement* p = Tabelle::firstElement(liste); p; p = p->pNext) {
    if (!p->pObjekt) continue;
    int32_t id = p->pObjekt->id;
    // Functions 1 and 2 are fixed: deleting and updating them is silently skipped.
    bool fest = typ == I_FUNKTION && (id == 1 || id == 2);
    switch (p->nStatus) {
      case 4:
        if (person) {
          Datensatz8 neu = *static_cast<Datensatz8*>(p->pObjekt);
          neu.id = 0;
          // The new id goes back into the node, so the edited list in memory can refer to the
          // stored row. The insert works on a copy with id 0, because the node may carry a
          // placeholder id.
          p->pObjekt->id = tPerson.insert(neu);
        } else {
          Datensatz1 neu = *static_cast<Datensatz1*>(p->pObjekt);
          neu.id = 0;
          p->pObjekt->id = tab->insert(neu);
        }
        break;
      case 2: {
        // An unsaved node (id -1) would take every link of the type with it.
        if (fest || id < 1) break;
        if (person)
          tPerson.del(id, true);
        else
          tab->del(id, true);
        // After the row itself, everything that names it goes. Deleting genre 12 removes its row
        // in tGenre, the links in tFilmGenre that hold 12, and then the filter entries of type 5
        // for object 12.
        delObjektReferenzen(typ, id);
        int filterTyp = filterTypVon(typ);
        if (filterTyp) delFilterReferenzen(filterTyp, id);
        break;
      }
      case 1:
        if (fest) break;
        if (person)
          tPerson.update(*static_cast<Datensatz8*>(p->pObjekt));
        else
          tab->update(*static_cast<Datensatz1*>(p->pObjekt));
        break;
      default: break;
    }
  }
}

// --- references to a deleted object ------------------------------------------------

void Datenbank::delObjektReferenzen(int typ, int32_t id) {
  using dbintern::beispiel;
  if (id < 1) return;  // 0 or -1 would match every row
  switch (typ) {
    // A box or DVD outlives its packaging or format, so here the reference is set to 0, whereas
    // the types below lose whole link rows.
    case I_VERPACKUNG: setzeNull(tBox, &Datensatz12::Verpackungs_Id, id); break;
    case I_FORMAT: setzeNull(tDvd, &Datensatz9::Formate_Id, id); break;
    case I_EXTRA: {
      // One example serves both tables, as extras of DVDs and of boxes are linked by records of
      // the same class.
      const Datensatz2 bsp = beispiel(&Datensatz2::Objekt1_Id, id);
      loescheTreffer(tDvdExtras, bsp);
      loescheTreffer(tBoxExtras, bsp);
      break;
    }
    case I_GENRE:
    case I_BILDFORMAT:
      // The pointer may be dereferenced because getFilmObjektTabelle has a table for both of these
      // types; another case label added here needs one there as well.
      loescheTreffer(*getFilmObjektTabelle(typ), beispiel(&Datensatz10::Objekt1_Id, id));
      break;
    case I_SPRACHE:
    case I_UNTERTITEL:
      // Spoken languages and subtitles draw on one table, so a deleted language is removed from
      // both kinds of film link, whichever of the two types was passed.
      loescheTreffer(tFilmSprachen, beispiel(&Datensatz6::Sprachen_Id, id));
      loescheTreffer(tFilmUntertitel, beispiel(&Datensatz10::Objekt1_Id, id));
      break;
    case I_TONFORMAT: loescheTreffer(tFilmSprachen, beispiel(&Datensatz6::Tonformat_Id, id)); break;
    case I_PERSON:
    case I_FUNKTION: {
      // Persons and functions meet in the same link rows, so they differ only in the field that is
      // searched.
      ListenElement* links = tFilmPerson.select(
          beispiel(typ == I_PERSON ? &Datensatz3::Person_Id : &Datensatz3::Funktion, id));
      bool alias = false, filmAlias = false;
      for (ListenElement* p = links; p; p = p->pNext) {
        int32_t linkId = p->pObjekt->id;
        // An id below 1 in the example would match the alias links of all persons.
        if (linkId < 1) continue;
        // In this table DVD_Id holds the id of a film-person link and Objekt1_Id the id of the
        // alias, as the two uses here show.
        ListenElement* fa = tFilmAlias.select(beispiel(&Datensatz2::DVD_Id, linkId));
        for (ListenElement* q = fa; q; q = q->pNext) {
          if (tAlias.del(static_cast<Datensatz2*>(q->pObjekt)->Objekt1_Id, false)) alias = true;
          if (tFilmAlias.del(q->pObjekt->id, false)) filmAlias = true;
        }
        Tabelle::delListe(fa);
      }
      // The film-person rows go last, after the aliases that depend on their ids. The three flags
      // then allow each table one re-initialisation at most, however many rows were deleted.
      bool filmPerson = loescheZeilen(tFilmPerson, links);
      Tabelle::delListe(links);
      if (alias) tAlias.init();
      if (filmAlias) tFilmAlias.init();
      if (filmPerson) tFilmPerson.init();
      // Functions are also linked to films directly, in a table of their own that persons do not
      // have.
      if (typ == I_FUNKTION) loescheTreffer(tFilmFkt, beispiel(&Datensatz10::Objekt1_Id, id));
      break;
    }
    case I_ALIAS: loescheTreffer(tFilmAlias, beispiel(&Datensatz2::Objekt1_Id, id)); break;
    default: break;
  }
}

// --- small services ----------------------------------------------------------------

int32_t Datenbank::insertTitel(int32_t filmId, uint8_t typ, uint16_t pos, const char* text) {
  Datensatz4 s;
  s.Fremd_Id = filmId;
  s.Typ = typ;
  s.Pos = pos;
  // A null text is stored as an empty title, and a text too long for the field is cut to fit with
  // its terminator. Typ 1 is the value under which holeHaupttitel finds a title.
  dbintern::kopiereText(s.cpTitel, text ? text : "", sizeof s.cpTitel);
  return tTitel.insert(s);
}

int Datenbank::zaehleListe(ListenElement* p) { return dbintern::zaehle(p); }

// Replaces positions by ranks without gaps, in place: 30, 10, 20 becomes 3, 1, 2. Entries of 0
// stay 0 and take no rank, so 0, 7, 4 becomes 0, 2, 1. The input must not be negative, since the
// sign serves as a mark during the work.
bool Datenbank::normalisierePositionen(int n, int32_t* pos) {
  if (n < 1 || !pos) return false;
  for (int i = 0; i < n; ++i) {
    // Picks the smallest position still positive. Because of the <=, the later of two equal
    // entries gets the lower rank: 5, 5 becomes 2, 1.
    int best = -1;
    for (int j = 0; j < n; ++j)
      if (pos[j] > 0 && (best < 0 || pos[j] <= pos[best])) best = j;
    // The rank is stored negated, so the entry drops out of the following rounds; the last loop
    // turns the signs back.
    if (best >= 0) pos[best] = -(i + 1);
  }
  for (int j = 0; j < n; ++j)
    if (pos[j] < 0) pos[j] = -pos[j];
  return true;
}

FktElement* Datenbank::findFktElement(int32_t fktId, FktElement* liste) {
  for (FktElement* p = liste; p; p = p->pNext)
    if (p->lFunktion == fktId) return p;
  return nullptr;
}

ListenElement* Datenbank::getFilmPerson(int32_t personId, int32_t fktId) {
  Datensatz3 bsp;
  bsp.Person_Id = personId;
  bsp.Funktion = fktId;
  // The rows belong to the caller, who has to release them with Tabelle::delListe.
  return tFilmPerson.select(bsp);
}

ListenElement* Datenbank::getFilmAlias(Datensatz2 beispiel) { return tFilmAlias.select(beispiel); }

ListenElement* Datenbank::copyAliasListe(ListenElement* p) {
  ListenElement* kopie = nullptr;
  for (p = Tabelle::firstElement(p); p; p = p->pNext) {
    auto* alt = static_cast<Datensatz1*>(p->pObjekt);
    auto* satz = new (std::nothrow) Datensatz1();
    if (!satz) {
      // A record that cannot be allocated gives up the whole copy, whereas a missing list node
      // further down costs only that one entry.
      Tabelle::delListe(kopie);
      return nullptr;
    }
    // A node without a record still gets a copy, with an empty record, so status and position are
    // not lost.
    if (alt) {
      satz->id = alt->id;
      dbintern::kopiereText(satz->cpText, alt->cpText, sizeof satz->cpText);
    }
    ListenElement* e = Tabelle::newElement(satz);
    if (!e) {
      // No node has taken the record over, so it has to be deleted here.
      delete satz;
      continue;
    }
    e->nStatus = p->nStatus;
    e->Pos = p->Pos;
    // Status and position are carried over; lWert starts again at 0 in the copy.
    e->lWert = 0;
    addListenElement(e, &kopie);
  }
  return kopie;
}

// --- elements above an item -----------------------------------------------------------

BoxElement* Datenbank::getBoxVonDvdItem(DvdElement* dvd, BaumSchnittstelle* baum) {
  if (!dvd || !baum || !dvd->hItem) return nullptr;
  BaumItem eltern = baum->getEltern(dvd->hItem);
  BaumElement* d = eltern ? baum->getDaten(eltern) : nullptr;
  // The cast is unchecked and holds only while the tree puts DVD items directly below box items. A
  // DVD without an item, a parent or parent data gives null.
  return d ? static_cast<BoxElement*>(d->pElement) : nullptr;
}

DvdElement* Datenbank::getDvdVonFilmItem(FilmElement* film, BaumSchnittstelle* baum) {
  if (!film || !baum || !film->hItem) return nullptr;
  BaumItem eltern = baum->getEltern(film->hItem);
  BaumElement* d = eltern ? baum->getDaten(eltern) : nullptr;
  return d ? static_cast<DvdElement*>(d->pElement) : nullptr;
}

BoxElement* Datenbank::getBoxVonFilmItem(FilmElement* film, BaumSchnittstelle* baum) {
  // Climbs two levels, film to DVD to box. A null from the first step is caught by the check in
  // getBoxVonDvdItem, which also needs the DVD to have its own item.
  return getBoxVonDvdItem(getDvdVonFilmItem(film, baum), baum);
}
