/*
 * Looks for a newer program version, fetches it and starts the updater that receives the old, new
 * and backup paths. UpdateSuchen drives it all: getUpdateListe loads the list and checks its
 * signature, the entry's version is compared with the running one, and the container must match
 * the digest given in that list. Trust therefore passes from the public key to the list and from
 * there to each download, so no step may be moved ahead of its check. Settings, own version and
 * updater container are file-wide state that callers can replace beforehand.
 */
#include "exchange/Update.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>

#include "UpdateSchluessel.h"
#include "Version.h"
#include "app/Log.h"
#include "exchange/FeldLeser.h"
#include "exchange/UpdatePruefung.h"
#include "exchange/ZorContainer.h"
#include "platform/RegularFile.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "res/Ressourcen.h"

namespace {

// Null means the built-in value applies: the compiled version here, the resource for
// updaterErsatz. When set, the pointers aim at the copies beside them, so the caller's data need
// not live on.
const int32_t* eigeneVersion = nullptr;
int32_t eigeneVersionWert[4];
const std::string* updaterErsatz = nullptr;
std::string updaterErsatzWert;

// An empty text becomes null, so a field left empty in the list looks the same as one that was not
// there. The copy comes from malloc and is released with free.
char* kopie(const std::string& s) {
  if (s.empty()) return nullptr;
  char* p = static_cast<char*>(std::malloc(s.size() + 1));
  if (p) std::memcpy(p, s.c_str(), s.size() + 1);
  return p;
}

// Frees the old text before taking the new one, so an entry can be parsed again without a leak.
// When no field can be read, the old text stays.
void setzeText(char*& ziel, const std::string& zeile, size_t& pos) {
  std::string t;
  if (getNextString(zeile, pos, ';', t)) {
    std::free(ziel);
    ziel = kopie(t);
  }
}

const char* DIALOG_TITEL = "Suche nach Updates...";
const char* MANUELL =
    "Der Update-Vorgang konnte nicht ausgeführt werden.\nBitte suchen Sie manuell auf den Seiten "
    "der KAVEX.";
const char* NICHT_VERIFIZIERT =
    "Die Update-Datei konnte nicht verifiziert werden.\nDas Update wird nicht eingespielt.";

// A dot in first place is no extension: ".abc" stays whole, while "quillor.zor" becomes "quillor".
std::string ohneEndung(const std::string& name) {
  size_t p = name.rfind('.');
  return p == std::string::npos || p == 0 ? name : name.substr(0, p);
}

bool schreibeAusfuehrbar(const std::string& pfad, const uint8_t* daten, uint32_t n) {
  if (!plat::replaceFile(pfad, std::string(reinterpret_cast<const char*>(daten), n))) return false;
  return ::chmod(pfad.c_str(), 0755) == 0;
}

}  // namespace

UpdateEinstellungen standardUpdateEinstellungen() {
  UpdateEinstellungen e;
  e.basisAdresse = "http://update.tolvik.example/quillor/";
  e.listenName = "_updates.txt";
  e.homepage = "http://www.tolvik.example/";
  e.updaterArgument = "QUILLOR";
  // the maker's key comes from the build; its secret half never enters the sources
  e.publicKey = QUILLOR_UPDATE_PUBLIC_KEY;
  e.programmName = "quillor";
  return e;
}

// Hands out the one shared set, built from the defaults on the first call. A change made through
// the reference holds for every later user, including the key that the list is checked with.
UpdateEinstellungen& updateEinstellungen() {
  static UpdateEinstellungen e = standardUpdateEinstellungen();
  return e;
}

void setEigeneVersion(const int32_t* abcd) {
  if (!abcd) {
    eigeneVersion = nullptr;
    return;
  }
  std::memcpy(eigeneVersionWert, abcd, sizeof eigeneVersionWert);
  eigeneVersion = eigeneVersionWert;
}

void setUpdaterContainer(const std::string* container) {
  if (!container) {
    updaterErsatz = nullptr;
    return;
  }
  updaterErsatzWert = *container;
  updaterErsatz = &updaterErsatzWert;
}

