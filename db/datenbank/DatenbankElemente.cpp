// Boxes, DVDs and films as element lists.
#include <new>
#include <optional>

#include "app/CApplikation.h"
#include "db/datenbank/Datenbank.h"
#include "db/datenbank/DatenbankIntern.h"

using dbintern::speicherSpur;

namespace {

// Empties one DVD without deleting the node. FreeDvdListe and delDvdElement call it just before
// their delete, but FreeDvdUnterListen leaves the DVD alive, so both pointers must end as null:
// otherwise a later release of the same DVD would free its films and extras twice.
void freeDvdUnterListen(DvdElement* p) {
  FreeFilmListe(p->pFilme);
  FreeObjektListe(p->pExtras);
  p->pFilme = nullptr;
  p->pExtras = nullptr;
}

// The same contract for a film: its six sub-lists go, the node stays and is usable, with null
// pointers. A new sub-list in FilmElement has to be released and nulled here, since both ways of
// deleting a film pass through this helper.
void freeFilmUnterListen(FilmElement* p) {
  FreeObjektListe(p->pBildformate);
  FreeObjektListe(p->pGenre);
  FreeObjektListe(p->pSprachen);
  FreeObjektListe(p->pUntertitel);
  FreePersonenListe(p->pPersonen);
  FreeFktListe(p->pFunktionen);
  p->pBildformate = p->pGenre = p->pSprachen = p->pUntertitel = nullptr;
  p->pPersonen = nullptr;
  p->pFunktionen = nullptr;
}

}  // namespace

// --- converters ---------------------------------------------------------------

BoxElement* Datenbank::Obj2BoxListe(const Datensatz12& satz) {
  auto* p = new (std::nothrow) BoxElement();
  if (!p) return nullptr;
  speicherSpur("[malloc] pBox = [%s] {Datenbank::Obj2BoxListe}", p);
  // Assigns through the record base only, so the members that BoxElement adds, such as pNext,
  // pDvds and pExtras, keep what the constructor gave them.
  static_cast<Datensatz12&>(*p) = satz;
  return p;
}

DvdElement* Datenbank::Obj2DvdListe(const Datensatz9& satz) {
  auto* p = new (std::nothrow) DvdElement();
  if (!p) return nullptr;
  speicherSpur("[malloc] pDvd = [%s] {Datenbank::Obj2DvdListe}", p);
  static_cast<Datensatz9&>(*p) = satz;
  return p;
}

FilmElement* Datenbank::Obj2FilmListe(const Datensatz5& satz) {
  auto* p = new (std::nothrow) FilmElement();
  if (!p) return nullptr;
  speicherSpur("[malloc] pFilm = [%s] {Datenbank::Obj2FilmListe}", p);
  static_cast<Datensatz5&>(*p) = satz;
  return p;
}

// --- loaders --------------------------------------------------------------------

BoxElement* Datenbank::getBox(int32_t id) {
  BoxElement* liste = nullptr;
  ListenElement* r = tBox.select(id);
  if (r) addBoxElement(Obj2BoxListe(*static_cast<Datensatz12*>(r->pObjekt)), &liste);
  // The element has taken over the record by assignment, so the result rows can be released here
  // whether or not a box was found.
  Tabelle::delListe(r);
  return liste;
}

DvdElement* Datenbank::getDvd(int32_t id) {
  DvdElement* liste = nullptr;
  ListenElement* r = tDvd.select(id);
  if (r) addDvdFilmElement(Obj2DvdListe(*static_cast<Datensatz9*>(r->pObjekt)), &liste);
  Tabelle::delListe(r);
  return liste;
}

void Datenbank::holeHaupttitel(FilmElement* film) {
  // Blanked before anything can return, so a film without an id or without a title row ends with
  // an empty title, not with leftover text.
  film->cpTitel[0] = 0;
  if (film->id < 1) return;
  Datensatz4 bsp;
  bsp.Fremd_Id = film->id;
  // Film id and Typ 1 together pick the title; if several rows match, the first of the result is
  // used.
  bsp.Typ = 1;
  ListenElement* r = tTitel.select(bsp);
  if (r)
    dbintern::kopiereText(film->cpTitel, static_cast<Datensatz4*>(r->pObjekt)->cpTitel,
                          sizeof film->cpTitel);
  Tabelle::delListe(r);
}

