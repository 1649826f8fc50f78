/*
 * Copies a film or a whole DVD row by row through Datenbank. Each copy re-reads the source record,
 * inserts a row to get a new id, overwrites that row with the source's data and links it to its
 * target; only then do the helpers for extras, titles, link rows, persons and texts run. A DVD
 * copy calls the film copy for each of its films. The helpers report failure through a bool that
 * stops the remaining work, and the copy then deletes the new object recursively and returns 0.
 */
#include "ui_kern/ObjektKopie.h"

#include <cstring>

#include "app/CApplikation.h"
#include "db/datenbank/Datenbank.h"

// Takes the highest number rather than the count, so gaps do no harm: positions 1, 2 and 5 give 6,
// where counting would give 4, a place in front of the last DVD.
uint16_t naechsteDvdPosition(Datenbank& db, int32_t boxId) {
  DvdElement* dvds = db.getDvdListe(boxId);
  uint16_t max = 0;
  for (DvdElement* d = dvds; d; d = d->pNext)
    if (d->nNummer > max) max = d->nNummer;
  FreeDvdListe(dvds);
  return uint16_t(max + 1);
}

// Works like naechsteDvdPosition. The film copy calls it before the new film is linked, so the new
// row does not count itself.
uint16_t naechsteFilmPosition(Datenbank& db, int32_t dvdId) {
  FilmElement* filme = db.getFilmListe(dvdId);
  uint16_t max = 0;
  for (FilmElement* f = filme; f; f = f->pNext)
    if (f->nNummer > max) max = f->nNummer;
  FreeFilmListe(filme);
  return uint16_t(max + 1);
}

namespace {

// The link rows of one simple kind (genres, picture formats, subtitles,
// functions) with the same objects and positions; false when one failed.
bool kopiereObjekte(Datenbank& db, int32_t quelle, int32_t ziel, int typ,
                    int32_t (Datenbank::*einfuegen)(Datensatz10)) {
  ObjektElement* liste = db.getObjektListe(quelle, typ);
  bool ok = true;
  for (ObjektElement* e = liste; e && ok; e = e->pNext) {
    // An entry without its object has no id to link; it is passed over and does not fail the copy.
    if (!e->pObjekt1) continue;
    Datensatz10 s;
    s.Film_Id = ziel;
    s.Objekt1_Id = e->pObjekt1->id;
    s.Pos = e->Pos;
    // The member pointer picks the link table, so one loop serves several kinds. An id of 0 or
    // less counts as failure and ends the loop through ok, so the list is still freed below.
    ok = (db.*einfuegen)(s) > 0;
  }
  FreeObjektListe(liste);
  return ok;
}

bool kopiereSprachen(Datenbank& db, int32_t quelle, int32_t ziel) {
  ObjektElement* liste = db.getObjektListe(quelle, I_SPRACHE);
  bool ok = true;
  for (ObjektElement* e = liste; e && ok; e = e->pNext) {
    // A row here needs both ids, language and sound format; an entry lacking either is skipped.
    if (!e->pObjekt1 || !e->pObjekt2) continue;
    Datensatz6 s;
    s.Film_Id = ziel;
    s.Sprachen_Id = e->pObjekt1->id;
    s.Tonformat_Id = e->pObjekt2->id;
    s.Pos = e->Pos;
    ok = db.insertFilmSprachen(s) > 0;
  }
  FreeObjektListe(liste);
  return ok;
}

// Each person link anew; every alias becomes a new Alias row of its own, so
// the copy shares no alias with its source.
bool kopierePersonen(Datenbank& db, int32_t quelle, int32_t ziel) {
  PersonenElement* personen = db.getPersonenListe(quelle);
  Tabelle1* aliasTabelle = db.getTabelle(I_ALIAS);
  // A missing alias table is an error only when the film has persons. With persons and no table
  // the loop never starts, so the insert inside it can rely on a non-null pointer.
  bool ok = aliasTabelle != nullptr || !personen;
  for (PersonenElement* p = personen; p && ok; p = p->pNext) {
    if (!p->pPerson) continue;
    Datensatz3 s;
    s.Film_Id = ziel;
    s.Person_Id = p->pPerson->id;
    s.Funktion = p->lFunktion;
    s.Pos = p->Pos;
    int32_t link = db.insertFilmPerson(s);
    if (link <= 0) {
      ok = false;
      break;
    }
    // Aliases hang on the link between film and person, not on the person: they are read by the
    // source's link id and attached to the new one.
    ObjektElement* aliase = db.getObjektListe(p->lLinkId, I_ALIAS);
    uint16_t pos = 1;
    for (ObjektElement* a = aliase; a && ok; a = a->pNext) {
      if (!a->pObjekt1) continue;
      Datensatz1 alias;
      // The length comes from the target field, so the source's text field must be at least as
      // large.
      std::memcpy(alias.cpText, a->pObjekt1->cpText, sizeof alias.cpText);
      int32_t aliasId = aliasTabelle->insert(alias);
      if (aliasId <= 0) {
        ok = false;
        break;
      }
      Datensatz2 fa;
      // Datensatz2 serves several link tables; for an alias link its DVD_Id field holds the id of
      // the film-person row.
      fa.DVD_Id = link;
      fa.Objekt1_Id = aliasId;
      // The source's alias numbers are not taken over: counting starts at 1 for each person, and
      // skipped entries use up no number.
      fa.Pos = pos++;
      if (db.insertFilmAlias(fa) <= 0) {
        // the new alias would be an orphan
        aliasTabelle->del(aliasId, true);
        ok = false;
      }
    }
    FreeObjektListe(aliase);
  }
  FreePersonenListe(personen);
  // Done after a failure too, because alias rows may have been added before it.
  if (aliasTabelle) db.resetUrObjektListe(I_ALIAS);
  return ok;
}

bool kopiereTitel(Datenbank& db, int32_t quelle, int32_t ziel, int typ, bool nurErster) {
  TitelElement* titel = db.getFilmTitel(quelle, typ);
  bool ok = true;
  // The titles of one kind are numbered anew from 1 in list order. With nurErster only the first
  // is copied; an empty list counts as success.
  uint16_t pos = 1;
  for (TitelElement* t = titel; t && ok; t = t->pNext) {
    ok = db.insertTitel(ziel, uint8_t(typ), pos++, t->cpTitel) > 0;
    if (nurErster) break;
  }
  FreeTitelListe(titel);
  return ok;
}

// A text that is there but refused is not copied as an empty one: the copy
// then fails.
bool kopiereTexte(const CApplikation& app, int32_t quelle, int32_t ziel) {
  bool ok = true;
  for (const std::string& ordner : {app.getInhaltPfad(), app.getKommentarPfad()}) {
    if (!app.existiertText(ordner, quelle)) continue;
    std::string text;
    // ok stands last so that the second text is still tried after the first has failed, while an
    // earlier false is kept: true && true && false stays false.
    ok = app.leseText(ordner, quelle, text).ok() && app.schreibeText(ordner, ziel, text) && ok;
  }
  return ok;
}

}  // namespace

