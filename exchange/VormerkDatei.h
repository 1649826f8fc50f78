// The watch-list exchange file (".vml"): a text file in text mode, version
// line "@V1.1", comment lines beginning with "#", one line "N=<name>" per
// list followed by one line "<kind>\t<box EAN>\t<title>" per entry. Objects
// are named by these texts alone, so the file moves between collections.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class Datenbank;

namespace vormerkdatei {

constexpr const char* VERSION = "V1.1";
constexpr const char* ENDUNG = "vml";
constexpr const char* FEHLER_LOG = "vormerklisten_import_error.log";

// The proposed file name: after the one list's name made a plain file name,
// else "Vormerklisten.vml".
std::string vorschlag(const std::vector<std::string>& namen);

// The file's text (LF line ends) for the lists (id, name) in this order;
// lists of an id below 1 are left out, entries whose object does not load
// too.
std::string text(Datenbank& db, const std::vector<std::pair<int32_t, std::string>>& listen);
// Writes that text in text mode; false when the file cannot be written.
bool schreibe(Datenbank& db, const std::string& pfad,
              const std::vector<std::pair<int32_t, std::string>>& listen);

struct ImportErgebnis {
  bool geoeffnet = false;       // the file could be read
  int lesefehler = 0;           // else the error number (see plat::readRegular)
  bool listeErzeugt = false;    // at least one list was made
  bool fehler = false;          // an entry was not found (logged)
  bool versionsFehler = false;  // reading stopped at a wrong version line
  std::string version;          // the version text found (with its line end)
};

// Reads the file into new lists; a file larger than plat::kLimitList or
// other than a regular file is not read (lesefehler says why). An entry whose object is not found is
// logged to FEHLER_LOG in meldungsOrdner (created when missing; the message
// file stays set to it). What was read before a wrong version line stays.
ImportErgebnis importiere(Datenbank& db, const std::string& pfad,
                          const std::string& meldungsOrdner);
// The same over the file's text (LF line ends, as read in text mode).
ImportErgebnis importiereText(Datenbank& db, const std::string& text,
                              const std::string& meldungsOrdner);

// The messages of an import, as the dialog shows them.
std::string versionsMeldung(const std::string& gefunden);
std::string fehlerMeldung();

}  // namespace vormerkdatei
