// Record edits of boxes, DVDs and films, their link rows, and the cascading
// deletes with the per-object files that go with each object.
#include <algorithm>
#include <initializer_list>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "app/CApplikation.h"
#include "app/ObjektOrdner.h"
#include "db/datenbank/Datenbank.h"
#include "db/datenbank/DatenbankIntern.h"
#include "db/datenbank/Rohlesen.h"

using dbintern::beispiel;

namespace {

// Deletes every row the example finds, re-initialising after each row.
template <class T, class S>
void loescheTreffer(T& tab, const S& beispiel) {
  ListenElement* liste = tab.select(beispiel);
  for (ListenElement* p = liste; p; p = p->pNext) tab.del(p->pObjekt->id, true);
  Tabelle::delListe(liste);
}

}  // namespace

// One cascade, level by level: each step reads the rows of all owners of its
// level through the table's owner index in one operation and notes the rows
// it deletes; a noted row counts as gone for the later steps. At the end each
// table's noted rows are written in one operation (Tabelle::loescheMehrere),
// the tables in the order of beende, and every table that lost rows is
// re-initialised once, so the bytes and the free-slot lists end as with one
// del per row.
struct Datenbank::Kaskade {
  // One lock per table for the whole cascade; the per-object files are
  // looked for where the folders' listings say.
  TabellenDatei::Buendel buendel;
  objektordner::Blick blick;
  // Tables whose file could not be opened: the cascade leaves them alone,
  // and says so once.
  std::set<Tabelle*> unlesbar;
  std::map<Tabelle*, std::vector<int32_t>> geloescht;  // each ascending
  // Tag files of deleted objects, removed after the rows.
  std::vector<std::pair<int, int32_t>> tagDateien;

  bool istGeloescht(Tabelle& tab, int32_t id) {
    auto it = geloescht.find(&tab);
    return it != geloescht.end() && std::binary_search(it->second.begin(), it->second.end(), id);
  }

  void loesche(Tabelle& tab, int32_t id) {
    if (id < 1 || unlesbar.count(&tab)) return;
    std::vector<int32_t>& ids = geloescht[&tab];
    // Rows are found in slot order, so mostly at the end.
    auto pos = std::lower_bound(ids.begin(), ids.end(), id);
    if (pos == ids.end() || *pos != id) ids.insert(pos, id);
  }

  // The rows of a table whose field at byte versatz holds one of the owners,
  // that pass the test and are still in use; owner by owner, each in slot
  // order.
  template <class S, class P>
  std::vector<S> finde(Tabelle& tab, uint32_t versatz, const std::vector<int32_t>& besitzer,
                       P test) {
    std::vector<S> zeilen;
    std::vector<S> treffer;
    if (besitzer.empty() || unlesbar.count(&tab)) return treffer;
    if (!rohlesen::mitJedem<S>(tab, versatz, besitzer, zeilen)) {
      unlesbar.insert(&tab);
      return treffer;
    }
    for (const S& s : zeilen)
      if (test(s) && !istGeloescht(tab, s.id)) treffer.push_back(s);
    return treffer;
  }

  template <class S, class P>
  void loescheAlle(Tabelle& tab, uint32_t versatz, const std::vector<int32_t>& besitzer, P test) {
    for (const S& s : finde<S>(tab, versatz, besitzer, test)) loesche(tab, s.id);
  }

  // Writes the noted rows of the tables in this order, then those of any
  // other table.
  void schreibe(std::initializer_list<Tabelle*> reihenfolge) {
    for (Tabelle* t : reihenfolge) schreibe(*t);
    while (!geloescht.empty()) schreibe(*geloescht.begin()->first);
  }

  void schreibe(Tabelle& tab) {
    auto it = geloescht.find(&tab);
    if (it == geloescht.end()) return;
    std::vector<int32_t> ids = std::move(it->second);
    geloescht.erase(it);
    // A file that cannot be opened now says so once, in its open.
    if (tab.loescheMehrere(ids) > 0) tab.init();
  }
};

namespace {

// The ids above 0, each once, in their first order.
std::vector<int32_t> einmal(const std::vector<int32_t>& ids) {
  std::vector<int32_t> ergebnis;
  std::set<int32_t> gesehen;
  for (int32_t id : ids)
    if (id > 0 && gesehen.insert(id).second) ergebnis.push_back(id);
  return ergebnis;
}

}  // namespace