int32_t kopiereFilmZeilen(Datenbank& db, const CApplikation& app, int32_t quellFilm,
                          int32_t zielDvd, const TagsKopieren& tags) {
  if (quellFilm < 1 || zielDvd < 1) return 0;
  Datensatz5 satz;
  satz.id = quellFilm;
  if (!db.reloadFilm(&satz) || satz.id != quellFilm) return 0;
  uint16_t pos = naechsteFilmPosition(db, zielDvd);
  int32_t neu = db.insertFilm();
  if (neu <= 0) return 0;
  // From here the record carries the new id; with the old one updateFilm would write to the source
  // row.
  satz.id = neu;
  if (!db.updateFilm(satz) || db.insertDvdFilm(zielDvd, neu, pos) <= 0) {
    db.delFilmRekursiv(neu);
    return 0;
  }
  // The first failing step ends the chain, and the steps after it are not run. Main and original
  // title are limited to one row each, alternative titles are all copied.
  bool ok = kopiereTitel(db, quellFilm, neu, TITEL_HAUPT, true) &&
            kopiereObjekte(db, quellFilm, neu, I_GENRE, &Datenbank::insertFilmGenre) &&
            kopiereObjekte(db, quellFilm, neu, I_BILDFORMAT, &Datenbank::insertFilmBildformat) &&
            kopiereObjekte(db, quellFilm, neu, I_UNTERTITEL, &Datenbank::insertFilmUntertitel) &&
            kopiereSprachen(db, quellFilm, neu) &&
            kopiereObjekte(db, quellFilm, neu, I_FUNKTION, &Datenbank::insertFilmFkt) &&
            kopierePersonen(db, quellFilm, neu) &&
            kopiereTitel(db, quellFilm, neu, TITEL_ORIGINAL, true) &&
            kopiereTitel(db, quellFilm, neu, TITEL_ALTERNATIV, false) &&
            kopiereTexte(app, quellFilm, neu);
  if (!ok) {
    db.delFilmRekursiv(neu);
    return 0;
  }
  // Called only once the copy is complete, so a film that was rolled back here gets no tag file.
  // An empty function skips the step.
  if (tags) tags(ART_FILM, quellFilm, neu);
  return neu;
}

int32_t kopiereDvdZeilen(Datenbank& db, const CApplikation& app, int32_t quellDvd, int32_t zielBox,
                         const TagsKopieren& tags) {
  if (quellDvd < 1 || zielBox < 1) return 0;
  Datensatz9 satz;
  satz.id = quellDvd;
  if (!db.reloadDvd(&satz) || satz.id != quellDvd) return 0;
  uint16_t pos = naechsteDvdPosition(db, zielBox);
  int32_t neu = db.insertDvd();
  if (neu <= 0) return 0;
  // As with the film, the id is swapped before the update so that the source DVD is not
  // overwritten.
  satz.id = neu;
  if (!db.updateDvd(satz) || db.insertDvdBox(zielBox, neu, pos) <= 0) {
    db.delDvdRekursiv(neu);
    return 0;
  }
  bool ok = true;
  ObjektElement* extras = db.getObjektListe(quellDvd, I_EXTRA);
  for (ObjektElement* e = extras; e && ok; e = e->pNext) {
    if (!e->pObjekt1) continue;
    Datensatz2 s;
    s.DVD_Id = neu;
    // The extra itself is shared: the new row points to the same object id as the source's.
    s.Objekt1_Id = e->pObjekt1->id;
    s.Pos = e->Pos;
    ok = db.insertDvdExtras(s) > 0;
  }
  FreeObjektListe(extras);
  // After a failed extra no films are read; the null list passes through the loop to the common
  // cleanup.
  FilmElement* filme = ok ? db.getFilmListe(quellDvd) : nullptr;
  for (FilmElement* f = filme; f && ok; f = f->pNext)
    ok = kopiereFilmZeilen(db, app, f->id, neu, tags) > 0;
  FreeFilmListe(filme);
  if (!ok) {
    db.delDvdRekursiv(neu);
    return 0;
  }
  if (tags) tags(ART_DVD, quellDvd, neu);
  return neu;
}
