// The course of the scrolling credits without drawing: which line is shown,
// its style, the pixels it has risen, the pictures, the blue background and
// the passes. The credits window runs one timer step and one paint step per
// tick and draws what this says.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

// Style of a credit line by its last character.
struct CreditsStil {
  int hoehe;    // line height in pixels; for a picture the height before it
  int pixel;    // font height
  int gewicht;  // 100 or 700
  bool unterstrichen;
  uint32_t farbe;  // 0x00BBGGRR
  bool bild;       // the rest of the line is a picture index
};
CreditsStil creditsStil(char code, int bisherigeHoehe);

class CreditsAblauf {
 public:
  static constexpr int DURCHLAEUFE = 4;
  // zeilen: the scrambled lines, ended by nullptr; they are restored one at
  // a time as they come. bildHoehe(index): the height of picture index
  // (0-based), or -1 when there is no such picture or it cannot be loaded.
  CreditsAblauf(const char* const* zeilen, int bildAnzahl, std::function<int(int)> bildHoehe);

  // The timer step; false when the credits are to close (the passes done).
  bool timer();

  // What the paint step draws into the newly exposed bottom row.
  struct Zeichnung {
    bool ganzeFlaeche = false;  // the first paint fills the whole area
    uint8_t blau = 255;         // background level of this paint
    bool bild = false;          // a picture row: the top bildZeilen rows of picture bildIndex
    int bildIndex = -1;
    int bildZeilen = 0;
    std::string text;  // the line without its style character
    CreditsStil stil{};
    int versatz = 0;  // the text's top is this many pixels above the area's bottom
  };
  // The paint step; false when the window is to close (a bad picture line).
  bool paint(Zeichnung& z);

  int getLinienHoehe() const { return hoehe; }
  int getDurchlaeufe() const { return durchlaeufe; }
  int getScroll() const { return scroll; }
  const std::string& getZeile() const { return zeile; }
  bool bildLaeuft() const { return bildAktiv; }

 private:
  const char* const* zeilen;
  int bildAnzahl;
  std::function<int(int)> bildHoehe;
  std::string zeile;
  int naechste = 0;
  int zaehler = 1;
  int hoehe = 16;
  int scroll = 0;
  bool bildAktiv = false;
  int bildIndex = -1;
  int bildH = 0;
  int durchlaeufe = 0;
  int blau = 255;
  bool fallend = true;
  bool erstesMal = true;
};

// The credit lines (scrambled, ended by nullptr) and the pictures they name.
extern const char* const* const CREDIT_ZEILEN;
extern const int CREDIT_BILDER[];  // resource ids, ended by -1
int creditBildAnzahl();
