/*
 * Gives the fuzz targets a temporary program folder and one application object working in it.
 * ordner() makes the folder at its first call and points the program-wide paths there; app() calls
 * it before building the object. LLVMFuzzerInitialize is called by libFuzzer before the first
 * input and, when asked for seeds, writes them and ends the program.
 */
#include "fuzz/FuzzHilfe.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/CApplikation.h"
#include "app/Log.h"
#include "db/datenbank/Datenbank.h"
#include "platform/InstanceLock.h"
#include "platform/Paths.h"
#include "platform/Registry.h"

// The fuzz build compiles Windows-1252 copies of the sources: a literal holds
// the bytes the gcc builds give it.
static_assert(sizeof("ä") == 2 && "ä"[0] == '\xE4' && "€"[0] == '\x80' && 'ß' == '\xDF');

namespace fuzzhilfe {

namespace {
// The string is built before ordner() registers entferne, so at exit it is destroyed only after
// entferne has used it.
std::string& ordnerText() {
  static std::string o;
  return o;
}

void entferne() {
  if (ordnerText().empty()) return;
  // With an error code a failed removal throws nothing, which would end the program during exit.
  std::error_code ec;
  std::filesystem::remove_all(ordnerText(), ec);
}
}  // namespace

const std::string& ordner() {
  if (ordnerText().empty()) {
    std::string muster = (std::filesystem::temp_directory_path() / "quillorfuzz_XXXXXX").string();
    // mkdtemp replaces the six X in place, so muster holds the real folder name afterwards.
    if (!::mkdtemp(muster.data())) std::abort();
    ordnerText() = muster + "/";
    std::atexit(entferne);
    plat::setProgramFolder(ordnerText());
    plat::Registry::setFile(ordnerText() + "QUILLOR.reg");
    plat::InstanceLock::setFolder(ordnerText());
    logDatei = ordnerText() + "kavex.log";
    logBakDatei = ordnerText() + "kavex.bak";
    meldungenPfad = ordnerText() + "Meldungen/";
    meldungsDatei = "meldung.log";
    logMaske = 0;
  }
  return ordnerText();
}

CApplikation& app() {
  static std::unique_ptr<CApplikation> a;
  if (!a) {
    // Must come before the constructor, so that settings and logs already point into the temporary
    // folder. It also registers entferne before the reset below; exit handlers run in reverse
    // order, so the application is freed while its folder still exists.
    const std::string& o = ordner();
    a = std::make_unique<CApplikation>();
    a->setDatenPfad(o + "Daten/");
    a->setCoverPfad(o + "Cover/");
    a->setKommentarPfad(o + "Kommentar/");
    a->setInhaltPfad(o + "Inhalt/");
    a->setRestePfad(o + "Reste/");
    a->setMeldungenPfad(o + "Meldungen/");
    a->setVorlagenPfad(o + "Vorlagen/");
    a->setTagsPfad(o + "Tags/");
    a->setBackupsPfad(o + "Backups/");
    a->setUpdatesPfad(o + "Updates/");
    a->setOclPfad(o + "Ocl/");
    for (const char* f : {"Daten/", "Cover/", "Kommentar/", "Inhalt/", "Reste/", "Meldungen/",
                          "Vorlagen/", "Tags/", "Backups/", "Updates/", "Ocl/"})
      plat::makeFolder(o + f);
    // The table engine's data folder and pattern comparison are the application's.
    verbindeTabellenMitApp();
    // The current folder stays: libFuzzer reads its corpus by relative paths.
    // Freed before the static objects of the program go.
    std::atexit([] { a.reset(); });
  }
  return *a;
}

void schreibe(const std::string& pfad, const std::string& bytes) {
  FILE* f = std::fopen(pfad.c_str(), "wb");
  if (!f) std::abort();
  // A failed write stops the run, since a target would otherwise go on with an incomplete file.
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) std::abort();
  std::fclose(f);
}

std::string leseDatei(const std::string& pfad) {
  std::string bytes;
  plat::readFile(pfad, bytes);
  return bytes;
}

// The path must end with a slash, as the names are appended directly. unlink does not remove
// folders, so subfolders stay; a folder that cannot be opened is passed over.
void leere(const std::string& pfad) {
  DIR* d = ::opendir(pfad.c_str());
  if (!d) return;
  while (dirent* e = ::readdir(d)) {
    std::string n = e->d_name;
    if (n == "." || n == "..") continue;
    ::unlink((pfad + n).c_str());
  }
  ::closedir(d);
}

}  // namespace fuzzhilfe

// A target without seeds of its own needs not define them.
__attribute__((weak)) std::vector<std::string> fuzzSaat() { return {}; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  for (int i = 1; i < *argc; ++i) {
    std::string a = (*argv)[i];
    // Only arguments that begin with "--saat=" are handled; the others are left to libFuzzer. The
    // folder name starts after these 7 characters.
    if (a.rfind("--saat=", 0) != 0) continue;
    std::string ziel = plat::addSlash(a.substr(7));
    std::error_code ec;
    std::filesystem::create_directories(ziel, ec);
    int n = 0;
    for (const std::string& s : fuzzSaat()) {
      char name[32];
      // The seeds are numbered in the order of fuzzSaat(): "saat_000", "saat_001" and so on.
      std::snprintf(name, sizeof name, "saat_%03d", n++);
      fuzzhilfe::schreibe(ziel + name, s);
    }
    // Ends before any fuzzing starts; exit still runs the registered handlers.
    std::exit(0);
  }
  return 0;
}
