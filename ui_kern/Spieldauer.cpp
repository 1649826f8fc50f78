/*
 * Adds up film running times from the tables and words a total as a German sentence; a box's total
 * is the sum of its DVDs' totals.
 */
#include "ui_kern/Spieldauer.h"

#include "app/Log.h"
#include "db/datenbank/Datenbank.h"

uint32_t dvdSpieldauer(Datenbank& db, int32_t dvdId) {
  uint32_t t = 0;
  // An id below 1 is not queried; the null list gives a total of 0.
  FilmElement* filme = dvdId > 0 ? db.getFilmListe(dvdId) : nullptr;
  for (FilmElement* f = filme; f; f = f->pNext) t += f->Laenge;
  FreeFilmListe(filme);
  return t;
}

uint32_t boxSpieldauer(Datenbank& db, int32_t boxId) {
  uint32_t t = 0;
  DvdElement* dvds = boxId > 0 ? db.getDvdListe(boxId) : nullptr;
  for (DvdElement* d = dvds; d; d = d->pNext) t += dvdSpieldauer(db, d->id);
  FreeDvdListe(dvds);
  return t;
}

std::string spieldauerText(int art, uint32_t t) {
  auto endung = [](uint32_t n) { return n == 1 ? "" : "n"; };
  const char* format =
      art == 1   ? "Alle Filme dieser Box haben eine Gesamtspieldauer von %u Minute%s."
      : art == 2 ? "Alle Filme dieser DVD haben eine Gesamtspieldauer von %u Minute%s."
                 : "Der Film hat eine Spieldauer von %u Minute%s.";
  std::string text = formatiere(format, t, endung(t));
  // The hours line starts at 61 minutes: 60 gets none, 61 gives "(1 Stunde, 1 Minute)", 120 gives
  // "(2 Stunden, 0 Minuten)", as 0 takes the plural too.
  if (t > 60) {
    uint32_t h = t / 60, m = t % 60;
    text += formatiere("\r\n(%d Stunde%s, %d Minute%s)", int(h), endung(h), int(m), endung(m));
  }
  return text;
}
