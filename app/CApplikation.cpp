// Application object: start-up, command line, exit and small services.
#include "app/CApplikation.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "Version.h"
#include "app/Verschluesselt.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/Registry.h"

// Takes the program from launch to a running window: InitInstance takes the single-instance lock,
// lets the toolkit initialise through virtual hooks, then sets up the log and applies the
// command-line options. The command line must be handed over through setKommandozeile before that,
// or no option is found. The split options stay in one vector, where sucheOption finds an index
// and getOption returns the text for it. The constructor publishes the object through a file-local
// pointer that dieApp returns.
const char* const INSTANZ_NAME = "Quillor-{6F1D2C84-93B5-4E0A-A7C2-5B9E31D0F4A8}";

namespace {
CApplikation* aktuelleApp = nullptr;

// The four option names, the two leftover files and the web-import address.
constexpr Verschluesselt OPT_IDS("ids");
constexpr Verschluesselt OPT_RESET("resetpos");
constexpr Verschluesselt OPT_MASKE("maske");
constexpr Verschluesselt OPT_LOGDATEI("logdatei");
constexpr Verschluesselt RESTE_DATEI1("zor_upd.exe");
constexpr Verschluesselt RESTE_DATEI2("zor_upd.tmp");
constexpr Verschluesselt IMPORT_URL("http://import.tolvik.example/quillor/");

unsigned char kleinAscii(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }

// Strips spaces only, not tabs. A text without any other character returns early, because substr
// would throw for a start of npos.
std::string trimmeLeer(const std::string& s) {
  size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  size_t b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}
}  // namespace

CApplikation* dieApp() { return aktuelleApp; }

CApplikation::CApplikation() {
  logMaske = 0;
  aktuelleApp = this;
}

CApplikation::~CApplikation() {
  // The box list is freed by the database layer's owner of it (FreeBoxListe).
  mutex.release();
  // Clears the pointer only if it still names this object, since a later application object may
  // have replaced it.
  if (aktuelleApp == this) aktuelleApp = nullptr;
}

std::string CApplikation::getProgrammPfad() const { return plat::programFolder(); }

void CApplikation::beendeProzess(int code) { std::exit(code); }

bool CApplikation::startVorRahmenwerk() {
  leseDword("SplashTime", splashZeit);
  schreibeString("BinaryPath", getProgrammPfad());
  std::string url;
  // The built-in address is stored only when none can be read, so an address already set survives
  // the start.
  if (!getImportUrl(url)) setImportUrl(IMPORT_URL.klartext());
  return mutex.acquire(INSTANZ_NAME);
}

void CApplikation::startNachRahmenwerk() {
  ladeIcons();
  // The default log is set before the options are applied, so that a "logdatei" option can replace
  // it.
  setLogDatei(getProgrammPfad() + "kavex.log");
  plat::deleteFile(getProgrammPfad() + RESTE_DATEI1.klartext());
  plat::deleteFile(getProgrammPfad() + RESTE_DATEI2.klartext());
  optionen = splitteKommandozeile(kommandozeile);
  wendeOptionenAn();
  // an unreadable settings file is named once; the run goes on with defaults
  std::string problem = plat::Registry::problem();
  if (!problem.empty()) zeigeStartMeldung(problem);
  if (splashZeit > 0) zeigeSplash(splashZeit);
}

BOOL CApplikation::InitInstance() {
  if (!startVorRahmenwerk()) {
    beendeProzess(0);
    // Reached only when an override of beendeProzess returns; the framework then hears that the
    // start failed.
    return FALSE;
  }
  rahmenwerkInit();
  startNachRahmenwerk();
  return TRUE;
}

int CApplikation::ExitInstance() { return 0; }

// Skips argv[0] and quotes each argument that does not start with '-'. The arguments -logdatei and
// lauf.log become: -logdatei "lauf.log", and wendeOptionenAn relies on these quotes to find the
// path.
std::string CApplikation::kommandozeileAus(int argc, char** argv) {
  std::string text;
  for (int i = 1; i < argc; ++i) {
    if (!text.empty()) text += ' ';
    std::string arg = argv[i] ? argv[i] : "";
    if (!arg.empty() && arg[0] == '-')
      text += arg;
    else
      text += "\"" + arg + "\"";
  }
  return text;
}

std::vector<std::string> CApplikation::splitteKommandozeile(std::string text) {
  std::vector<std::string> liste;
  // Cuts from the end, so the list is in reverse order: "-ids -maske5" gives "maske5", then "ids".
  // Erasing from the dash onwards shortens the text each round and ends the loop; text before the
  // first dash is dropped.
  for (size_t pos = text.rfind('-'); pos != std::string::npos; pos = text.rfind('-')) {
    liste.push_back(trimmeLeer(text.substr(pos + 1)));
    text.erase(pos);
  }
  return liste;
}