int UpdateOberflaeche::wartePid() { return int(::getpid()); }

bool UpdateOberflaeche::starteUpdater(const std::vector<std::string>& argv,
                                      const std::string& ordner) {
  // The process id from wartePid() travels in the environment, apart from the arguments; by
  // default it is the id of this process.
  return plat::spawnProcess(argv, ordner, {"QUILLOR_WARTE_PID=" + std::to_string(wartePid())});
}

// --- the list -----------------------------------------------------------------

bool getNextDatum(int64_t* datum, const std::string& zeile, size_t& pos, char trenner) {
  std::string t;
  if (!getNextString(zeile, pos, trenner, t)) return false;
  int teile[3] = {0, 0, 0};
  size_t i = 0;
  // Reads year, month and day in this order: "2024.3.5" gives 2024, 3 and 5, and leading zeros are
  // accepted. An empty or zero part fails. The bound on v stops the digits before a long or an int
  // could overflow; the digit left over then fails the check for the dot or the end.
  for (int k = 0; k < 3; ++k) {
    size_t anfang = i;
    long v = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9' && v < 100000) v = v * 10 + (t[i++] - '0');
    if (i == anfang || v <= 0) return false;
    teile[k] = int(v);
    if (k < 2) {
      if (i >= t.size() || t[i] != '.' || i + 1 >= t.size()) return false;
      ++i;
    }
  }
  // Anything behind the day makes the date invalid.
  if (i != t.size()) return false;
  std::tm tm{};
  tm.tm_year = teile[0] - 1900;
  tm.tm_mon = teile[1] - 1;
  tm.tm_mday = teile[2];
  // Lets mktime work out whether summer time applies on that day. The result is local midnight,
  // and mktime carries excess values over, so 2024.13.1 becomes 1 January 2025.
  tm.tm_isdst = -1;
  std::time_t w = std::mktime(&tm);
  if (w == std::time_t(-1)) return false;
  *datum = int64_t(w);
  return true;
}

bool parseUpdateZeile(UpdateEintrag* e, const std::string& zeile) {
  if (!e) return false;
  // All reads share pos, so the order of the calls is the column order of the list; swapping two
  // of them would put values into the wrong members.
  size_t pos = 0;
  setzeText(e->cpName, zeile, pos);
  e->a = getNextInt(zeile, pos, ';');
  e->b = getNextInt(zeile, pos, ';');
  e->c = getNextInt(zeile, pos, ';');
  e->d = getNextInt(zeile, pos, ';');
  // The result is not looked at: a bad date leaves datum as it was, and the rest of the line is
  // still read.
  getNextDatum(&e->datum, zeile, pos, ';');
  e->einheit = getNextInt(zeile, pos, ';');
  e->groesse = getNextInt(zeile, pos, ';');
  setzeText(e->cpOrdner, zeile, pos);
  setzeText(e->cpDownload, zeile, pos);
  setzeText(e->cpInfo, zeile, pos);
  setzeText(e->cpLiesMich, zeile, pos);
  setzeText(e->cpHashDownload, zeile, pos);
  setzeText(e->cpHashInfo, zeile, pos);
  setzeText(e->cpHashLiesMich, zeile, pos);
  return true;
}

UpdateEintrag* neuerUpdateEintrag(const std::string& zeile) {
  auto* e = new UpdateEintrag();
  parseUpdateZeile(e, zeile);
  return e;
}

// The list takes ownership of the entry, which is later released by freeUpdateListe.
void addUpdateEintrag(UpdateEintrag* eintrag, UpdateEintrag** liste) {
  if (!eintrag || !liste) return;
  while (*liste) liste = &(*liste)->pNext;
  *liste = eintrag;
}

