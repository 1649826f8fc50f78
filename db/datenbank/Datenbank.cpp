#include "db/datenbank/Datenbank.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/CApplikation.h"
#include "app/Log.h"
#include "db/datenbank/DatenbankIntern.h"
#include "platform/FileError.h"
#include "platform/Paths.h"

using dbintern::kopiereText;

namespace {

constexpr int32_t SOLL_A = 4, SOLL_B = 0, SOLL_C = 0, SOLL_D = 1;
constexpr const char* SOLL_DATUM = "20070406";

// Written when the old watch-list rows could not all be moved.
constexpr const char* MIGRATION_MELDUNG = "migration.log";

std::string versionText(int32_t a, int32_t b, int32_t c, int32_t d, const char* datum) {
  return formatiere("%ld.%ld.%ld.%ld - %s", static_cast<long>(a), static_cast<long>(b),
                    static_cast<long>(c), static_cast<long>(d), datum);
}

// The table engine's folder and text comparison are those of the application
// object of the moment.
std::string datenOrdnerDerApp() {
  CApplikation* app = dieApp();
  return app ? app->datenPfad : std::string();
}

bool musterDerApp(const char* text, const char* muster) {
  CApplikation* app = dieApp();
  if (!app) return std::strcmp(text, muster) == 0;
  return app->passtMuster(text, muster, true);
}

}  // namespace

// Built during static initialisation, in an order of its own against the
// trace log's objects (app/Globale.cpp).
Datenbank datenbank;
namespace {
// Torn down before the database: its teardown traces nothing, since the
// trace paths may be gone by then.
struct SpurEnde {
  ~SpurEnde() { logMaske = 0; }
} spurEnde;
}  // namespace

void verbindeTabellenMitApp() { setTabellenUmgebung({datenOrdnerDerApp, musterDerApp}); }

Datenbank::Datenbank() { verbindeTabellenMitApp(); }

Datenbank::~Datenbank() { FreeUrObjektCache(); }

void Datenbank::FreeUrObjektCache() {
  ListenElement** listen[] = {&pVerpackung, &pFormate, &pTonformate, &pBildformate, &pExtras,
                              &pSprachen,   &pGenre,   &pFunktion,   &pPerson,      &pAlias};
  for (ListenElement** pp : listen) {
    if (*pp) {
      Tabelle::delListe(*pp);
      *pp = nullptr;
    }
  }
}

void Datenbank::vergissTabellenZustand() {
  FreeUrObjektCache();
  for (bool* b : {&bVerpackungVeraltet, &bFunktionVeraltet, &bFormateVeraltet,
                  &bTonformateVeraltet, &bBildformateVeraltet, &bExtrasVeraltet,
                  &bSprachenVeraltet, &bGenreVeraltet, &bPersonVeraltet, &bAliasVeraltet})
    *b = true;
  auto vergiss = [](Tabelle& t) {
    t.bInitialisiert = false;
    t.lAnzahl = 0;
    t.arrFreieIds.clear();
    t.strFehler.clear();
  };
  for (Tabelle* t : dateiTabellen()) vergiss(*t);
  vergiss(tVormerk);
}

void Datenbank::erzeugen() {
  schreibeLog(LOG_TABELLE, "Datenbank erzeugen");
  erzeugeTabellen();
}

std::array<Tabelle*, 31> Datenbank::dateiTabellen() {
  return {&tDatenVersion,   &tAlias,      &tBildformate, &tBox,
          &tBoxExtras,      &tDvdBox,     &tDvd,         &tDvdExtras,
          &tDvdFilm,        &tExtras,     &tFilmAlias,   &tFilm,
          &tFilmBildformat, &tFilmGenre,  &tFilmPerson,  &tFilmSprachen,
          &tFilmUntertitel, &tFilmFkt,    &tFormate,     &tFunktion,
          &tGenre,          &tPerson,     &tSprachen,    &tTitel,
          &tTonformate,     &tVerpackung, &tFilter,      &tFilterName,
          &tTagStempel,     &tVormerk2,   &tVormerkName};
}

