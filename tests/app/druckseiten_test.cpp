// Layout of printed pages over a fixed-width measurer: nothing lost, nothing
// twice, no line below the page, no line wider than the page.
#include "app/DruckSeiten.h"

#include <gtest/gtest.h>

#include <random>

namespace {
// Ten units a character, like a fixed-pitch font.
int feste(const char*, size_t n) { return static_cast<int>(n) * 10; }

// Pages cover the text in order; every drawn line fits the page width.
void pruefeSeiten(const std::string& text, const std::vector<DruckSeite>& seiten, int breite,
                  int hoehe, int zeilenHoehe) {
  size_t pos = 0;
  for (const DruckSeite& s : seiten) {
    ASSERT_EQ(s.beginn, pos);
    ASSERT_FALSE(s.zeilen.empty());
    EXPECT_LE(static_cast<int>(s.zeilen.size()) * zeilenHoehe, std::max(hoehe, zeilenHoehe));
    size_t z = s.beginn;
    for (const DruckZeile& l : s.zeilen) {
      ASSERT_EQ(l.beginn, z);
      ASSERT_LE(l.beginn, l.ende);
      ASSERT_LE(l.ende, l.weiter);
      // What a line skips is only its line end or the blanks of a wrap.
      for (size_t i = l.ende; i < l.weiter; ++i)
        EXPECT_TRUE(std::string(" \t\r\n").find(text[i]) != std::string::npos) << i;
      if (l.ende - l.beginn > 1) {
        EXPECT_LE(druckBreite(text, l.beginn, l.ende, 80, feste), breite);
      }
      z = l.weiter;
    }
    ASSERT_EQ(s.ende, z);
    pos = s.ende;
  }
  EXPECT_EQ(pos, text.size());
}
}  // namespace

TEST(DruckSeiten, LineWrapping) {
  // 100 units = 10 characters a line.
  std::string text = "eins zwei drei vier\r\n\r\nLangeswortohneende x\tTab\nZ";
  std::vector<DruckZeile> zeilen = brecheDruckZeilen(text, 100, 80, feste);
  std::vector<std::string> gezeichnet;
  for (auto& z : zeilen) gezeichnet.push_back(text.substr(z.beginn, z.ende - z.beginn));
  EXPECT_EQ(gezeichnet, (std::vector<std::string>{"eins zwei", "drei vier", "", "Langeswort",
                                                  "ohneende x", "Tab", "Z"}));
  // Tabs go to the next stop of 80 units: "x" at 0, tab to 80, "ab" would pass 100.
  EXPECT_EQ(druckBreite("x\tab", 0, 4, 80, feste), 100);
  EXPECT_EQ(druckBreite("\t\t", 0, 2, 80, feste), 160);
  EXPECT_TRUE(brecheDruckZeilen("", 100, 80, feste).empty());
  EXPECT_EQ(brecheDruckZeilen("a\r\n", 100, 80, feste).size(), 1u);
}

TEST(DruckSeiten, PagesOfALongText) {
  std::mt19937 zufall(11);
  const char zeichen[] = "abcdefgh   \t\r\n";
  std::string text;
  for (int i = 0; i < 20000; ++i) text += zeichen[zufall() % (sizeof zeichen - 1)];
  text += std::string(500, 'w');  // a word wider than the page
  auto seiten = teileDruckSeiten(text, 300, 1000, 45, 80, feste);
  ASSERT_GT(seiten.size(), 3u);
  pruefeSeiten(text, seiten, 300, 1000, 45);
  for (const DruckSeite& s : seiten) EXPECT_LE(s.zeilen.size(), 22u) << "1000 / 45";
}

TEST(DruckSeiten, ExactlyOnePage) {
  // 22 lines of 45 fill 990 of 1000 units: one page; one more line: two.
  std::string text;
  for (int i = 0; i < 22; ++i) text += "Zeile\r\n";
  auto seiten = teileDruckSeiten(text, 300, 1000, 45, 80, feste);
  ASSERT_EQ(seiten.size(), 1u);
  pruefeSeiten(text, seiten, 300, 1000, 45);
  text += "letzte";
  seiten = teileDruckSeiten(text, 300, 1000, 45, 80, feste);
  ASSERT_EQ(seiten.size(), 2u);
  EXPECT_EQ(text.substr(seiten[1].beginn), "letzte") << "the last line is not cut off";
  // A page lower than one line still takes one line a page.
  seiten = teileDruckSeiten("a\nb\nc", 300, 10, 45, 80, feste);
  EXPECT_EQ(seiten.size(), 3u);
  EXPECT_TRUE(teileDruckSeiten("", 300, 1000, 45, 80, feste).empty());
}
