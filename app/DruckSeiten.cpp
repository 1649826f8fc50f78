/*
 * Breaks a text into lines by measured width and groups them into pages. Lines and pages hold
 * offsets into the text instead of copies, so the text must stay unchanged while they are used.
 * teileDruckSeiten calls brecheDruckZeilen, which measures with druckBreite and turns to
 * passendesEnde when no word end fits.
 */
#include "app/DruckSeiten.h"

#include <algorithm>

namespace {
bool istBlank(char c) { return c == ' ' || c == '\t'; }

// The greatest e in (von, bis] for which the text from beginn fits; at least von + 1.
size_t passendesEnde(const std::string& text, size_t beginn, size_t von, size_t bis, int breite,
                     int tabBreite, const TextBreite& messen) {
  // Needs von < bis. The first character is accepted unmeasured, so that even one wider than the
  // page moves the layout forward.
  size_t lo = von + 1, hi = bis;
  while (lo < hi) {
    // Rounds up: with lo = 4 and hi = 5 it tries 5. Rounding down would try 4 again and never
    // finish when it fits.
    size_t mitte = lo + (hi - lo + 1) / 2;
    if (druckBreite(text, beginn, mitte, tabBreite, messen) <= breite)
      lo = mitte;
    else
      hi = mitte - 1;
  }
  return lo;
}
}  // namespace

int druckBreite(const std::string& text, size_t beginn, size_t ende, int tabBreite,
                const TextBreite& messen) {
  int x = 0;
  size_t stueck = beginn;
  // Runs up to ende itself to measure the last piece; i == ende is tested before the character is
  // read.
  for (size_t i = beginn; i <= ende; ++i) {
    if (i == ende || text[i] == '\t') {
      if (i > stueck) x += messen(text.data() + stueck, i - stueck);
      if (i == ende) break;
      // A tab moves to the next stop even from a stop: with tabBreite 8, 5 becomes 8 and 8 becomes
      // 16. With tabBreite 0 it takes no room.
      x = tabBreite > 0 ? (x / tabBreite + 1) * tabBreite : x;
      stueck = i + 1;
    }
  }
  return x;
}

std::vector<DruckZeile> brecheDruckZeilen(const std::string& text, int breite, int tabBreite,
                                          const TextBreite& messen) {
  std::vector<DruckZeile> zeilen;
  size_t pos = 0;
  const size_t n = text.size();
  while (pos < n) {
    // One hard line [pos, zeilenEnde) and the start of the next.
    size_t zeilenEnde = text.find_first_of("\r\n", pos);
    size_t naechste;
    if (zeilenEnde == std::string::npos) {
      zeilenEnde = naechste = n;
    } else {
      naechste = zeilenEnde + 1;
      if (text[zeilenEnde] == '\r' && naechste < n && text[naechste] == '\n') ++naechste;
    }
    size_t beginn = pos;
    // Runs at least once, so an empty hard line still gives a printed line.
    do {
      size_t ende;
      if (druckBreite(text, beginn, zeilenEnde, tabBreite, messen) <= breite) {
        ende = zeilenEnde;
      } else {
        // The last word end that still fits; widths grow with the length.
        size_t passend = beginn;
        for (size_t i = beginn + 1; i < zeilenEnde; ++i) {
          // Only the first blank after a word is a place to break.
          if (!istBlank(text[i]) || istBlank(text[i - 1])) continue;
          if (druckBreite(text, beginn, i, tabBreite, messen) > breite) break;
          passend = i;
        }
        ende = passend > beginn
                   ? passend
                   : passendesEnde(text, beginn, beginn, zeilenEnde, breite, tabBreite, messen);
      }
      size_t weiter = ende;
      while (weiter < zeilenEnde && istBlank(text[weiter]) && ende < zeilenEnde) ++weiter;
      // If only blanks remain they are dropped with the line end, not printed as a line of their
      // own. With unit widths and breite 3, "ab cd" gives [0, 2) and [3, 5).
      if (weiter >= zeilenEnde) weiter = naechste;
      zeilen.push_back({beginn, ende, weiter});
      beginn = weiter;
    } while (beginn < zeilenEnde);
    pos = naechste;
  }
  return zeilen;
}

std::vector<DruckSeite> teileDruckSeiten(const std::string& text, int breite, int hoehe,
                                         int zeilenHoehe, int tabBreite, const TextBreite& messen) {
  std::vector<DruckSeite> seiten;
  std::vector<DruckZeile> zeilen = brecheDruckZeilen(text, breite, tabBreite, messen);
  // At least 1 even if the height is too small for a line, since the loop below advances by this
  // number.
  size_t proSeite = 1;
  if (zeilenHoehe > 0 && hoehe / zeilenHoehe > 1)
    proSeite = static_cast<size_t>(hoehe / zeilenHoehe);
  for (size_t i = 0; i < zeilen.size(); i += proSeite) {
    DruckSeite s;
    s.beginn = seiten.empty() ? 0 : seiten.back().ende;
    size_t bis = std::min(zeilen.size(), i + proSeite);
    s.zeilen.assign(zeilen.begin() + static_cast<std::ptrdiff_t>(i),
                    zeilen.begin() + static_cast<std::ptrdiff_t>(bis));
    // The page has at least one line because i is below the line count, so back() is valid. The
    // next page begins at this offset.
    s.ende = s.zeilen.back().weiter;
    seiten.push_back(std::move(s));
  }
  return seiten;
}