void freeUpdateListe(UpdateEintrag* liste) {
  while (liste) {
    // The successor is saved first, since the entry is gone after delete. The texts come from
    // malloc and the entry from new, hence the two ways of releasing.
    UpdateEintrag* n = liste->pNext;
    for (char* t :
         {liste->cpName, liste->cpOrdner, liste->cpDownload, liste->cpInfo, liste->cpLiesMich,
          liste->cpHashDownload, liste->cpHashInfo, liste->cpHashLiesMich})
      std::free(t);
    delete liste;
    liste = n;
  }
}

// The match is exact, including case, and the first of several equal names wins. The result still
// belongs to the list and ends with it.
UpdateEintrag* findeUpdateEintrag(const char* name, UpdateEintrag* liste) {
  if (!name) return nullptr;
  for (; liste; liste = liste->pNext)
    if (liste->cpName && std::strcmp(liste->cpName, name) == 0) return liste;
  return nullptr;
}

UpdateEintrag* parseUpdateListe(const std::string& bytes) {
  UpdateEintrag* liste = nullptr;
  UpdateEintrag** ende = &liste;  // appended at the end kept, not by walking the list
  for (const std::string& z : leseZeilen1024(bytes)) {
    if (z.empty() || z[0] == '#') continue;
    addUpdateEintrag(neuerUpdateEintrag(z), ende);
    // ende now points at the empty link behind the new entry, so the next append finds its place
    // at once.
    ende = &(*ende)->pNext;
  }
  return liste;
}

// --- versions -------------------------------------------------------------------

bool getVersionInfo(UpdateEintrag* eigene) {
  if (!eigene) return false;
  static const int32_t gebaut[4] = {QUILLOR_VERSION_MAJOR, QUILLOR_VERSION_MINOR,
                                    QUILLOR_VERSION_PATCH, QUILLOR_VERSION_TWEAK};
  // A version given through setEigeneVersion takes precedence over the compiled one.
  const int32_t* v = eigeneVersion ? eigeneVersion : gebaut;
  eigene->a = v[0], eigene->b = v[1], eigene->c = v[2], eigene->d = v[3];
  return true;
}

// Also fills eigene with the running version, which UpdateSuchen then shows in its messages.
bool isNeuereVersion(const UpdateEintrag* e, UpdateEintrag* eigene) {
  if (!e || !getVersionInfo(eigene)) return true;
  const int32_t neu[4] = {e->a, e->b, e->c, e->d};
  const int32_t alt[4] = {eigene->a, eigene->b, eigene->c, eigene->d};
  for (int i = 0; i < 4; ++i)
    if (neu[i] != alt[i]) return neu[i] > alt[i];
  return false;
}

const char* getEinheit(int32_t einheit) {
  switch (einheit) {
    case 0: return "Byte";
    case 1: return "KB";
    case 2: return "MB";
    case 3: return "GB";
    default: return "???";
  }
}

// --- names ----------------------------------------------------------------------

std::string updateDateiName(const char* name) {
  if (!name) return {};
  std::string n = name;
  // Drops every folder part, also in Windows form: "neu\quillor.zor" becomes "quillor.zor". What
  // remains is a name directly in the program folder.
  size_t p = n.find_last_of("/\\:");
  if (p != std::string::npos) n.erase(0, p + 1);
  if (n.empty() || n == "." || n == ".." || n.size() > 200) return {};
  // Only these ASCII characters pass; a blank or an umlaut makes the whole name invalid instead of
  // being replaced.
  for (char c : n)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
          c == '_' || c == '-'))
      return {};
  // These names belong to the program itself, and a download of the same name would overwrite
  // them. A file newly kept in the program folder needs an entry here.
  const std::string& programm = updateEinstellungen().programmName;
  for (const std::string& eigen :
       {programm, programm + ".exe", std::string("zor_upd.exe"), std::string("_updates.txt"),
        std::string("kavex.log"), std::string("kavex.log.bak"), std::string("QUILLOR.reg"),
        updateEinstellungen().listenName})
    if (n == eigen) return {};
  if (n[0] == '.') return {};  // hidden files and our temporary files
  return n;
}