// Matches the start of an option, ignoring ASCII case, so "maske" finds "Maske5". As the list is
// reversed, the option given last wins: "-maske1 -maske4" finds "maske4". Returns -1 when nothing
// matches.
int CApplikation::sucheOption(const std::string& name) const {
  for (size_t i = 0; i < optionen.size(); ++i) {
    const std::string& o = optionen[i];
    if (o.size() < name.size()) continue;
    bool gleich = true;
    for (size_t k = 0; k < name.size() && gleich; ++k)
      gleich = kleinAscii(static_cast<unsigned char>(o[k])) ==
               kleinAscii(static_cast<unsigned char>(name[k]));
    if (gleich) return static_cast<int>(i);
  }
  return -1;
}

std::string CApplikation::getOption(int index) const {
  // Also takes the -1 of sucheOption and answers with an empty text.
  if (index < 0 || static_cast<size_t>(index) >= optionen.size()) return {};
  return optionen[static_cast<size_t>(index)];
}

void CApplikation::wendeOptionenAn() {
  if (sucheOption(OPT_IDS.klartext()) >= 0) zeigeIds = 1;
  if (sucheOption(OPT_RESET.klartext()) >= 0) {
    loescheFensterPosition();
    setMeldungenPfad(getProgrammPfad() + "Meldungen/");
    erzeugeVerzeichnis(getMeldungenPfad());
    setMeldungsDatei("reset_wp.log");
    plat::LocalTime t = plat::now();
    schreibeMeldung("<%.2d.%.2d.%.4d %.2d:%.2d:%.2d> Die Positionen des Hauptfensters wurden auf "
                    "Wunsch gelöscht.",
                    t.day, t.month, t.year, t.hour, t.minute, t.second);
  }
  std::string maske = OPT_MASKE.klartext();
  // The match guarantees that the option is at least as long as the name, so the pointer stays
  // inside the text: "maske5" leaves "5". Without digits atoi gives 0.
  if (int i = sucheOption(maske); i >= 0) logMaske = std::atoi(getOption(i).c_str() + maske.size());
  if (int i = sucheOption(OPT_LOGDATEI.klartext()); i >= 0) {
    std::string o = getOption(i);
    size_t last = o.rfind('"');
    // The path stands between the last two quotes. Requiring last > 0 keeps last - 1 from wrapping
    // round; with fewer than two quotes the log file stays as it was.
    if (last != std::string::npos && last > 0) {
      size_t prev = o.rfind('"', last - 1);
      if (prev != std::string::npos) setLogDatei(o.substr(prev + 1, last - prev - 1));
    }
  }
}

BOOL CApplikation::getVersion(uint32_t& least, uint32_t& most) const {
  // Two 16-bit halves per word: version 3.2 gives 0x00030002. A minor number above 65535 would
  // spill into the major half; getVersionInfo splits the words the same way.
  most = (uint32_t(QUILLOR_VERSION_MAJOR) << 16) | uint32_t(QUILLOR_VERSION_MINOR);
  least = (uint32_t(QUILLOR_VERSION_PATCH) << 16) | uint32_t(QUILLOR_VERSION_TWEAK);
  return TRUE;
}

BOOL CApplikation::getVersionInfo(std::string& fileVersion, std::string& productVersion,
                                  std::string& comments, std::string& legal) const {
  uint32_t ls, ms;
  if (!getVersion(ls, ms)) return FALSE;
  fileVersion = formatiere("%d.%d.%d.%d", int(ms >> 16), int(ms & 0xFFFF), int(ls >> 16),
                           int(ls & 0xFFFF));
  productVersion = fileVersion;
  comments = QUILLOR_COMMENTS;
  legal = QUILLOR_COPYRIGHT;
  return TRUE;
}

BOOL CApplikation::istGedenktag() const {
  plat::LocalTime t = plat::now();
  // True on 1 July from 11:00:00 to 12:59:59 local time.
  return t.day == 1 && t.month == 7 && (t.hour == 11 || t.hour == 12);
}

// --- trace log -------------------------------------------------------------

