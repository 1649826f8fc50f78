// The course of the credits: line styles, when the next line comes, pictures,
// the fading blue and the passes.
#include <gtest/gtest.h>

#include "app/CreditsAblauf.h"
#include "app/Verschluesselt.h"

namespace {

// The last character is the style code: 9 green, 11 white, 8 picture, 10 title. A picture line
// carries the picture's number before it, and 7 is beyond the two pictures the tests offer.
constexpr Verschluesselt GRUEN("Gruen\x09");
constexpr Verschluesselt WEISS("Weiss\x0B");
constexpr Verschluesselt BILD("1\x08");
constexpr Verschluesselt FALSCH("7\x08");
constexpr Verschluesselt GROSS("Titel\x0A");

// Ticks until the shown line changes to text (at most grenze).
int ticksBis(CreditsAblauf& a, const std::string& text, int grenze = 1000) {
  for (int t = 1; t <= grenze; ++t) {
    // One tick is a timer call followed by a paint, in that order.
    EXPECT_TRUE(a.timer());
    CreditsAblauf::Zeichnung z;
    EXPECT_TRUE(a.paint(z));
    // Scroll 1 marks the line's first tick, so a line with the same text that is already further
    // up does not count.
    if (a.getZeile() == text && a.getScroll() == 1) return t;
  }
  return -1;
}

TEST(CreditsStil, TableOfTheLastCharacter) {
  // The entry 'x' stands for a code outside the table and expects the same style as 11 and 12.
  struct Fall {
    char code;
    int hoehe, pixel, gewicht;
    bool unter;
    uint32_t farbe;
  } faelle[] = {{9, 18, 18, 700, false, 0x0000FF00u},  {10, 36, 36, 700, true, 0x0000FFFFu},
                {13, 24, 24, 700, false, 0x0000FFFFu}, {11, 16, 16, 100, false, 0x00FFFFFFu},
                {12, 16, 16, 100, false, 0x00FFFFFFu}, {'x', 16, 16, 100, false, 0x00FFFFFFu}};
  for (const Fall& f : faelle) {
    // The height before, 99, must not show up in any of these results; only the picture style
    // below takes it over.
    CreditsStil s = creditsStil(f.code, 99);
    // The code is printed as a number because most of them are control characters.
    EXPECT_EQ(s.hoehe, f.hoehe) << int(f.code);
    EXPECT_EQ(s.pixel, f.pixel) << int(f.code);
    EXPECT_EQ(s.gewicht, f.gewicht) << int(f.code);
    EXPECT_EQ(s.unterstrichen, f.unter) << int(f.code);
    EXPECT_EQ(s.farbe, f.farbe) << int(f.code);
    EXPECT_FALSE(s.bild);
  }
  CreditsStil bild = creditsStil(8, 36);
  EXPECT_TRUE(bild.bild);
  EXPECT_EQ(bild.hoehe, 36) << "a picture keeps the height before it";
}

TEST(CreditsAblauf, NextLineFollowsAfterTheHeightOfTheLineBefore) {
  const char* zeilen[] = {GRUEN.daten, WEISS.daten, GROSS.daten, WEISS.daten, nullptr};
  CreditsAblauf a(zeilen, 0, nullptr);
  EXPECT_EQ(ticksBis(a, "Gruen\x09"), 16) << "the first line after 16 ticks";
  EXPECT_EQ(ticksBis(a, "Weiss\x0B"), 18) << "green lines are 18 high";
  // The wait belongs to the line before: a white line is 16 high, and the title's 36 delays the
  // line after it.
  EXPECT_EQ(ticksBis(a, "Titel\x0A"), 16);
  EXPECT_EQ(ticksBis(a, "Weiss\x0B"), 36);

  // what is drawn: the text without its style character, rising
  CreditsAblauf b(zeilen, 0, nullptr);
  CreditsAblauf::Zeichnung z;
  // Sixteen ticks bring the first line in with offset 1; the tick after them must raise it to 2.
  for (int i = 0; i < 16; ++i) {
    b.timer();
    b.paint(z);
  }
  EXPECT_EQ(z.text, "Gruen");
  EXPECT_EQ(z.versatz, 1);
  EXPECT_EQ(z.stil.farbe, 0x0000FF00u);
  b.timer();
  b.paint(z);
  EXPECT_EQ(z.versatz, 2);
}

TEST(CreditsAblauf, BlueFallsToZeroAndRisesAgain) {
  const char* zeilen[] = {WEISS.daten, nullptr};
  CreditsAblauf a(zeilen, 0, nullptr);
  std::vector<int> stufen;
  CreditsAblauf::Zeichnung z;
  // Blue is 255 - i down to 0 at i = 255, then i - 255 up to 255 at i = 510, and falls again from
  // 511. So 600 ticks pass both turning points.
  for (int i = 0; i < 600; ++i) {
    a.timer();
    a.paint(z);
    if (i < 2) {
      // Only the very first paint asks for the whole area.
      EXPECT_EQ(z.ganzeFlaeche, i == 0);
    }
    stufen.push_back(z.blau);
  }
  EXPECT_EQ(stufen[0], 255);
  EXPECT_EQ(stufen[1], 254);
  EXPECT_EQ(stufen[255], 0);
  EXPECT_EQ(stufen[256], 1);
  EXPECT_EQ(stufen[510], 255);
  EXPECT_EQ(stufen[511], 254);
}

TEST(CreditsAblauf, PictureScrollsInWholeThenTheCounterStartsAgain) {
  const char* zeilen[] = {GRUEN.daten, BILD.daten, WEISS.daten, nullptr};
  int gefragt = -1;
  // Notes which picture was asked for and reports a height of 40 for it.
  CreditsAblauf a(zeilen, 2, [&](int index) {
    gefragt = index;
    return 40;
  });
  ASSERT_EQ(ticksBis(a, "Gruen\x09"), 16);
  ASSERT_EQ(ticksBis(a, "1\x08"), 18);
  EXPECT_EQ(gefragt, 1);
  EXPECT_TRUE(a.bildLaeuft());
  // The picture line keeps the 18 of the green line before it, which is also the wait for the
  // white line at the end.
  EXPECT_EQ(a.getLinienHoehe(), 18);
  // Starts at 1 because ticksBis returned on the picture's first tick, with one row already
  // scrolled in.
  int ticks = 1;
  CreditsAblauf::Zeichnung z;
  while (a.bildLaeuft() && ticks < 100) {
    a.timer();
    a.paint(z);
    ++ticks;
    if (a.bildLaeuft()) {
      EXPECT_EQ(z.bildZeilen, ticks);
    }
  }
  // With height 40 the picture still runs at scroll 40 and ends at 41.
  EXPECT_EQ(ticks, 41) << "finished when the scroll exceeds the picture's height";
  EXPECT_TRUE(a.getZeile().empty());
  EXPECT_EQ(ticksBis(a, "Weiss\x0B"), 18);
}

TEST(CreditsAblauf, BadPictureLineCloses) {
  const char* zeilen[] = {FALSCH.daten, nullptr};
  // The height is valid here, so the closing can only come from the picture number.
  CreditsAblauf a(zeilen, 2, [](int) { return 10; });
  CreditsAblauf::Zeichnung z;
  bool geschlossen = false;
  // Twenty ticks are enough, as the first line is due after 16; the limit keeps a failure from
  // looping forever.
  for (int i = 0; i < 20 && !geschlossen; ++i) {
    a.timer();
    geschlossen = !a.paint(z);
  }
  EXPECT_TRUE(geschlossen);

  const char* ladbar[] = {BILD.daten, nullptr};
  CreditsAblauf b(ladbar, 2, [](int) { return -1; });  // cannot be loaded
  geschlossen = false;
  for (int i = 0; i < 20 && !geschlossen; ++i) {
    b.timer();
    geschlossen = !b.paint(z);
  }
  EXPECT_TRUE(geschlossen);
}

TEST(CreditsAblauf, FourPassesThenClose) {
  const char* zeilen[] = {WEISS.daten, GRUEN.daten, nullptr};
  CreditsAblauf a(zeilen, 0, nullptr);
  CreditsAblauf::Zeichnung z;
  int ticks = 0;
  // The timer call that returns false ends the loop before it is counted, which the + 1 below
  // makes up for: 16 + 4 * 34 = 152 ticks, of which 151 are counted here.
  while (a.timer() && ticks < 10000) {
    a.paint(z);
    ++ticks;
  }
  EXPECT_EQ(a.getDurchlaeufe(), 4);
  // 16 ticks to the first line, then 16 + 18 a pass; the fourth end closes
  EXPECT_EQ(ticks + 1, 16 + 4 * (16 + 18));
}

TEST(CreditsAblauf, ProgramLinesAreAllShowable) {
  EXPECT_EQ(creditBildAnzahl(), 2);
  // A fixed height of 30 replaces loading the pictures, so the test covers the lines and their
  // picture numbers only.
  CreditsAblauf a(CREDIT_ZEILEN, creditBildAnzahl(), [](int) { return 30; });
  CreditsAblauf::Zeichnung z;
  // The first completed pass has shown each program line once, so the loop can end there.
  while (a.getDurchlaeufe() == 0) {
    // Fatal assertions, since a course that has closed might never complete the pass and the loop
    // would not end.
    ASSERT_TRUE(a.timer());
    ASSERT_TRUE(a.paint(z));
  }
}

}  // namespace