void Datenbank::beende(Kaskade& k) {
  // Every table is written after each table whose rows name its rows, so a
  // cascade cut short at any write leaves no row naming a deleted one: a
  // link row goes before the alias, person link, film, DVD or box it names,
  // a watch-list entry and the extras before their object.
  k.schreibe({&tFilmAlias, &tAlias, &tFilmPerson, &tFilmFkt, &tTitel, &tFilmBildformat,
              &tFilmGenre, &tFilmUntertitel, &tFilmSprachen, &tVormerk2, &tDvdFilm, &tFilm,
              &tDvdExtras, &tDvdBox, &tDvd, &tBoxExtras, &tBox});
  CApplikation* app = dieApp();
  if (app)
    for (const auto& [art, id] : k.tagDateien) app->loescheTags(art, id);
  k.tagDateien.clear();
}

// --- boxes, DVDs and films ----------------------------------------------------

int32_t Datenbank::insertBox() {
  tBox.init();
  return tBox.insert(Datensatz12());
}

int32_t Datenbank::insertDvd() {
  tDvd.init();
  return tDvd.insert(Datensatz9());
}

int32_t Datenbank::insertFilm() {
  tFilm.init();
  return tFilm.insert(Datensatz5());
}

bool Datenbank::updateBox(Datensatz12 satz) { return tBox.update(satz); }
bool Datenbank::updateDvd(Datensatz9 satz) { return tDvd.update(satz); }
bool Datenbank::updateFilm(Datensatz5 satz) { return tFilm.update(satz); }

void Datenbank::delBox(int32_t id) { tBox.del(id, true); }
void Datenbank::delDvd(int32_t id) { tDvd.del(id, true); }
void Datenbank::delFilm(int32_t id) { tFilm.del(id, true); }

// --- link rows of DVDs and films --------------------------------------------------

int32_t Datenbank::insertDvdBox(int32_t boxId, int32_t dvdId, uint16_t pos) {
  tDvdBox.init();
  Datensatz7 s;
  s.Box_Id = boxId;
  s.DVD_Id = dvdId;
  s.Sammelbox_Id = 0;
  s.Pos = pos;
  return tDvdBox.insert(s);
}

bool Datenbank::updateDvdBox(Datensatz7 satz) { return tDvdBox.update(satz); }

int32_t Datenbank::insertDvdFilm(int32_t dvdId, int32_t filmId, uint16_t pos) {
  tDvdFilm.init();
  Datensatz2 s;
  s.DVD_Id = dvdId;
  s.Objekt1_Id = filmId;
  s.Pos = pos;
  return tDvdFilm.insert(s);
}

bool Datenbank::updateDvdFilm(Datensatz2 satz) { return tDvdFilm.update(satz); }

// --- titles and a film's link rows --------------------------------------------------

void Datenbank::delFilmTitel(int32_t filmId, uint8_t typ) {
  if (filmId < 1) return;
  Datensatz4 b;
  b.Fremd_Id = filmId;
  b.Typ = typ;
  loescheTreffer(tTitel, b);
}

void Datenbank::loescheFilmPersonen(int32_t filmId) {
  ListenElement* personen = tFilmPerson.select(beispiel(&Datensatz3::Film_Id, filmId));
  for (ListenElement* p = personen; p; p = p->pNext) {
    ListenElement* aliase = tFilmAlias.select(beispiel(&Datensatz2::DVD_Id, p->pObjekt->id));
    for (ListenElement* a = aliase; a; a = a->pNext) {
      tAlias.del(static_cast<Datensatz2*>(a->pObjekt)->Objekt1_Id, true);
      tFilmAlias.del(a->pObjekt->id, true);
    }
    Tabelle::delListe(aliase);
    tFilmPerson.del(p->pObjekt->id, true);
  }
  Tabelle::delListe(personen);
}

void Datenbank::speichereFilmObjekte(int typ, int32_t filmId) {
  if (filmId < 1) return;
  const Datensatz10 b10 = beispiel(&Datensatz10::Film_Id, filmId);
  switch (typ) {
    case I_GENRE:
      loescheTreffer(tFilmGenre, b10);
      break;
    case I_BILDFORMAT:
      loescheTreffer(tFilmBildformat, b10);
      break;
    case I_SPRACHE:
      loescheTreffer(tFilmSprachen, beispiel(&Datensatz6::Film_Id, filmId));
      break;
    case I_UNTERTITEL:
      loescheTreffer(tFilmUntertitel, b10);
      break;
    case I_PERSON:
      loescheFilmPersonen(filmId);
      break;
    case I_FUNKTION:
      loescheTreffer(tFilmFkt, b10);
      break;
    default:
      break;
  }
}

