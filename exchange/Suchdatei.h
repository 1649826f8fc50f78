// The saved search: a text file (Windows-1252, CR LF) with the version line
// "@V1.1", a comment line of the column names and one line per criterion
// "kind TAB code TAB operator TAB link TAB data TAB".
#pragma once
#include <string>

#include "db/datenbank/SuchKriterium.h"

namespace suchdatei {

inline constexpr const char* VERSION = "V1.1";

// The file's bytes for a chain, as text mode writes them.
std::string schreibe(const SuchKriterium* kette);
// Writes the file (temporary file and rename); false when it could not be.
bool speichere(const std::string& pfad, const SuchKriterium* kette);

// What reading gave: the chain in file order (the caller frees it with
// suchkriterien::freiKette) or, after a wrong version line, no chain and
// the version found (from the "V" to the end of the line with its line feed).
struct Ergebnis {
  SuchKriterium* kette = nullptr;
  bool versionsFehler = false;
  std::string gefunden;
  // a file that could not be read (missing, not a regular file, too large):
  // the message naming the file and the cause
  std::string fehler;
};
// The bytes of a file as stored.
Ergebnis lies(const std::string& bytes);
// A file that cannot be read gives an empty chain and its message.
Ergebnis lade(const std::string& pfad);

// The message of a wrong version and its caption.
std::string versionsMeldung(const std::string& gefunden);
inline constexpr const char* VERSIONS_TITEL = "Versionsfehler";

}  // namespace suchdatei