FilmElement* Datenbank::getFilm(int32_t id) {
  TabellenDatei::Buendel buendel;
  FilmElement* liste = nullptr;
  ListenElement* r = tFilm.select(id);
  if (r) {
    FilmElement* f = Obj2FilmListe(*static_cast<Datensatz5*>(r->pObjekt));
    // The title lives in another table, so it is fetched separately after the conversion and
    // before the film is handed out.
    if (f) {
      holeHaupttitel(f);
      addDvdFilmElement(f, &liste);
    }
  }
  Tabelle::delListe(r);
  return liste;
}

BoxElement* Datenbank::getBoxListe() {
  BoxElement* liste = nullptr;
  BoxElement* letzte = nullptr;
  ListenElement* r = tBox.selectAll();
  for (ListenElement* p = r; p; p = p->pNext) {
    BoxElement* b = Obj2BoxListe(*static_cast<Datensatz12*>(p->pObjekt));
    // A box that could not be allocated is left out; the loop still delivers the others.
    if (!b) continue;
    // appended behind the last one directly: the list may hold thousands
    dbintern::haengeAn(liste, letzte, b);
  }
  Tabelle::delListe(r);
  return liste;
}

DvdElement* Datenbank::getDvdListe(int32_t boxId) {
  TabellenDatei::Buendel buendel;
  // Numbers the DVDs in Pos order, counting only elements really made. Three links whose second
  // names a missing DVD give nNummer 1 and 2, not 1 and 3, because the join never calls the lambda
  // for a missing row.
  uint16_t nummer = 1;
  return dbintern::unterliste<DvdElement>(
      tDvdBox, &Datensatz7::Box_Id, boxId, dbintern::Folge::Pos, tDvd, &Datensatz7::DVD_Id,
      [&](const Datensatz7&, ListenElement* r) {
        DvdElement* d = Obj2DvdListe(*static_cast<Datensatz9*>(r->pObjekt));
        if (d) d->nNummer = nummer++;
        return d;
      });
}

FilmElement* Datenbank::getFilmListe(int32_t dvdId) {
  TabellenDatei::Buendel buendel;
  uint16_t nummer = 1;
  // The films' main titles, from one open of the title table.
  std::optional<Tabelle::Sitzung> titel;
  // titel stays empty until the first lambda runs, which happens only when the DVD has film links,
  // so a DVD without films never opens the title table for this. It lives until the return, covers
  // each holeHaupttitel call of the join, and is destroyed before buendel because it is declared
  // later.
  return dbintern::unterliste<FilmElement>(
      tDvdFilm, &Datensatz2::DVD_Id, dvdId, dbintern::Folge::Pos, tFilm, &Datensatz2::Objekt1_Id,
      [&] { titel.emplace(tTitel); },
      [&](const Datensatz2&, ListenElement* r) {
        FilmElement* f = Obj2FilmListe(*static_cast<Datensatz5*>(r->pObjekt));
        if (f) {
          holeHaupttitel(f);
          f->nNummer = nummer++;
        }
        return f;
      });
}

// --- record lookups ---------------------------------------------------------------

namespace {

// The record is both question and answer: the fields the caller has filled select the rows, then
// the first match overwrites the whole record. On a miss it stays as it was, so callers must look
// at the return value.
template <class S, class T>
bool ersterTreffer(T& tabelle, S* satz) {
  if (!satz) return false;
  ListenElement* r = tabelle.select(*satz);
  if (!r) return false;
  *satz = *static_cast<S*>(r->pObjekt);
  // Only now, since the copy above still reads from the row that this list owns.
  Tabelle::delListe(r);
  return true;
}

}  // namespace