void Datenbank::loescheFilmObjekte(int typ, int32_t filmId) { speichereFilmObjekte(typ, filmId); }

void Datenbank::delBoxExtras(int32_t boxId) {
  if (boxId < 1) return;
  loescheTreffer(tBoxExtras, beispiel(&Datensatz2::DVD_Id, boxId));
}

void Datenbank::delDvdExtras(int32_t dvdId) {
  if (dvdId < 1) return;
  loescheTreffer(tDvdExtras, beispiel(&Datensatz2::DVD_Id, dvdId));
}

int32_t Datenbank::insertBoxExtras(Datensatz2 satz) { return tBoxExtras.insert(satz); }
int32_t Datenbank::insertDvdExtras(Datensatz2 satz) { return tDvdExtras.insert(satz); }
int32_t Datenbank::insertFilmGenre(Datensatz10 satz) { return tFilmGenre.insert(satz); }
int32_t Datenbank::insertFilmBildformat(Datensatz10 satz) { return tFilmBildformat.insert(satz); }
int32_t Datenbank::insertFilmUntertitel(Datensatz10 satz) { return tFilmUntertitel.insert(satz); }
int32_t Datenbank::insertFilmFkt(Datensatz10 satz) { return tFilmFkt.insert(satz); }
int32_t Datenbank::insertFilmSprachen(Datensatz6 satz) { return tFilmSprachen.insert(satz); }
int32_t Datenbank::insertFilmPerson(Datensatz3 satz) { return tFilmPerson.insert(satz); }
int32_t Datenbank::insertFilmAlias(Datensatz2 satz) { return tFilmAlias.insert(satz); }

// --- cascading deletes ----------------------------------------------------------------

void Datenbank::delFilmRekursiv(int32_t filmId) {
  if (filmId < 1) return;
  Kaskade k;
  loescheFilme(k, {filmId});
  beende(k);
}

void Datenbank::delDvdRekursiv(int32_t dvdId) {
  if (dvdId < 1) return;
  Kaskade k;
  loescheDvds(k, {dvdId});
  beende(k);
}

void Datenbank::delBoxRekursiv(int32_t boxId) {
  if (boxId < 1) return;
  Kaskade k;
  loescheBox(k, boxId);
  beende(k);
}

void Datenbank::loescheFilme(Kaskade& k, const std::vector<int32_t>& filme) {
  if (filme.empty()) return;
  CApplikation* app = dieApp();
  if (app)
    for (int32_t f : filme) app->schreibeOcl(ART_FILM, f, "");
  auto alle = [](const auto&) { return true; };
  // The persons with the aliases their links name.
  std::vector<Datensatz3> personen =
      k.finde<Datensatz3>(tFilmPerson, rohlesen::versatz::D3_FILM_ID, filme, alle);
  std::vector<int32_t> personIds;
  for (const Datensatz3& fp : personen) personIds.push_back(fp.id);
  for (const Datensatz2& fa :
       k.finde<Datensatz2>(tFilmAlias, rohlesen::versatz::D2_DVD_ID, personIds, alle)) {
    k.loesche(tAlias, fa.Objekt1_Id);
    k.loesche(tFilmAlias, fa.id);
  }
  for (int32_t id : personIds) k.loesche(tFilmPerson, id);
  k.loescheAlle<Datensatz10>(tFilmFkt, rohlesen::versatz::D10_FILM_ID, filme, alle);
  k.loescheAlle<Datensatz4>(tTitel, rohlesen::versatz::D4_FREMD_ID, filme, alle);
  k.loescheAlle<Datensatz2>(tDvdFilm, rohlesen::versatz::D2_OBJEKT1_ID, filme, alle);
  k.loescheAlle<Datensatz10>(tFilmBildformat, rohlesen::versatz::D10_FILM_ID, filme, alle);
  k.loescheAlle<Datensatz10>(tFilmGenre, rohlesen::versatz::D10_FILM_ID, filme, alle);
  k.loescheAlle<Datensatz10>(tFilmUntertitel, rohlesen::versatz::D10_FILM_ID, filme, alle);
  k.loescheAlle<Datensatz6>(tFilmSprachen, rohlesen::versatz::D6_FILM_ID, filme, alle);
  k.loescheAlle<Datensatz15>(tVormerk2, rohlesen::versatz::D15_OBJEKT_ID, filme,
                             [](const Datensatz15& s) { return s.Objekt_Typ == ART_FILM; });
  for (int32_t f : filme) {
    if (app) {
      app->loescheInhalt(f);
      app->loescheKommentar(f);
    }
    k.loesche(tFilm, f);
    k.tagDateien.emplace_back(ART_FILM, f);
  }
}

