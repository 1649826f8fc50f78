/*
 * Writes the overview settings as Key="value" lines, reads them back, and completes the target's
 * file name. Reading collects into a temporary set and gives it to the caller only when the
 * version line and all five keys were found. The returned code shows which of them were missing.
 */
#include "exchange/UebersichtDaten.h"

#include <array>

#include "platform/TextFile.h"

namespace uebersicht {

std::string einstellungenText(const UebersichtDaten& d) {
  // Every key is written even when its value is empty, because leseEinstellungen accepts only a
  // complete set.
  std::string t = "@V1.0\n\n";
  t += "# Vorlage-Datei\nVorlage=\"" + d.Vorlage + "\"\n\n";
  t += "# Zieldatei\nZiel=\"" + d.Ziel + "\"\n\n";
  t += "# Listentitel\nTitel=\"" + d.Titel + "\"\n\n";
  t += "# Listen-Überschrift\nUeberschrift=\"" + d.Ueberschrift + "\"\n\n";
  t += "# Hintergrundbild\nHintergrund=\"" + d.Hintergrund + "\"\n\n";
  return t;
}

bool leseWert(const std::string& zeile, const std::string& key, std::string& wert) {
  size_t p = zeile.find(key);
  if (p == std::string::npos) return false;
  std::string rest = zeile.substr(p + key.size());
  size_t lf = rest.find('\n');
  if (lf != std::string::npos) rest.erase(lf);
  // Only one quote goes at each end, so a value with quotes of its own survives: Titel=""A"" gives
  // "A" with its quotes.
  if (!rest.empty() && rest[0] == '"') rest.erase(0, 1);
  if (!rest.empty() && rest.back() == '"') rest.pop_back();
  wert = rest;
  return true;
}

int leseEinstellungen(const std::string& text, UebersichtDaten& d) {
  UebersichtDaten neu;
  // The order fixes the bits of the code: entry i sets 2 << i, from 2 for Vorlage to 32 for
  // Hintergrund.
  const std::array<std::pair<const char*, std::string*>, 5> felder = {{
      {"Vorlage=", &neu.Vorlage},
      {"Ziel=", &neu.Ziel},
      {"Titel=", &neu.Titel},
      {"Ueberschrift=", &neu.Ueberschrift},
      {"Hintergrund=", &neu.Hintergrund},
  }};
  int code = 0;
  size_t start = 0;
  while (start < text.size()) {
    // A piece as a buffer of 1024 characters holds it.
    size_t ende = plat::pieceEnd(text, start);
    std::string zeile = text.substr(start, ende - start);
    start = ende;
    if (zeile[0] == '#') continue;
    if (zeile.find("@V") != std::string::npos) {
      code |= 1;
      continue;
    }
    for (size_t i = 0; i < felder.size(); ++i) {
      if (zeile.find(felder[i].first) == std::string::npos) continue;
      code |= 2 << i;
      leseWert(zeile, felder[i].first, *felder[i].second);
      break;
    }
  }
  // 1 + 2 + 4 + 8 + 16 + 32 = 63. A repeated key sets its bit again without changing the sum, and
  // its last value counts.
  d = code == 63 ? neu : UebersichtDaten();
  return code;
}

std::string mitHtmlEndung(const std::string& ziel) {
  // "Liste.HTML" comes back unchanged, "Liste.htm" becomes "Liste.htm.html", and an empty target
  // becomes ".html".
  if (ziel.size() >= 5) {
    std::string ende = ziel.substr(ziel.size() - 5);
    for (char& c : ende)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    if (ende == ".html") return ziel;
  }
  return ziel + ".html";
}

}  // namespace uebersicht