bool Datenbank::reloadBox(Datensatz12* satz) { return ersterTreffer(tBox, satz); }
bool Datenbank::reloadDvd(Datensatz9* satz) { return ersterTreffer(tDvd, satz); }
bool Datenbank::reloadFilm(Datensatz5* satz) { return ersterTreffer(tFilm, satz); }
// For the two link tables the caller sets whichever side of the link is known and reads the other
// side from the record afterwards.
bool Datenbank::getDvdBox(Datensatz7* satz) { return ersterTreffer(tDvdBox, satz); }
bool Datenbank::getDvdFilm(Datensatz2* satz) { return ersterTreffer(tDvdFilm, satz); }

// Gives -1 both for an id below 1 and for a DVD without a link. If the DVD is linked to several
// boxes, the first row found decides.
int32_t Datenbank::getBoxIdVonDvd(int32_t dvdId) {
  if (dvdId < 1) return -1;
  Datensatz7 bsp;
  bsp.DVD_Id = dvdId;
  ListenElement* r = tDvdBox.select(bsp);
  int32_t id = r ? static_cast<Datensatz7*>(r->pObjekt)->Box_Id : -1;
  Tabelle::delListe(r);
  return id;
}

// Works like getBoxIdVonDvd one level down: -1 for no DVD, the first link for a film that is on
// several.
int32_t Datenbank::getDvdIdVonFilm(int32_t filmId) {
  if (filmId < 1) return -1;
  Datensatz2 bsp;
  bsp.Objekt1_Id = filmId;
  ListenElement* r = tDvdFilm.select(bsp);
  int32_t id = r ? static_cast<Datensatz2*>(r->pObjekt)->DVD_Id : -1;
  Tabelle::delListe(r);
  return id;
}

// --- statistics --------------------------------------------------------------------

void Datenbank::getBoxInfo(int32_t boxId, BoxInfo* info) {
  if (!info) return;
  *info = BoxInfo();
  info->bVeraltet = 0;
  // By now the record is reset and bVeraltet is 0, so a box without a valid id still returns
  // defined values.
  if (boxId < 1) return;
  CApplikation* app = dieApp();
  Datensatz7 bsp;
  bsp.Box_Id = boxId;
  ListenElement* dvds = tDvdBox.select(bsp);
  for (ListenElement* p = dvds; p; p = p->pNext) {
    int32_t dvdId = static_cast<Datensatz7*>(p->pObjekt)->DVD_Id;
    // Counts link rows, before the DVD id is looked at: a link with an id below 1 raises lDvds but
    // brings no films. Skipping it also keeps the example below from matching the film links of
    // every DVD.
    ++info->lDvds;
    if (dvdId < 1) continue;
    Datensatz2 bspFilm;
    bspFilm.DVD_Id = dvdId;
    ListenElement* filme = tDvdFilm.select(bspFilm);
    for (ListenElement* q = filme; q; q = q->pNext) {
      int32_t filmId = static_cast<Datensatz2*>(q->pObjekt)->Objekt1_Id;
      // Counted per link as well, so a film on two DVDs of the box counts twice, and a link to a
      // missing film still counts here but not in the figures below.
      ++info->lFilme;
      ListenElement* f = tFilm.select(filmId);
      if (f) {
        uint8_t fsk = static_cast<Datensatz5*>(f->pObjekt)->FSK;
        // Keeps the maximum: films with 6, 16 and 12 raise it to 16, and the 12 does not lower it
        // again.
        if (fsk > info->nMaxFsk) info->nMaxFsk = fsk;
        // Without an application object both of these counts stay at their defaults, while the
        // figures taken from the tables are still filled.
        if (app && app->existiertInhalt(filmId)) ++info->lMitInhalt;
        if (app && app->existiertKommentar(filmId)) ++info->lMitKommentar;
      }
      Tabelle::delListe(f);
    }
    Tabelle::delListe(filme);
  }
  Tabelle::delListe(dvds);
}

// Resets the statistics to the defaults without reading a table; getBoxInfo is what computes them.
void Datenbank::initBoxElement(BoxElement* p) {
  if (p) p->info = BoxInfo();
}

