/*
 * Repairs the database in small steps driven by the caller. Phase 1 renumbers the DVD and film
 * positions of one box per call, phase 2 removes alias links that have no owner, phase 3 removes
 * aliases that no link uses. ValidierungsKontext carries the phase, the counters and a list with
 * its cursor for each phase from one call to the next. ladeValidierungsBoxen fills it first,
 * validiereSchritt is then repeated until it returns false, and gibValidierungFrei releases what
 * is left. Two log functions frame the run.
 */
#include "ui_kern/Validierung.h"

#include <vector>

#include "app/CApplikation.h"
#include "app/Log.h"
#include "db/datenbank/Datenbank.h"
#include "db/tabellen/TabellenDatei.h"
#include "platform/Clock.h"
#include "platform/Paths.h"

const char* const VALIDIERUNG_LOG_NAME = "db_validate";
const char* const VALIDIERUNG_LOG_EXT = ".log";

namespace {
void datumZeilen(const char* datum, const char* zeit) {
  // The clock is read once for both lines, so date and time belong together even around midnight.
  plat::LocalTime t = plat::now();
  schreibeMeldung(datum, t.day, t.month, t.year);
  schreibeMeldung(zeit, t.hour, t.minute, t.second);
}

void status(StatusRueckmeldung* s, const std::string& text) {
  // The receiver is optional; without one the text is dropped.
  if (s) s->setStatusText(text);
}

// Rewrites the rows of one list with the positions 1..n; write names the
// table's rewrite.
template <class Satz, class Schreibe>
void normiereListe(Datenbank& db, ListenElement* zeilen, Schreibe schreibe) {
  int n = db.zaehleListe(zeilen);
  if (n == 1) {
    // Works on a copy of the record, so the list keeps its old positions and only the table gets
    // the new ones.
    Satz s = *static_cast<Satz*>(zeilen->pObjekt);
    if (s.Pos != 1) {
      s.Pos = 1;
      schreibe(s);
    }
    return;
  }
  std::vector<int32_t> pos;
  pos.reserve(size_t(n));
  for (ListenElement* p = zeilen; p; p = p->pNext)
    pos.push_back(int32_t(static_cast<Satz*>(p->pObjekt)->Pos));
  // When no numbering could be made, nothing is written and the rows keep their positions.
  if (!normierePositionen(db, n, pos.data())) return;
  size_t i = 0;
  // Must walk in the same order as the loop that filled pos, because pos[i] belongs to the i-th
  // row.
  for (ListenElement* p = zeilen; p; p = p->pNext, ++i) {
    Satz s = *static_cast<Satz*>(p->pObjekt);
    s.Pos = uint16_t(pos[i]);
    schreibe(s);
  }
}

void normiereBox(Datenbank& db, const Datensatz12& box) {
  // One box's rows in one bundle: each table is taken once for the box, and
  // what this step writes keeps the cached tables true for its next query.
  TabellenDatei::Buendel buendel;
  Datensatz7 bsp;
  bsp.Box_Id = box.id;
  // A box id of 0 in the example record would fetch the rows of every box, so such a box is
  // skipped.
  ListenElement* dvds = box.id > 0 ? db.getDvdBoxSaetze(bsp) : nullptr;
  if (!dvds) return;
  schreibeLog(LOG_TABELLE, "### Alle DVD-Positionen der Box %d prüfen...",
              int(static_cast<Datensatz7*>(dvds->pObjekt)->Box_Id));
  normiereListe<Datensatz7>(db, dvds, [&](const Datensatz7& s) { db.schreibeDvdBoxSatz(s); });
  // Uses the DVD list again to reach the films, which is why it is freed only at the end.
  for (ListenElement* p = dvds; p; p = p->pNext) {
    int32_t dvdId = static_cast<Datensatz7*>(p->pObjekt)->DVD_Id;
    // an id of 0 would make every DVD_Film row an example match
    if (dvdId < 1) continue;
    Datensatz2 bspFilm;
    bspFilm.DVD_Id = dvdId;
    ListenElement* filme = db.getDvdFilmSaetze(bspFilm);
    if (!filme) continue;
    schreibeLog(LOG_TABELLE, "### Alle Film-Positionen der DVD %d prüfen...",
                int(static_cast<Datensatz2*>(filme->pObjekt)->DVD_Id));
    normiereListe<Datensatz2>(db, filme, [&](const Datensatz2& s) { db.schreibeDvdFilmSatz(s); });
    db.FreeDvdFilmSaetze(filme);
  }
  db.FreeDvdBoxSaetze(dvds);
}

void naechstePhase(Datenbank& db, ValidierungsKontext& k, StatusRueckmeldung* s, int phase,
                   ListenElement* liste) {
  // Each phase counts from 0 against the length of its own list, and the progress bar is set to
  // that range.
  k.nPhase = phase;
  k.nZaehler = 0;
  k.nGesamt = db.zaehleListe(liste);
  if (s) s->progressInit(1, k.nGesamt, 1, 0);
}
}  // namespace

