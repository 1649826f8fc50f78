// The wildcard matcher: the cases of the table selections and a comparison
// with a plain reference matcher on many generated texts and patterns.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "app/CApplikation.h"

namespace {

// One row of the case table. grossKlein 1 compares case-sensitively and 0 folds the letters;
// trimmen concerns only the end of the text, since the pattern is trimmed in either setting.
struct Fall {
  const char* text;
  const char* muster;
  bool trimmen;
  unsigned char grossKlein;
  bool erwartet;
};

// Whole-text match by a table over (text prefix, pattern prefix); shares no
// code with the program's matcher.
bool referenz(std::string text, std::string muster, bool trimmen, unsigned char gk) {
  auto leer = [](char c) {
    // Without the cast, bytes such as \xE4 could be negative where char is signed. The range 9 to
    // 13 covers tab, line feed, vertical tab, form feed and carriage return.
    unsigned char u = static_cast<unsigned char>(c);
    return u == ' ' || (u >= 9 && u <= 13);
  };
  while (!muster.empty() && leer(muster.front())) muster.erase(0, 1);
  while (!muster.empty() && leer(muster.back())) muster.pop_back();
  if (trimmen)
    while (!text.empty() && leer(text.back())) text.pop_back();
  // Folds A to Z only. That is enough here because the generated patterns contain no umlauts, so
  // an umlaut in the text meets only other letters, '?' or '*'.
  auto fold = [gk](char c) {
    return (!gk && c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  };
  size_t n = text.size(), m = muster.size();
  std::vector<std::vector<char>> d(n + 1, std::vector<char>(m + 1, 0));
  // d[i][j] says whether the first i characters of the text match the first j of the pattern. Two
  // empty prefixes match, and from there the table grows row by row.
  d[0][0] = 1;
  // An empty text is matched only by a pattern prefix made of stars; the first other character
  // breaks the chain for the rest of the row.
  for (size_t j = 1; j <= m; ++j) d[0][j] = d[0][j - 1] && muster[j - 1] == '*';
  for (size_t i = 1; i <= n; ++i)
    for (size_t j = 1; j <= m; ++j) {
      // A star either stands for nothing, taken from d[i][j - 1], or swallows one more character,
      // taken from d[i - 1][j]. For "ab" and "a*", d[1][1] gives d[1][2], and that gives d[2][2].
      // Other characters need a match of both shorter prefixes.
      char p = muster[j - 1];
      if (p == '*')
        d[i][j] = d[i][j - 1] || d[i - 1][j];
      else
        d[i][j] = d[i - 1][j - 1] && (p == '?' || fold(p) == fold(text[i - 1]));
    }
  return d[n][m];
}

}  // namespace

TEST(Muster, TableOfCases) {
  // The rows with several stars need a matcher that can go back. In "abbcd" with "*b?d" the first
  // b fails, because '?' takes the second b and c is not d; starting at the second b it fits. In
  // "abcbd" neither b leads to a match.
  const Fall faelle[] = {
      {"abc", "a*", false, 1, true},
      {"abc", "?b*b*", false, 1, false},
      {"", "*", false, 1, true},
      {"irgendwas", "*", false, 1, true},
      {"", "", false, 1, true},
      {"a", "", false, 1, false},
      {"", "a", false, 1, false},
      {"", "?", false, 1, false},
      {"ABC", "a?c", false, 0, true},
      {"ABC", "a?c", false, 1, false},
      {"\xC4rger", "\xE4*", false, 0, true},  // every Windows-1252 letter folds
      {"\xC4rger", "\xE4*", false, 1, false},
      {"M\xDCLLER", "m\xFCller", false, 0, true},
      {"\x8A\x8C\x8E\x9F", "\x9A\x9C\x9E\xFF", false, 0, true},
      {"\xD7", "\xF7", false, 0, false},  // × and ÷ are no pair
      {"\xC4rger", "\xC4*", false, 0, true},
      {"abc  ", "abc", true, 1, true},
      {"abc  ", "abc", false, 1, false},
      {" abc", "abc", true, 1, false},     // the text's start is never trimmed
      {"abc", "  abc\t", false, 1, true},  // the pattern is trimmed at both ends
      {"abc", "abc*", false, 1, true},
      {"abc", "*abc", false, 1, true},
      {"abc", "ab", false, 1, false},
      {"ab", "abc", false, 1, false},
      {"aXbXc", "a*b*c", false, 1, true},
      {"abbcd", "*b?d", false, 1, true},
      {"abcbd", "*b?d", false, 1, false},
      {"mississippi", "m*iss*ppi", false, 1, true},
      {"mississippi", "m*iss*ppx", false, 1, false},
  };
  CApplikation app;
  for (const Fall& f : faelle) {
    // The setting is kept in the object, so it has to be set for each row before the match.
    app.setGrossKlein(f.grossKlein);
    EXPECT_EQ(app.passtMuster(f.text, f.muster, f.trimmen), f.erwartet)
        << "'" << f.text << "' ~ '" << f.muster << "' trim " << f.trimmen << " gk "
        << int(f.grossKlein);
  }
}

TEST(Muster, LongTextsWithoutALimit) {
  CApplikation app;
  // 304 characters in all. With 300 question marks and "ende" the lengths agree; with 301 the
  // pattern needs 305 characters and cannot match.
  std::string lang(300, 'x');
  lang += "ende";
  EXPECT_TRUE(app.passtMuster(lang, "*", false));
  EXPECT_TRUE(app.passtMuster(lang, "x*ende", false));
  EXPECT_TRUE(app.passtMuster(lang, std::string(300, '?') + "ende", false));
  EXPECT_FALSE(app.passtMuster(lang, std::string(301, '?') + "ende", false));
  std::string sterne;
  // Needs 200 x in order, and the text has 300, so the last star takes what remains.
  for (int i = 0; i < 200; ++i) sterne += "*x";
  EXPECT_TRUE(app.passtMuster(lang, sterne + "*", false));
  // No b in the text, so the match fails; a matcher that tried each way of sharing 5000 characters
  // among 50 stars would practically never finish.
  EXPECT_FALSE(app.passtMuster(std::string(5000, 'a'), std::string(50, '*') + "b", false));
}

TEST(Muster, EqualsTheReferenceMatcher) {
  const char textZeichen[] = {'a', 'b', 'A', '\xE4', '\xC4', ' '};
  const char musterZeichen[] = {'a', 'b', '*', '?', 'A', ' '};
  // A fixed seed gives the same pairs in each run, so a failure can be repeated.
  std::mt19937 zufall(20240601);
  CApplikation app;
  for (int runde = 0; runde < 40000; ++runde) {
    std::string text, muster;
    // Texts have 0 to 8 characters and patterns 0 to 6. Such short strings from few letters hit
    // matches, empty strings and blanks at the edges often. Each pair is compared under four
    // settings, 160,000 comparisons in all.
    int tl = static_cast<int>(zufall() % 9), ml = static_cast<int>(zufall() % 7);
    for (int i = 0; i < tl; ++i) text += textZeichen[zufall() % sizeof textZeichen];
    for (int i = 0; i < ml; ++i) muster += musterZeichen[zufall() % sizeof musterZeichen];
    for (unsigned char gk : {0, 1})
      for (bool trim : {false, true}) {
        app.setGrossKlein(gk);
        ASSERT_EQ(app.passtMuster(text, muster, trim), referenz(text, muster, trim, gk))
            << "'" << text << "' ~ '" << muster << "' gk " << int(gk) << " trim " << trim;
      }
  }
}

TEST(Muster, CharacterComparisonFoldsEveryWindows1252Letter) {
  EXPECT_TRUE(CApplikation::gleichesZeichen('A', 'a', 0));
  EXPECT_FALSE(CApplikation::gleichesZeichen('A', 'a', 1));
  EXPECT_TRUE(CApplikation::gleichesZeichen('\xC4', '\xE4', 0));
  EXPECT_FALSE(CApplikation::gleichesZeichen('\xC4', '\xE4', 1));
  EXPECT_EQ(CApplikation::kleinbuchstabe('Z'), 'z');
  // '[' follows directly after 'Z' and marks the upper border of the folded range.
  EXPECT_EQ(CApplikation::kleinbuchstabe('['), '[');
  EXPECT_EQ(CApplikation::kleinbuchstabe('\xD6'), '\xF6');
  // \xDF is a small letter without a capital in Windows-1252 and stays as it is; adding the usual
  // distance of 0x20 would turn it into \xFF, another letter.
  EXPECT_EQ(CApplikation::kleinbuchstabe('\xDF'), '\xDF');
  CApplikation app;
  EXPECT_EQ(app.getGrossKlein(), 1) << "case-sensitive from the start";
}