void Datenbank::erzeugeTabellen() {
  for (Tabelle* t : dateiTabellen()) t->create();
  // Nothing is written to a damaged table before the user was told.
  for (Tabelle* t : dateiTabellen()) t->bSchreibGesperrt = false;
  for (const auto& [name, grund] : getTabellenSchaeden())
    for (Tabelle* t : dateiTabellen())
      if (t->strName + ".dat" == name && !t->bSchreibGesperrt) {
        TabellenDatei datei;
        // a file we may only read is no damage: its writes fail on their own
        t->bSchreibGesperrt = t->open(datei) && !datei.nurLesen();
      }

  migriereDaten();

  const char* fest[] = {"Darsteller", "Regie"};
  for (int32_t id = 1; id <= 2; ++id) {
    ListenElement* p = tFunktion.select(id);
    if (p) {
      Tabelle::delListe(p);
      continue;
    }
    Datensatz1 satz;
    kopiereText(satz.cpText, fest[id - 1], sizeof satz.cpText);
    tFunktion.insert(satz);
  }
}

bool Datenbank::getDatenVersion(int32_t* a, int32_t* b, int32_t* c, int32_t* d,
                                std::string* datum) {
  std::string text;
  bool ok = tDatenVersion.readVersion(a, b, c, d, &text);
  if (!ok) {
    // Only a version file without bytes is new (it is created empty at
    // start); one whose bytes hold no version is damaged and stays as it is,
    // so that an old folder is never stamped past its migration.
    if (versionDateiLaenge() != 0) return false;
    if (!tDatenVersion.writeVersion(SOLL_A, SOLL_B, SOLL_C, SOLL_D, SOLL_DATUM)) return false;
    ok = tDatenVersion.readVersion(a, b, c, d, &text);
  }
  if (ok && datum) *datum = text;
  return ok;
}

int64_t Datenbank::versionDateiLaenge() {
  TabellenDatei datei;
  if (!tDatenVersion.open(datei)) return -1;
  return static_cast<int64_t>(datei.laenge());
}

std::string Datenbank::getDatenVersionFehler() {
  if (tDatenVersion.readVersion(nullptr, nullptr, nullptr, nullptr, nullptr)) return std::string();
  CApplikation* app = dieApp();
  std::string ordner = app ? app->getDatenPfad() : std::string();
  int64_t laenge = versionDateiLaenge();
  if (laenge >= 0)
    return formatiere(
        "Die Datei der Datenversion\n%sDatenVersion.dat\nist beschädigt (%lld Bytes) und "
        "wird nicht verändert.",
        ordner.c_str(), static_cast<long long>(laenge));
  // The version file cannot be opened: say why the folder is of no use.
  int grund = std::atoi(tDatenVersion.strFehler.c_str());
  std::string o = ordner;
  while (o.size() > 1 && o.back() == '/') o.pop_back();
  struct stat st;
  if (::stat(o.c_str(), &st) != 0)
    grund = errno;
  else if (!S_ISDIR(st.st_mode))
    grund = ENOTDIR;
  else if (::access(o.c_str(), W_OK | X_OK) != 0)
    grund = errno;
  else
    // The folder is sound: the version file itself is in the way.
    return formatiere(
        "Die Datei der Datenversion\n%sDatenVersion.dat\nkann nicht geöffnet "
        "werden:\n%s",
        ordner.c_str(), plat::errorText(grund).c_str());
  return formatiere("Der Datenordner\n%s\nkann nicht beschrieben werden:\n%s", ordner.c_str(),
                    plat::errorText(grund).c_str());
}

std::vector<std::pair<std::string, int>> Datenbank::getUnlesbareTabellen() {
  std::vector<std::pair<std::string, int>> fehler;
  for (Tabelle* t : dateiTabellen()) {
    TabellenDatei datei;
    if (!t->open(datei)) fehler.emplace_back(t->strName + ".dat", std::atoi(t->strFehler.c_str()));
  }
  return fehler;
}

std::string Datenbank::tabellenGrund(int fehler) {
  if (fehler == TabellenDatei::KEINE_DATEI)
    return "Der Pfad bezeichnet keine gewöhnliche Datei (etwa eine Pipe oder ein Gerät).";
  return plat::errorText(fehler);
}