bool normierePositionen(Datenbank& db, int n, int32_t* pos) {
  if (n < 1 || !pos) return false;
  if (!db.normalisierePositionen(n, pos)) return false;
  // Entries still at 0 or below after the first pass go to the front in the order they appear, and
  // the others move up by their number. From {0, 1, 0, 2} there are two such entries, which gives
  // {1, 3, 2, 4}.
  int nullen = 0;
  for (int i = 0; i < n; ++i)
    if (pos[i] <= 0) ++nullen;
  int naechste = 1;
  for (int i = 0; i < n; ++i) {
    if (pos[i] <= 0)
      pos[i] = naechste++;
    else
      pos[i] += nullen;
  }
  return true;
}

void beginneValidierungsLog() {
  CApplikation* app = dieApp();
  std::string name = formatiere("%s%s", VALIDIERUNG_LOG_NAME, VALIDIERUNG_LOG_EXT);
  // Without an application object the file name is set directly in the global that the message
  // functions use.
  if (app)
    app->setMeldungsDatei(name);
  else
    meldungsDatei = name;
  // Removes the log of the previous run. This has to happen after the name is set and before the
  // first message, or the wrong file or the new lines would be lost.
  plat::deleteFile(meldungenPfad + meldungsDatei);
  schreibeMeldung("Datenbank-Validierung gestartet =>");
  datumZeilen("Start-Datum: %02d.%02d.%04d", "Start-Zeit : %02d:%02d:%02d");
  schreibeMeldung("%s", "");
}

void beendeValidierungsLog() {
  datumZeilen("Ende-Datum: %02d.%02d.%04d", "Ende-Zeit : %02d:%02d:%02d");
  schreibeMeldung("<= Datenbank-Validierung beendet");
}

int ladeValidierungsBoxen(Datenbank& db, ValidierungsKontext& k) {
  k.pBoxListe = db.getAlleBoxSaetze();
  // The cursor moves on with each step while pBoxListe keeps the head, which is needed to free the
  // list.
  k.pBoxCursor = k.pBoxListe;
  if (!k.pBoxListe) return 0;
  k.nGesamt = db.zaehleListe(k.pBoxListe);
  schreibeLog(LOG_TABELLE, "Datenbank validieren.");
  schreibeMeldung("Normierung aller DVD- und Film-Positionen der Boxen [%d] prüfen...",
                  int(k.nGesamt));
  return k.nGesamt;
}

