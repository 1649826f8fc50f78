/*
 * Loads the sublists of boxes, DVDs and films on demand. A list is read only while its pointer is
 * null, so lists already in memory, with any changes made there, are kept; an empty result stays
 * null and is read again next time. With tief a box goes on to its DVDs and these to their films,
 * otherwise one level is loaded.
 */
#include "ui_kern/ElementLader.h"

#include "app/CApplikation.h"
#include "db/datenbank/Datenbank.h"
#include "db/tabellen/TabellenDatei.h"

void ladeBoxUnterlisten(Datenbank& db, BoxElement* box, bool tief) {
  TabellenDatei::Buendel buendel;
  if (!box) return;
  if (!box->pDvds) box->pDvds = db.getDvdListe(box->id);
  if (!box->pExtras) box->pExtras = db.getObjektListe(box->id, I_BOXEXTRA);
  if (tief)
    for (DvdElement* d = db.firstDvdFilmElement(box->pDvds); d; d = d->pNext)
      ladeDvdUnterlisten(db, d, true);
}

void ladeDvdUnterlisten(Datenbank& db, DvdElement* dvd, bool tief) {
  TabellenDatei::Buendel buendel;
  if (!dvd) return;
  if (!dvd->pFilme) dvd->pFilme = db.getFilmListe(dvd->id);
  if (!dvd->pExtras) dvd->pExtras = db.getObjektListe(dvd->id, I_EXTRA);
  if (tief)
    for (FilmElement* f = db.firstDvdFilmElement(dvd->pFilme); f; f = f->pNext)
      ladeFilmUnterlisten(db, f);
}

void ladeFilmUnterlisten(Datenbank& db, FilmElement* film) {
  TabellenDatei::Buendel buendel;
  if (!film) return;
  if (!film->pBildformate) film->pBildformate = db.getObjektListe(film->id, I_BILDFORMAT);
  if (!film->pGenre) film->pGenre = db.getObjektListe(film->id, I_GENRE);
  if (!film->pSprachen) film->pSprachen = db.getObjektListe(film->id, I_SPRACHE);
  if (!film->pUntertitel) film->pUntertitel = db.getObjektListe(film->id, I_UNTERTITEL);
  if (!film->pFunktionen) {
    FktElement* f = db.getFktListe(film->id);
    // Sorting can change the head, so the film keeps the pointer sortFktListe returns.
    if (f) film->pFunktionen = CApplikation::sortFktListe(f);
  }
  if (!film->pPersonen) film->pPersonen = db.getPersonenListe(film->id);
}
