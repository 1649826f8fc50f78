/*
 * Moves covers aside, swaps stored positions and removes cancelled objects. Both swap functions
 * share tausche and differ just in the record type and the database calls they pass in.
 */
#include "ui_kern/ObjektBefehle.h"

#include <cstdio>
#include <utility>

#include "app/CApplikation.h"
#include "app/Log.h"
#include "db/datenbank/Datenbank.h"
#include "platform/Paths.h"

// An id below 1 has no cover and counts as success.
bool verschiebeCoverNachReste(const CApplikation& app, int32_t boxId) {
  if (boxId < 1) return true;
  bool ok = true;
  std::string pfad, ext;
  // a cover may have been stored with several extensions: none may stay
  for (int runde = 0; runde < 16 && app.getCoverDatei(boxId, pfad, &ext); ++runde) {
    std::string ziel = formatiere("%s%d%s", app.getRestePfad().c_str(), boxId, ext.c_str());
    // A rename can fail between file systems; copying and then deleting covers that case.
    if (std::rename(pfad.c_str(), ziel.c_str()) == 0) continue;
    if (plat::copyFile(pfad, ziel) && plat::deleteFile(pfad)) continue;
    schreibeLog(LOG_TABELLE, "cover [%s] not moved to [%s]", pfad.c_str(), ziel.c_str());
    ok = false;
    // A file that cannot be deleted would be found again in the next round, so the loop ends.
    if (!plat::deleteFile(pfad)) {
      schreibeLog(LOG_TABELLE, "cover [%s] not deleted", pfad.c_str());
      break;
    }
  }
  return ok;
}

namespace {
template <class Satz, class Lesen, class Schreiben>
bool tausche(Satz a, Satz b, Lesen lesen, Schreiben schreiben) {
  // Both rows are read before anything is written, and a row is not swapped with itself.
  if (!lesen(&a) || !lesen(&b) || a.id == b.id) return false;
  // The first row as read, needed to undo its update when the second one fails.
  Satz altA = a;
  std::swap(a.Pos, b.Pos);
  if (!schreiben(a)) return false;
  if (!schreiben(b)) {
    schreiben(altA);  // back as it was
    return false;
  }
  return true;
}
}  // namespace

bool tauscheDvdPositionen(Datenbank& db, int32_t dvdA, int32_t dvdB) {
  if (dvdA < 1 || dvdB < 1) return false;
  Datensatz7 a, b;
  a.DVD_Id = dvdA;
  b.DVD_Id = dvdB;
  return tausche(
      a, b, [&](Datensatz7* s) { return db.getDvdBox(s); },
      [&](const Datensatz7& s) { return db.updateDvdBox(s); });
}

bool tauscheFilmPositionen(Datenbank& db, int32_t filmA, int32_t filmB) {
  if (filmA < 1 || filmB < 1) return false;
  Datensatz2 a, b;
  a.Objekt1_Id = filmA;
  b.Objekt1_Id = filmB;
  return tausche(
      a, b, [&](Datensatz2* s) { return db.getDvdFilm(s); },
      [&](const Datensatz2& s) { return db.updateDvdFilm(s); });
}

void entferneNeueBox(Datenbank& db, const CApplikation& app, int32_t boxId) {
  if (boxId < 1) return;
  db.delBoxRekursiv(boxId);
  verschiebeCoverNachReste(app, boxId);
}

void entferneNeueDvd(Datenbank& db, int32_t dvdId) {
  if (dvdId >= 1) db.delDvdRekursiv(dvdId);
}

void entferneNeuenFilm(Datenbank& db, int32_t filmId) {
  if (filmId >= 1) db.delFilmRekursiv(filmId);
}
