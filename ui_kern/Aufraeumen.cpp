/*
 * Removes tag files from the object downwards and keeps the background picture in the cover
 * folder. The tables are only read to find the DVDs and films below an object, so this has to run
 * while their records still exist.
 */
#include "ui_kern/Aufraeumen.h"

#include <filesystem>
#include <system_error>

#include "app/CApplikation.h"
#include "db/datenbank/Datenbank.h"
#include "platform/Paths.h"

namespace {
const char* const HINTERGRUND = "Hintergrund";

void dvdTags(Datenbank& db, const CApplikation& app, int32_t dvdId) {
  app.loescheTags(ART_DVD, dvdId);
  FilmElement* filme = db.getFilmListe(dvdId);
  for (FilmElement* f = filme; f; f = f->pNext) app.loescheTags(ART_FILM, f->id);
  FreeFilmListe(filme);
}

bool gleicheDatei(const std::string& a, const std::string& b) {
  // With an error code equivalent does not throw; a target that does not exist yet simply counts
  // as a different file.
  std::error_code fehler;
  return std::filesystem::equivalent(a, b, fehler) && !fehler;
}
}  // namespace

void entferneAlleTags(Datenbank& db, const CApplikation& app, int art, int32_t id) {
  if (id < 1) return;
  switch (art) {
    case ART_BOX: {
      app.loescheTags(ART_BOX, id);
      DvdElement* dvds = db.getDvdListe(id);
      for (DvdElement* d = dvds; d; d = d->pNext) dvdTags(db, app, d->id);
      FreeDvdListe(dvds);
      break;
    }
    case ART_DVD: dvdTags(db, app, id); break;
    case ART_FILM: app.loescheTags(ART_FILM, id); break;
    default: break;
  }
}

bool loescheHintergrund(const CApplikation& app) {
  std::string pfad;
  // Pictures with several extensions can lie there, so the search is repeated until it finds none.
  // The first failed delete ends it, since the same file would be found again.
  while (app.sucheCoverDatei(HINTERGRUND, pfad))
    if (!plat::deleteFile(pfad)) return false;
  return true;
}

bool setzeHintergrund(const CApplikation& app, const std::string& quelle) {
  std::string ext = plat::splitPath(quelle).ext;
  // The extension is that of the source: "urlaub.png" becomes "Hintergrund.png".
  std::string ziel = app.getCoverPfad() + HINTERGRUND + ext;
  // By identity: on this system two names that differ in case are two files.
  if (gleicheDatei(quelle, ziel)) return true;
  for (const std::string& alt : plat::findFiles(app.getCoverPfad(), HINTERGRUND)) {
    plat::PathParts teile = plat::splitPath(alt);
    std::string altPfad = app.getCoverPfad() + teile.name + teile.ext;
    if (gleicheDatei(quelle, altPfad)) continue;
    // the old picture goes only once its copy is safe in "Reste"
    if (!plat::copyFile(altPfad, app.getRestePfad() + HINTERGRUND + teile.ext)) return false;
    plat::deleteFile(altPfad);
  }
  return plat::copyFile(quelle, ziel);
}