void CApplikation::setLogDatei(std::string pfad) {
  plat::PathParts teile = plat::splitPath(pfad);
  std::string ordner = teile.folder;
  addBackslash(ordner);
  if (!plat::isFolder(ordner)) {
    int r = erzeugeVerzeichnis(ordner);
    // 17 is erzeugeVerzeichnis's answer for a folder that already exists, so only other errors
    // move the log to the program folder.
    if (r != 0 && r != 17) ordner = getProgrammPfad();
  }
  std::string basis = ordner + teile.name;
  // The log and its backup share folder and base name: "lauf" gives "lauf.log" and "lauf.bak".
  logDatei = basis + (teile.ext.empty() ? std::string(".log") : teile.ext);
  logBakDatei = basis + ".bak";
}

std::string CApplikation::getZeit(char trenner) const {
  plat::LocalTime t = plat::now();
  if (trenner != 0)
    return formatiere("%02d%c%02d%c%02d", t.hour, trenner, t.minute, trenner, t.second);
  return formatiere("%02d%02d%02d", t.hour, t.minute, t.second);
}

// Each case must keep the four-digit field of both formats at the year's place. For 9 March 2024,
// order 5 with '-' gives "2024-03-09", and with a separator of 0 "20240309". Unlisted orders fall
// back to day, month, year.
std::string CApplikation::getDatum(int reihenfolge, char trenner) const {
  plat::LocalTime t = plat::now();
  int a, b, c;
  const char* mit;
  const char* ohne;
  switch (reihenfolge) {
    case 1: a = t.day, b = t.year, c = t.month, mit = "%02d%c%04d%c%02d", ohne = "%02d%04d%02d"; break;
    case 2: a = t.month, b = t.year, c = t.day, mit = "%02d%c%04d%c%02d", ohne = "%02d%04d%02d"; break;
    case 3: a = t.month, b = t.day, c = t.year, mit = "%02d%c%02d%c%04d", ohne = "%02d%02d%04d"; break;
    case 4: a = t.year, b = t.day, c = t.month, mit = "%04d%c%02d%c%02d", ohne = "%04d%02d%02d"; break;
    case 5: a = t.year, b = t.month, c = t.day, mit = "%04d%c%02d%c%02d", ohne = "%04d%02d%02d"; break;
    default: a = t.day, b = t.month, c = t.year, mit = "%02d%c%02d%c%04d", ohne = "%02d%02d%04d"; break;
  }
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  if (trenner != 0) return formatiere(mit, a, trenner, b, trenner, c);
  return formatiere(ohne, a, b, c);
#pragma GCC diagnostic pop
}

// --- folders -----------------------------------------------------------------

void CApplikation::addBackslash(std::string& pfad) {
  // An empty path stays empty, as a lone '/' would turn it into the root folder.
  if (!pfad.empty() && pfad.back() != '/') pfad += '/';
}

// Returns 0 when the folder was made, 17 when it already exists, 2 for an empty path, otherwise
// the error of makeFolder.
int CApplikation::erzeugeVerzeichnis(std::string pfad) {
  if (pfad.empty()) return 2;
  plat::PathParts teile = plat::splitPath(pfad);
  std::string ordner = teile.folder;
  // A last part with an extension counts as a file name, and only the folder before it is made.
  if (teile.ext.empty()) ordner += teile.name;
  addBackslash(ordner);
  if (ordner.empty()) return 2;
  if (plat::isFolder(ordner)) return 17;
  int r = plat::makeFolder(ordner);
  if (r == 0 || r == 17) return r;
  // Only a missing parent is worth building part by part; other errors go straight back.
  if (r != ENOENT) return r;
  // Build the missing parts one after the other, relative to the path as given.
  for (size_t i = 1; i < ordner.size(); ++i) {
    if (ordner[i] != '/') continue;
    // The closing '/' makes the last round create the full folder: "a/b/c/" makes "a", "a/b" and
    // "a/b/c". Parts that exist already are passed over.
    int k = plat::makeFolder(ordner.substr(0, i));
    if (k != 0 && k != 17) return k;
  }
  return 0;
}

// --- scrambled texts -----------------------------------------------------------

void entschluesselnText(char* text) {
  // Works in place and stops at the first zero byte, so the scrambled text must not contain one
  // before its end. The position goes into each character's conversion, so a text has to be
  // converted from its beginning.
  for (size_t i = 0; text[i] != 0; ++i) text[i] = verschluesselZeichen(text[i], i);
}

void CApplikation::entschluesseln(char* text) { entschluesselnText(text); }

void CApplikation::entschluesseln(std::string& text) {
  // Runs over the stored length, so zero bytes inside the text are converted too.
  for (size_t i = 0; i < text.size(); ++i) text[i] = verschluesselZeichen(text[i], i);
}