// Handles at most one list entry per call, so the caller regains control in between. True means
// call again, false means the run is over.
bool validiereSchritt(Datenbank& db, ValidierungsKontext& k, StatusRueckmeldung* s) {
  switch (k.nPhase) {
    // The first call only switches to phase 1; the list and total were already set by
    // ladeValidierungsBoxen.
    case 0: k.nPhase = 1; return true;
    case 1:
      if (k.pBoxCursor) {
        const auto& box = *static_cast<Datensatz12*>(k.pBoxCursor->pObjekt);
        status(s, formatiere("(1/3) Normalisiere Objekte von Box %d / %d", int(k.nZaehler + 1),
                             int(k.nGesamt)));
        schreibeLog(LOG_TABELLE, "Box %d [%s]", int(box.id), box.cpText);
        schreibeMeldung("Box %d [%s]", int(box.id), box.cpText);
        normiereBox(db, box);
        ++k.nZaehler;
        k.pBoxCursor = k.pBoxCursor->pNext;
        return true;
      }
      schreibeMeldung("Normierung aller DVD- und Film-Positionen der Boxen abgeschlossen.");
      db.FreeBoxSaetze(k.pBoxListe);
      // Cleared after the release so that gibValidierungFrei does not free the same list again.
      k.pBoxListe = nullptr;
      k.pFilmAliasListe = db.getAlleFilmAliasSaetze();
      k.pFilmAliasCursor = k.pFilmAliasListe;
      if (!k.pFilmAliasListe) return false;
      naechstePhase(db, k, s, 2, k.pFilmAliasListe);
      schreibeMeldung("Suche nach unzugeordneten FilmAlias-Einträgen [%d]...", int(k.nGesamt));
      return true;
    case 2:
      if (k.pFilmAliasCursor) {
        const auto& link = *static_cast<Datensatz2*>(k.pFilmAliasCursor->pObjekt);
        status(s, formatiere("(2/3) Suche unzugeordneten Eintrag von FilmAlias %d / %d",
                             int(k.nZaehler + 1), int(k.nGesamt)));
        // In an alias link DVD_Id holds the film-person row it belongs to, so 0 means that it has
        // no owner.
        if (link.DVD_Id == 0) {
          k.bGeaendert = 1;
          schreibeMeldung("...Alias [%d] wird entfernt", int(link.Objekt1_Id));
          db.delAliasSatz(link.Objekt1_Id, false);
          schreibeMeldung("...Film_Alias [%d] wird entfernt", int(link.id));
          db.delFilmAliasSatz(link.id, false);
        }
        ++k.nZaehler;
        k.pFilmAliasCursor = k.pFilmAliasCursor->pNext;
        return true;
      }
      schreibeMeldung("Suche nach unzugeordneten FilmAlias-Einträgen abgeschlossen.");
      db.FreeFilmAliasSaetze(k.pFilmAliasListe);
      k.pFilmAliasListe = nullptr;
      // The flag gathers all deletions of the phase into one reinitialisation, done before the
      // aliases are read for phase 3. It is reset so that phase 3 records only its own changes.
      if (k.bGeaendert) {
        k.bGeaendert = 0;
        db.initAlias();
        db.initFilmAlias();
      }
      k.pAliasListe = db.getAlleAliasSaetze();
      k.pAliasCursor = k.pAliasListe;
      if (!k.pAliasListe) return false;
      naechstePhase(db, k, s, 3, k.pAliasListe);
      schreibeMeldung("Suche nach unzugeordneten Alias-Einträgen [%d]...", int(k.nGesamt));
      return true;
    case 3:
      if (k.pAliasCursor) {
        const auto& alias = *static_cast<Datensatz1*>(k.pAliasCursor->pObjekt);
        status(s, formatiere("(3/3) Suche unzugeordneten Eintrag von Alias %d / %d",
                             int(k.nZaehler + 1), int(k.nGesamt)));
        Datensatz2 bsp;
        bsp.Objekt1_Id = alias.id;
        // An id of 0 would match every link and is not queried; such an alias ends up with no
        // links and is removed like any unused one.
        ListenElement* links = alias.id > 0 ? db.getFilmAliasSaetze(bsp) : nullptr;
        if (links) {
          // Only the existence of a link matters, so the result is released unread.
          db.FreeFilmAliasSaetze(links);
        } else {
          k.bGeaendert = 1;
          schreibeMeldung("...Alias [%d] wird entfernt", int(alias.id));
          db.delAliasSatz(alias.id, false);
        }
        ++k.nZaehler;
        k.pAliasCursor = k.pAliasCursor->pNext;
        return true;
      }
      schreibeMeldung("Suche nach unzugeordneten Alias-Einträgen abgeschlossen.");
      db.FreeAliasSaetze(k.pAliasListe);
      k.pAliasListe = nullptr;
      if (k.bGeaendert) {
        k.bGeaendert = 0;
        db.initAlias();
      }
      return false;
    default: return false;
  }
}

// Needed above all when a run is broken off with a list still loaded; after a full run the three
// pointers are already null. Resetting the context also drops the cursors, which would otherwise
// point into freed lists.
void gibValidierungFrei(Datenbank& db, ValidierungsKontext& k) {
  db.FreeBoxSaetze(k.pBoxListe);
  db.FreeFilmAliasSaetze(k.pFilmAliasListe);
  db.FreeAliasSaetze(k.pAliasListe);
  k = ValidierungsKontext();
}
