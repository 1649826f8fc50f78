/*
 * Cleans and splits typed person names and reads the instance number. The functions keep no state;
 * trenneName counts every blank, so names should be normalised first.
 */
#include "ui_kern/Namen.h"

#include "app/CApplikation.h"

namespace namen {

std::string normalisiereName(const std::string& name) {
  std::string s = name;
  CApplikation::trimme(s);
  std::string neu;
  neu.reserve(s.size());
  for (char c : s) {
    // Merges blanks only; tabs inside the name stay.
    if (c == ' ' && !neu.empty() && neu.back() == ' ') continue;
    neu += c;
  }
  return neu;
}

void trenneName(const std::string& name, int n, std::string& vorname, std::string& nachname) {
  if (n < 0 || name.empty()) return;
  if (n == 0) {
    vorname.clear();
    nachname = name;
    return;
  }
  size_t pos = std::string::npos;
  int gefunden = 0;
  // "Anna Maria Berg" with n = 2 splits into "Anna Maria" and "Berg".
  for (size_t i = 0; i < name.size(); ++i)
    if (name[i] == ' ' && ++gefunden == n) {
      pos = i;
      break;
    }
  if (pos == std::string::npos) {
    vorname = name;
    nachname.clear();
    return;
  }
  vorname = name.substr(0, pos);
  nachname = name.substr(pos + 1);
}

int zaehleLeerzeichen(const std::string& name) {
  int n = 0;
  for (char c : name)
    if (c == ' ') ++n;
  return n;
}

int32_t leseInstanz(const std::string& text) {
  std::string s = text;
  CApplikation::trimme(s);
  if (s.empty()) return 1;
  int64_t wert = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return -1;
    wert = wert * 10 + (c - '0');
    // Checked after every digit, so long input stops before wert can overflow.
    if (wert > INSTANZ_MAX) return -1;
  }
  return wert < 1 ? 1 : static_cast<int32_t>(wert);
}

}  // namespace namen