void Datenbank::loescheDvds(Kaskade& k, const std::vector<int32_t>& dvds) {
  if (dvds.empty()) return;
  CApplikation* app = dieApp();
  if (app)
    for (int32_t d : dvds) app->schreibeOcl(ART_DVD, d, "");
  auto alle = [](const auto&) { return true; };
  // A film on two of these DVDs is visited once.
  std::vector<Datensatz2> links =
      k.finde<Datensatz2>(tDvdFilm, rohlesen::versatz::D2_DVD_ID, dvds, alle);
  std::vector<int32_t> filme;
  for (const Datensatz2& df : links) filme.push_back(df.Objekt1_Id);
  loescheFilme(k, einmal(filme));
  for (const Datensatz2& df : links) k.loesche(tDvdFilm, df.id);
  k.loescheAlle<Datensatz7>(tDvdBox, rohlesen::versatz::D7_DVD_ID, dvds, alle);
  k.loescheAlle<Datensatz2>(tDvdExtras, rohlesen::versatz::D2_DVD_ID, dvds, alle);
  k.loescheAlle<Datensatz15>(tVormerk2, rohlesen::versatz::D15_OBJEKT_ID, dvds,
                             [](const Datensatz15& s) { return s.Objekt_Typ == ART_DVD; });
  for (int32_t d : dvds) {
    k.loesche(tDvd, d);
    k.tagDateien.emplace_back(ART_DVD, d);
  }
}

void Datenbank::loescheBox(Kaskade& k, int32_t boxId) {
  auto alle = [](const auto&) { return true; };
  std::vector<Datensatz7> links =
      k.finde<Datensatz7>(tDvdBox, rohlesen::versatz::D7_BOX_ID, {boxId}, alle);
  std::vector<int32_t> dvds;
  for (const Datensatz7& db : links) dvds.push_back(db.DVD_Id);
  loescheDvds(k, einmal(dvds));
  for (const Datensatz7& db : links) k.loesche(tDvdBox, db.id);
  k.loescheAlle<Datensatz2>(tBoxExtras, rohlesen::versatz::D2_DVD_ID, {boxId}, alle);
  k.loescheAlle<Datensatz15>(tVormerk2, rohlesen::versatz::D15_OBJEKT_ID, {boxId},
                             [](const Datensatz15& s) { return s.Objekt_Typ == ART_BOX; });
  k.loesche(tBox, boxId);
  k.tagDateien.emplace_back(ART_BOX, boxId);
}

// --- accessors of the validation run and the renumbering ------------------------------

ListenElement* Datenbank::getAlleBoxSaetze() { return tBox.selectAll(); }
void Datenbank::FreeBoxSaetze(ListenElement* p) { Tabelle::delListe(p); }
ListenElement* Datenbank::getDvdBoxSaetze(Datensatz7 beispiel) { return tDvdBox.select(beispiel); }
void Datenbank::FreeDvdBoxSaetze(ListenElement* p) { Tabelle::delListe(p); }
bool Datenbank::schreibeDvdBoxSatz(Datensatz7 satz) { return tDvdBox.update(satz); }
ListenElement* Datenbank::getDvdFilmSaetze(Datensatz2 beispiel) {
  return tDvdFilm.select(beispiel);
}
void Datenbank::FreeDvdFilmSaetze(ListenElement* p) { Tabelle::delListe(p); }
bool Datenbank::schreibeDvdFilmSatz(Datensatz2 satz) { return tDvdFilm.update(satz); }
ListenElement* Datenbank::getAlleFilmAliasSaetze() { return tFilmAlias.selectAll(); }
ListenElement* Datenbank::getFilmAliasSaetze(Datensatz2 beispiel) {
  return tFilmAlias.select(beispiel);
}
void Datenbank::FreeFilmAliasSaetze(ListenElement* p) { Tabelle::delListe(p); }
void Datenbank::delFilmAliasSatz(int32_t id, bool bReinit) { tFilmAlias.del(id, bReinit); }
void Datenbank::initFilmAlias() { tFilmAlias.init(); }
ListenElement* Datenbank::getAlleAliasSaetze() { return tAlias.selectAll(); }
void Datenbank::FreeAliasSaetze(ListenElement* p) { Tabelle::delListe(p); }
void Datenbank::delAliasSatz(int32_t id, bool bReinit) { tAlias.del(id, bReinit); }
void Datenbank::initAlias() { tAlias.init(); }