std::vector<std::pair<std::string, std::string>> Datenbank::getTabellenSchaeden() {
  std::vector<std::pair<std::string, std::string>> schaeden;
  for (Tabelle* t : dateiTabellen()) {
    const uint32_t groesse = t->recordSize();
    TabellenDatei datei;
    if (groesse == 0 || t == &tDatenVersion || !t->open(datei)) continue;
    std::string grund;
    const uint64_t laenge = datei.laenge();
    if (laenge % groesse)
      grund = formatiere("Die Länge (%llu Bytes) ist kein Vielfaches der Satzlänge (%lu Bytes), "
                         "der letzte Satz ist abgeschnitten.",
                         static_cast<unsigned long long>(laenge),
                         static_cast<unsigned long>(groesse));
    uint32_t falsch = 0, erster = 0;
    auto zaehle = [&](uint32_t platz) {
      if (!falsch++) erster = platz;
    };
    if (DateiInhalt* in = datei.inhalt(groesse)) {
      for (uint32_t platz : in->beschaedigt()) zaehle(platz);
    } else {
      datei.durchlaufe(groesse, [&](uint32_t platz, const uint8_t* p) {
        if ((feld::hole32(p) & ~feld::BELEGT) != platz) zaehle(platz);
      });
    }
    if (falsch) {
      if (!grund.empty()) grund += " ";
      grund += formatiere("%lu Sätze tragen nicht ihre eigene Nummer (zuerst Satz %lu).",
                          static_cast<unsigned long>(falsch), static_cast<unsigned long>(erster));
    }
    if (datei.nurLesen()) {
      if (!grund.empty()) grund += " ";
      grund += "Die Datei darf nur gelesen werden: " + plat::errorText(datei.nurLesen()) +
               " Änderungen werden abgewiesen.";
    }
    if (!grund.empty()) schaeden.emplace_back(t->strName + ".dat", grund);
  }
  return schaeden;
}

void Datenbank::gibTabellenFrei() {
  for (Tabelle* t : dateiTabellen()) t->bSchreibGesperrt = false;
}

std::string Datenbank::getDatenVersionText() {
  int32_t a = 0, b = 0, c = 0, d = 0;
  std::string datum;
  if (!getDatenVersion(&a, &b, &c, &d, &datum)) return std::string();
  return versionText(a, b, c, d, datum.c_str());
}

bool Datenbank::getSollVersion(int32_t* a, int32_t* b, int32_t* c, int32_t* d, std::string* datum) {
  if (a) *a = SOLL_A;
  if (b) *b = SOLL_B;
  if (c) *c = SOLL_C;
  if (d) *d = SOLL_D;
  if (datum) *datum = SOLL_DATUM;
  return true;
}

std::string Datenbank::getSollVersionText() {
  return versionText(SOLL_A, SOLL_B, SOLL_C, SOLL_D, SOLL_DATUM);
}