bool istErlaubtesDokument(const std::string& name) {
  // Only the last extension counts, in any case: "LiesMich.TXT" passes, "info.txt.exe" does not.
  size_t p = name.rfind('.');
  if (p == std::string::npos) return false;
  std::string ext;
  for (size_t i = p; i < name.size(); ++i)
    ext += (name[i] >= 'A' && name[i] <= 'Z') ? char(name[i] - 'A' + 'a') : name[i];
  for (const char* e : {".txt", ".htm", ".html", ".pdf", ".rtf"})
    if (ext == e) return true;
  return false;
}

// --- fetching -------------------------------------------------------------------

UpdateEintrag* getUpdateListe(HttpSitzung* sitzung, const std::string& adresse) {
  std::string lokal = plat::programFolder() + "_updates.txt";
  std::string fehler;
  // a list is a few lines; anything near this size is no list
  if (!HttpDownload(sitzung, adresse, lokal, fehler, plat::kMiB)) {
    plat::deleteFile(lokal);
    return nullptr;
  }
  // Once the bytes are in memory the file is no longer needed, so it goes before any of the later
  // exits. Signature check and parser work on these same bytes.
  std::string bytes;
  bool gelesen = plat::readRegularFile(lokal, plat::kMiB, bytes).ok();
  plat::deleteFile(lokal);
  if (!gelesen) return nullptr;
  std::string signatur;
  // Without a session of the caller's, the standard one serves for the signature.
  plat::HttpSession basis = sitzung ? sitzung->basis : httpStandard();
  if (plat::httpGetMemory(basis, adresse + ".sig", signatur, 1024).result != plat::HttpResult::Ok)
    return nullptr;
  // The signature covers the raw bytes of the whole list, so it is checked before parsing or any
  // conversion. The digests in the entries are worth something only because of this check.
  if (!pruefeSignatur(bytes, signatur, updateEinstellungen().publicKey)) {
    schreibeLog(32, "update list: signature refused");
    return nullptr;
  }
  return parseUpdateListe(bytes);
}

namespace {

// Downloads and checks one document; opens it when it is of an allowed kind
// and its digest matches, else removes it.
void holeDokument(HttpSitzung& s, UpdateOberflaeche& ui, const std::string& adresse,
                  const char* listenName, const char* hash, const char* fehlerText) {
  // A document is optional: a missing name, a refused name or a kind that is not allowed ends
  // quietly, and nothing here stops the update.
  if (!listenName) return;
  std::string name = updateDateiName(listenName);
  if (name.empty() || !istErlaubtesDokument(name)) return;
  std::string pfad = plat::programFolder() + name, fehler;
  // The address uses the name as the list gives it, with any folder in it; the local path uses
  // only the cleaned name.
  if (!HttpDownload(&s, adresse + listenName, pfad, fehler, plat::kLimitDocument)) {
    ui.meldung(fehlerText, "Warnung", UPD_MB_OK | UPD_MB_ICONSTOP);
    return;
  }
  std::string bytes;
  // An entry without a digest is treated like a mismatch: the file is deleted and not opened.
  if (!hash || !plat::readFile(pfad, bytes) || !pruefeSha256(bytes, hash)) {
    plat::deleteFile(pfad);
    return;
  }
  ::chmod(pfad.c_str(), 0644);
  ui.oeffneDokument(pfad);
}

}  // namespace