// --- append and walk ----------------------------------------------------------------

void Datenbank::addBoxElement(BoxElement* p, BoxElement** pp) { dbintern::anhaengen(p, pp); }
void Datenbank::addDvdFilmElement(DvdElement* p, DvdElement** pp) { dbintern::anhaengen(p, pp); }
void Datenbank::addDvdFilmElement(FilmElement* p, FilmElement** pp) { dbintern::anhaengen(p, pp); }
BoxElement* Datenbank::lastBoxElement(BoxElement* p) { return dbintern::letztes(p); }
BoxElement* Datenbank::firstBoxElement(BoxElement* p) { return dbintern::erstes(p); }
DvdElement* Datenbank::lastDvdFilmElement(DvdElement* p) { return dbintern::letztes(p); }
DvdElement* Datenbank::firstDvdFilmElement(DvdElement* p) { return dbintern::erstes(p); }
FilmElement* Datenbank::lastDvdFilmElement(FilmElement* p) { return dbintern::letztes(p); }
FilmElement* Datenbank::firstDvdFilmElement(FilmElement* p) { return dbintern::erstes(p); }

// --- release ------------------------------------------------------------------------

void Datenbank::FreeDvdUnterListen(DvdElement* p) {
  // The lower-case helper dereferences its argument at once, so the null check has to sit in this
  // public wrapper.
  if (p) freeDvdUnterListen(p);
}

void Datenbank::FreeFilmUnterListen(FilmElement* p) {
  if (p) freeFilmUnterListen(p);
}

void FreeBoxListe(BoxElement* p) {
  // Goes back to the head first, so the whole list is released even when p points into its middle.
  p = dbintern::erstes(p);
  while (p) {
    // Read before the delete, because the node's memory is gone afterwards.
    BoxElement* n = p->pNext;
    FreeObjektListe(p->pExtras);
    // Releases the tree below the box: FreeDvdListe empties each DVD, which frees its films, which
    // in turn free their own sub-lists.
    FreeDvdListe(p->pDvds);
    speicherSpur("[delete] pDel = [%s] {FreeBoxListe}", p);
    delete p;
    p = n;
  }
}

void FreeDvdListe(DvdElement* p) {
  p = dbintern::erstes(p);
  while (p) {
    DvdElement* n = p->pNext;
    freeDvdUnterListen(p);
    speicherSpur("[delete] pDel = [%s] {FreeDvdListe}", p);
    delete p;
    p = n;
  }
}

void FreeFilmListe(FilmElement* p) {
  p = dbintern::erstes(p);
  while (p) {
    FilmElement* n = p->pNext;
    freeFilmUnterListen(p);
    speicherSpur("[delete] pDel = [%s] {FreeFilmListe}", p);
    delete p;
    p = n;
  }
}

void delBoxElement(BoxElement* p, BoxElement** pp) {
  if (!p || !pp || !*pp) return;
  // Unhooked while the node is still whole, so that the remaining list and its head no longer
  // refer to it when it is deleted. p has to be a member of the list at pp; that is not checked
  // here.
  dbintern::aushaengen(p, pp);
  FreeDvdListe(p->pDvds);
  FreeObjektListe(p->pExtras);
  speicherSpur("[free] pDel = [%s] {delBoxElement}", p);
  delete p;
}

void delDvdElement(DvdElement* p, DvdElement** pp) {
  if (!p || !pp || !*pp) return;
  dbintern::aushaengen(p, pp);
  freeDvdUnterListen(p);
  speicherSpur("[free] pDel = [%s] {delDvdElement}", p);
  delete p;
}

void delFilmElement(FilmElement* p, FilmElement** pp) {
  if (!p || !pp || !*pp) return;
  // As for boxes and DVDs: unhook, empty, then delete. The caller's p is dangling afterwards,
  // while *pp remains the handle to the rest of the list.
  dbintern::aushaengen(p, pp);
  freeFilmUnterListen(p);
  speicherSpur("[free] pDel = [%s] {delFilmElement}", p);
  delete p;
}