void Datenbank::migriereDaten() {
  int32_t a = 0, b = 0, c = 0, d = 0;
  if (!getDatenVersion(&a, &b, &c, &d, nullptr)) return;
  if (a != 4 || b != 0 || c != 0 || d != 0) return;

  CApplikation* app = dieApp();
  std::string pfad = (app ? app->getDatenPfad() : std::string()) + "Vormerk.dat";
  int gesamt = 0, offen = 0;
  bool lesbar = true;
  if (plat::isFile(pfad)) {
    tVormerk.strFehler.clear();
    ListenElement* liste = tVormerk.selectAll();
    // A file that cannot be opened must not pass for an empty one.
    lesbar = tVormerk.strFehler.empty();
    // While the version is 4.0.0.0 only this move writes Vormerk2, so rows
    // found there come from a start that ended early. The move goes on after
    // the last of them; a kill between its insert and the delete of its old
    // row leaves that row first in the old table: it is not moved again.
    uint16_t pos = 1;
    Datensatz15 letzte;
    bool fortsetzung = false;
    ListenElement* schonDa = lesbar ? tVormerk2.selectAll() : nullptr;
    for (ListenElement* p = schonDa; p; p = p->pNext) {
      auto* n = static_cast<Datensatz15*>(p->pObjekt);
      if (!fortsetzung || n->Pos >= letzte.Pos) letzte = *n;
      fortsetzung = true;
    }
    Tabelle::delListe(schonDa);
    if (fortsetzung) pos = static_cast<uint16_t>(letzte.Pos + 1);
    for (ListenElement* p = liste; p; p = p->pNext) {
      auto* alt = static_cast<Datensatz14*>(p->pObjekt);
      ++gesamt;
      bool schonBewegt = fortsetzung && alt->Vormerk_Id == letzte.Vormerk_Id &&
                         alt->Objekt_Typ == letzte.Objekt_Typ && alt->Objekt_Id == letzte.Objekt_Id;
      fortsetzung = false;
      if (schonBewegt) {
        tVormerk.del(alt->id, false);
        continue;
      }
      Datensatz15 neu;
      neu.Vormerk_Id = alt->Vormerk_Id;
      neu.Objekt_Typ = alt->Objekt_Typ;
      neu.Objekt_Id = alt->Objekt_Id;
      neu.Pos = pos++;
      if (tVormerk2.insert(neu) > 0)
        tVormerk.del(alt->id, false);
      else
        ++offen;
    }
    Tabelle::delListe(liste);
    if (lesbar && offen == 0) plat::deleteFile(pfad);
  }

  if (!lesbar || offen > 0) {
    // The old file stays and the version stays 4.0.0.0, so the next start
    // moves what is left; rows already moved were deleted from the old file.
    meldungsDatei = MIGRATION_MELDUNG;
    if (!lesbar)
      schreibeMeldung(
          "Datenmigration 4.0.0.0 -> 4.0.0.1: die alte Vormerkliste %s konnte "
          "nicht gelesen werden (Fehler %s).",
          pfad.c_str(), tVormerk.strFehler.c_str());
    else
      schreibeMeldung(
          "Datenmigration 4.0.0.0 -> 4.0.0.1: %d von %d Einträgen der alten "
          "Vormerkliste %s konnten nicht übernommen werden.",
          offen, gesamt, pfad.c_str());
    schreibeMeldung(
        "Die alte Datei bleibt erhalten, die Datenversion bleibt 4.0.0.0; "
        "die Übernahme wird beim nächsten Start wiederholt.");
    return;
  }
  tDatenVersion.writeVersion(SOLL_A, SOLL_B, SOLL_C, SOLL_D, SOLL_DATUM);
}

bool Datenbank::getObjektTypName(int typ, bool einzahl, std::string& ziel) {
  const char* eins = nullptr;
  const char* viele = nullptr;
  switch (typ) {
    case I_VERPACKUNG: eins = "Verpackung", viele = "Verpackungen"; break;
    case I_EXTRA: eins = "Extra", viele = "Extras"; break;
    case I_FORMAT: eins = "Format", viele = "Formate"; break;
    case I_GENRE: eins = "Genre", viele = "Genre"; break;
    case I_BILDFORMAT: eins = "Bildformat", viele = "Bildformate"; break;
    case I_SPRACHE: eins = "Sprache", viele = "Sprachen"; break;
    case I_TONFORMAT: eins = "Tonformat", viele = "Tonformate"; break;
    case I_UNTERTITEL: eins = "Untertitel", viele = "Untertitel"; break;
    case I_PERSON: eins = "Person", viele = "Personen"; break;
    case I_FUNKTION: eins = "Funktion", viele = "Funktionen"; break;
    case I_ALIAS: eins = "Alias", viele = "Alias"; break;
    default: return false;
  }
  ziel = einzahl ? eins : viele;
  return true;
}

namespace {

bool nameAusListe(ListenElement* liste, int32_t id, std::string& ziel) {
  if (!liste) return false;
  for (ListenElement* p = Tabelle::firstElement(liste); p; p = p->pNext) {
    auto* satz = static_cast<Datensatz1*>(p->pObjekt);
    if (satz && satz->id == id) {
      ziel = satz->cpText;
      return true;
    }
  }
  return false;
}

}  // namespace

bool Datenbank::getFunktionName(int32_t id, std::string& ziel) {
  return nameAusListe(getUrFunktionListe(), id, ziel);
}

bool Datenbank::getTonformatName(int32_t id, std::string& ziel) {
  return nameAusListe(getUrTonformateListe(), id, ziel);
}