bool UpdateSuchen(const char* name, UpdateOberflaeche& ui, const std::string& listenName,
                  const std::string& homepage, UpdateInfo* info) {
  const UpdateEinstellungen& einst = updateEinstellungen();
  HttpSitzung sitzung;
  // Must be set before getUpdateListe, the first user of the session; the later downloads share
  // it, so all of them report through ui.
  sitzung.basis.wait = ui.warten();
  sitzung.basis.finished = ui.fertig();
  sitzung.meldeFehler = [&ui](const std::string& t) { ui.downloadFehler(t); };

  UpdateEintrag* liste = getUpdateListe(&sitzung, einst.basisAdresse + listenName);
  if (!liste) {
    ui.meldung(MANUELL, DIALOG_TITEL, UPD_MB_OK);
    return false;
  }
  bool gestartet = false;
  UpdateEintrag eigene;
  UpdateEintrag* e = findeUpdateEintrag(name, liste);
  std::string ordner = plat::programFolder();
  // Declared up here because the goto jumps below may not pass an initialization in the same
  // scope. The blocks further down keep their own variables inside for the same reason.
  std::string adresse, dlName, lokal, bytes;
  // An empty download field is stored as null and so counts as no entry.
  if (!e || !e->cpDownload) {
    ui.meldung(
        "Dieses Programm steht noch nicht in der Update-Liste.\nBitte suchen Sie manuell auf den "
        "Seiten der KAVEX.",
        DIALOG_TITEL, UPD_MB_OK);
    goto ende;
  }
  if (!isNeuereVersion(e, &eigene)) {
    if (e->a == 0 && e->b == 0 && e->c == 0 && e->d == 0)
      ui.meldung(formatiere("Das Produkt kann nicht mehr über den eingebauten Updater behandelt "
                            "werden.\nBitte laden Sie es manuell von der Homepage \"%s\" herunter.",
                            homepage.c_str()),
                 "Automatisches Update nicht mehr möglich", UPD_MB_OK | UPD_MB_ICONWARNING);
    else
      ui.meldung(formatiere("Es steht noch keine neuere Version zum Herunterladen bereit.\nDie "
                            "aktuelle Version ist: %d.%d.%d.%d\n",
                            eigene.a, eigene.b, eigene.c, eigene.d),
                 DIALOG_TITEL, UPD_MB_OK);
    goto ende;
  }
  if (ui.meldung(formatiere("Es existiert eine neuere Programm-Version:\nLokale Version:   "
                            "%d.%d.%d.%d\nAktuelle Version: %d.%d.%d.%d\nGröße: %d %s\n"
                            "Herunterladen und einspielen?",
                            eigene.a, eigene.b, eigene.c, eigene.d, e->a, e->b, e->c, e->d,
                            e->groesse, getEinheit(e->einheit)),
                 DIALOG_TITEL, UPD_MB_YESNO | UPD_MB_ICONQUESTION) != UPD_IDYES)
    goto ende;

  adresse = einst.basisAdresse + (e->cpOrdner ? e->cpOrdner : "");
  // Checked before the download, since this name decides which local file is deleted and written
  // next.
  dlName = updateDateiName(e->cpDownload);
  if (dlName.empty()) {
    ui.meldung(NICHT_VERIFIZIERT, "Fehler beim Update", UPD_MB_OK | UPD_MB_ICONSTOP);
    goto ende;
  }
  lokal = ordner + dlName;
  // An old copy has to go first; if it cannot be deleted, the update ends here instead of working
  // with a leftover file.
  if (plat::isFile(lokal) && !plat::deleteFile(lokal)) {
    ui.meldung("Die Update-Datei existiert bereits lokal (schreibgeschützt).\n",
               "Fehler beim Update", UPD_MB_OK | UPD_MB_ICONSTOP);
    goto ende;
  }
  {
    std::string fehler;
    if (!HttpDownload(&sitzung, adresse + e->cpDownload, lokal, fehler, plat::kLimitContainer)) {
      plat::deleteFile(lokal);
      ui.meldung(formatiere("Die Datei konnte nicht herunter geladen werden.\nErrorcode: %s",
                            fehler.c_str()),
                 "Fehler beim Herunterladen", UPD_MB_OK | UPD_MB_ICONSTOP);
      goto ende;
    }
  }
  // the container is checked before anything of it is unpacked or written
  {
    // The digest is taken from the bytes in memory, and ZorEntpacken later gets the same ones. The
    // file is deleted whatever the outcome, and a missing digest counts as a failure.
    bool gelesen = plat::readFile(lokal, bytes);
    plat::deleteFile(lokal);
    if (!gelesen || !e->cpHashDownload || !pruefeSha256(bytes, e->cpHashDownload)) {
      ui.meldung(NICHT_VERIFIZIERT, "Fehler beim Update", UPD_MB_OK | UPD_MB_ICONSTOP);
      goto ende;
    }
  }
  // Filled from here on only, once the digest has matched, while the paths follow further down. A
  // later step can still fail, so the return value and not info tells whether the updater started.
  if (info) {
    info->a = e->a, info->b = e->b, info->c = e->c, info->d = e->d;
    info->einheit = e->einheit;
    info->groesse = e->groesse;
    info->datum = e->datum;
  }
  // Both documents are fetched before the new program is written, and their failure does not end
  // the update.
  holeDokument(sitzung, ui, adresse, e->cpInfo, e->cpHashInfo,
               "Fehler beim Herunterladen der Info-Datei.");
  holeDokument(sitzung, ui, adresse, e->cpLiesMich, e->cpHashLiesMich,
               "Fehler beim Herunterladen der LiesMich-Datei.");
  {
    std::string alt = ordner + einst.programmName;
    std::string neu = formatiere("%s%s_%d_%d_%d_%d", ordner.c_str(), ohneEndung(dlName).c_str(),
                                 e->a, e->b, e->c, e->d);
    if (!getVersionInfo(&eigene)) goto ende;
    std::string backup =
        formatiere("%s%s_%d_%d_%d_%d.bak", ordner.c_str(), ohneEndung(einst.programmName).c_str(),
                   eigene.a, eigene.b, eigene.c, eigene.d);
    if (info) {
      std::snprintf(info->cpNeu, sizeof info->cpNeu, "%s", neu.c_str());
      std::snprintf(info->cpAlt, sizeof info->cpAlt, "%s", alt.c_str());
      std::snprintf(info->cpBackup, sizeof info->cpBackup, "%s", backup.c_str());
    }
    uint8_t* daten = nullptr;
    uint32_t n = 0;
    if (!ZorEntpacken(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &daten, &n))
      goto ende;
    bool geschrieben = schreibeAusfuehrbar(neu, daten, n);
    // The unpacked buffer belongs to this function and is released before the result of writing is
    // judged, so the jump to the end leaks nothing.
    std::free(daten);
    if (!geschrieben) goto ende;

    std::string updater;
    // The replacement comes first; without it and without the resource, updater stays empty and
    // goes to ZorEntpacken like that.
    if (updaterErsatz) {
      updater = *updaterErsatz;
    } else if (const Ressource* r = findeRessource("ZOR", 174)) {
      updater.assign(reinterpret_cast<const char*>(r->daten), r->groesse);
    }
    daten = nullptr;
    if (!ZorEntpacken(reinterpret_cast<const uint8_t*>(updater.data()), updater.size(), &daten, &n))
      goto ende;
    std::string updaterPfad = ordner + "zor_upd.exe";
    plat::deleteFile(updaterPfad);
    geschrieben = schreibeAusfuehrbar(updaterPfad, daten, n);
    std::free(daten);
    if (!geschrieben) goto ende;

    // The order and the leading "-" are what the updater is handed: its argument word, then the
    // running program, the new file and the backup path.
    std::vector<std::string> argv = {updaterPfad, "-" + einst.updaterArgument, "-" + alt, "-" + neu,
                                     "-" + backup};
    if (ui.starteUpdater(argv, plat::currentFolder())) {
      ui.zwischenablage(
          formatiere("Die neue Version (%d.%d.%d.%d) wurde eingespielt.", e->a, e->b, e->c, e->d));
      gestartet = true;
    } else {
      ui.meldung("Fehler beim Starten des Updaters...", "Quillor", UPD_MB_OK | UPD_MB_ICONSTOP);
    }
  }
ende:
  // Every exit taken after the list was loaded passes here. e and its texts point into the list,
  // so it cannot be freed any earlier.
  freeUpdateListe(liste);
  return gestartet;
}
