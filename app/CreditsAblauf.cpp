/*
 * Steps a list of scrambled lines upward pixel by pixel and tells the caller what to draw. timer()
 * counts ticks and fetches the next line when the current one has risen by its height; paint()
 * reads the style from the line's last character and sets the height that timer() then counts
 * against. The two must therefore alternate, timer() first. A picture line suspends the counting
 * until paint() finds that the picture has passed.
 */
#include "app/CreditsAblauf.h"

#include <cstdlib>
#include <cstring>

#include "app/CApplikation.h"
#include "app/Verschluesselt.h"

// The code is a control character at the end of the line. A picture keeps the earlier height so
// that the line spacing after it is unchanged. 11 and 12 have no case of their own and get the
// plain white 16-pixel style, as does an empty line's 0.
CreditsStil creditsStil(char code, int bisherigeHoehe) {
  switch (static_cast<unsigned char>(code)) {
    case 8: return {bisherigeHoehe, 0, 0, false, 0, true};
    case 9: return {18, 18, 700, false, 0x0000FF00u, false};
    case 10: return {36, 36, 700, true, 0x0000FFFFu, false};
    case 13: return {24, 24, 700, false, 0x0000FFFFu, false};
    default: return {16, 16, 100, false, 0x00FFFFFFu, false};
  }
}

CreditsAblauf::CreditsAblauf(const char* const* z, int anzahl, std::function<int(int)> hoeheVon)
    : zeilen(z), bildAnzahl(anzahl), bildHoehe(std::move(hoeheVon)) {}

bool CreditsAblauf::timer() {
  bool weiter = true;
  if (!bildAktiv) {
    const int genommen = zaehler++;
    // Counting restarts at 1, so a line of height 16 is replaced on the 16th tick after it came.
    // The test for a positive height also prevents a division by zero.
    if (hoehe > 0 && genommen % hoehe == 0) {
      zaehler = 1;
      // The closing nullptr ends a pass and the list starts over. On the last pass the first line
      // is still fetched, but the caller gets false.
      if (!zeilen || !zeilen[naechste]) {
        ++durchlaeufe;
        if (durchlaeufe >= DURCHLAEUFE) weiter = false;
        naechste = 0;
      }
      if (zeilen && zeilen[naechste]) {
        // Unscrambles a copy, so the stored line stays scrambled for the next pass.
        std::string text = zeilen[naechste++];
        CApplikation::entschluesseln(text);
        zeile = text;
      } else {
        zeile.clear();
      }
      scroll = 0;
    }
  }
  ++scroll;
  return weiter;
}

bool CreditsAblauf::paint(Zeichnung& z) {
  z = Zeichnung();
  const char code = zeile.empty() ? '\0' : zeile.back();
  if (!zeile.empty()) {
    CreditsStil stil = creditsStil(code, hoehe);
    hoehe = stil.hoehe;
    z.stil = stil;
    // Only the first paint of a picture line reads the index; later ones find bildAktiv set. The
    // rest of the line must be a number and nothing else, from 0 to bildAnzahl - 1.
    if (stil.bild && !bildAktiv) {
      const std::string rest = zeile.substr(0, zeile.size() - 1);
      char* ende = nullptr;
      const long index = std::strtol(rest.c_str(), &ende, 10);
      const int h =
          (!rest.empty() && ende && *ende == '\0' && index >= 0 && index < bildAnzahl && bildHoehe)
              ? bildHoehe(static_cast<int>(index))
              : -1;
      if (h < 0) return false;
      bildAktiv = true;
      bildIndex = static_cast<int>(index);
      bildH = h;
    }
  } else {
    z.stil = creditsStil(0, hoehe);
  }
  z.ganzeFlaeche = erstesMal;
  erstesMal = false;
  // Taken before the step, so the first paint gets the full 255. A fall and a rise take 510 paints
  // together.
  z.blau = static_cast<uint8_t>(blau);
  // falls from 255 to 0, then rises to 255, and so on
  if (fallend) {
    if (--blau <= 0) blau = 0, fallend = false;
  } else {
    if (++blau >= 255) blau = 255, fallend = true;
  }
  if (bildAktiv) {
    z.bild = true;
    z.bildIndex = bildIndex;
    z.bildZeilen = scroll;
    // The line has to be emptied here, or the next paint would start the same picture again. With
    // the counter at 1, one line height of empty rows follows before the next line.
    if (scroll > bildH) {
      bildAktiv = false;
      bildIndex = -1;
      scroll = 0;
      zeile.clear();
      zaehler = 1;
    }
    return true;
  }
  if (!zeile.empty()) z.text = zeile.substr(0, zeile.size() - 1);
  z.versatz = scroll;
  return true;
}

namespace {
// The last character of each literal is the style code for creditsStil. Lines of one blank are
// spacers, and "0" and "1" before \x08 are positions in CREDIT_BILDER.
constexpr Verschluesselt Z01("0\x08");
constexpr Verschluesselt Z02(" \x0B");
constexpr Verschluesselt Z03("Quillor\x0A");
constexpr Verschluesselt Z04("Katalog einer Videosammlung\x0C");
constexpr Verschluesselt Z05(" \x0B");
constexpr Verschluesselt Z06("Idee und Programmierung\x0D");
constexpr Verschluesselt Z07("Tolvik Software\x09");
constexpr Verschluesselt Z08(" \x0B");
constexpr Verschluesselt Z09("Datenbank\x0D");
constexpr Verschluesselt Z10("Eigene Tabellen, eigene Regeln\x09");
constexpr Verschluesselt Z11(" \x0B");
constexpr Verschluesselt Z12("Bilder und Klänge\x0D");
constexpr Verschluesselt Z13("Von Hand gezeichnet\x09");
constexpr Verschluesselt Z14(" \x0B");
constexpr Verschluesselt Z15("1\x08");
constexpr Verschluesselt Z16(" \x0B");
constexpr Verschluesselt Z17("Dank an alle Sammler\x0D");
constexpr Verschluesselt Z18("und an alle, die Fehler gemeldet haben\x0B");
constexpr Verschluesselt Z19(" \x0B");
constexpr Verschluesselt Z20(" \x0B");

const char* const ZEILEN[] = {Z01.daten, Z02.daten, Z03.daten, Z04.daten, Z05.daten, Z06.daten,
                              Z07.daten, Z08.daten, Z09.daten, Z10.daten, Z11.daten, Z12.daten,
                              Z13.daten, Z14.daten, Z15.daten, Z16.daten, Z17.daten, Z18.daten,
                              Z19.daten, Z20.daten, nullptr};
}  // namespace

const char* const* const CREDIT_ZEILEN = ZEILEN;
const int CREDIT_BILDER[] = {235, 137, -1};

int creditBildAnzahl() {
  int n = 0;
  while (CREDIT_BILDER[n] != -1) ++n;
  return n;
}
