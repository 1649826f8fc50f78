// The settings of an HTML overview and their file (".ini", text mode):
// "@V1.0", comment lines and one Key="value" line per field.
#pragma once
#include <string>

// Each member empty when not given.
struct UebersichtDaten {
  std::string Vorlage;       // file name of the template in the templates folder
  std::string Ziel;          // path of the page
  std::string Titel;         // for LISTENTITEL
  std::string Hintergrund;   // full path of the background picture
  std::string Ueberschrift;  // for LISTENUEBERSCHRIFT
};

namespace uebersicht {

// The settings file's text with LF line ends, each value as typed.
std::string einstellungenText(const UebersichtDaten& d);
// Reads the settings text (LF line ends); the result is the code of the keys
// found (1 version, 2 template, 4 target, 8 title, 16 heading, 32 background).
// Only with all six (63) are the values taken into d; otherwise d is cleared.
int leseEinstellungen(const std::string& text, UebersichtDaten& d);
// The value of key in the line: the text behind the key up to the line feed,
// without one quote right behind the key and one quote at the end.
bool leseWert(const std::string& zeile, const std::string& key, std::string& wert);
// The target with ".html" unless its extension already is .html (any case).
std::string mitHtmlEndung(const std::string& ziel);

}  // namespace uebersicht
