// Windows-1252 against UTF-8 and the file system, and the fold of every
// comparison that ignores case.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "platform/Charset.h"
#include "platform/Paths.h"

namespace {

// The code point of each byte 0x80-0x9F as the code page defines it.
const char32_t kErwartet[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

// The same 255 bytes pass two checks: each one alone through unicodeOf1252 and to1252, then all of
// them in one string through the text and path conversions. Both loops start at 1, so the zero
// byte is not covered here.
TEST(Zeichensatz, EveryByteGoesToUtf8AndBack) {
  std::string alle;
  for (int c = 1; c < 256; ++c) alle += static_cast<char>(c);
  for (int c = 1; c < 256; ++c) {
    char32_t u = plat::unicodeOf1252(static_cast<unsigned char>(c));
    // Only 0x80-0x9F need the table; elsewhere the byte value is the code point. So 0x80 reads
    // index 0 and expects 0x20AC, while 0xE4 expects 0xE4. Five bytes (0x81, 0x8D, 0x8F, 0x90,
    // 0x9D) are expected as the code point of the same value, which keeps the way back free of
    // loss.
    EXPECT_EQ(u, (c >= 0x80 && c < 0xA0) ? kErwartet[c - 0x80] : char32_t(c)) << c;
    unsigned char zurueck = 0;
    EXPECT_TRUE(plat::to1252(u, zurueck)) << c;
    EXPECT_EQ(zurueck, c);
  }
  std::string utf8 = plat::utf8From1252(alle);
  std::string text;
  EXPECT_TRUE(plat::cp1252FromUtf8(utf8, text));
  EXPECT_EQ(text, alle);
  // The string holds slash and backslash too, so the path conversion has to bring separators back
  // unchanged like every other character.
  EXPECT_EQ(plat::textFromPath(plat::pathFromText(alle)), alle);
}

TEST(Zeichensatz, KnownTextsBothWays) {
  struct Fall {
    std::string text;  // Windows-1252
    std::string pfad;  // UTF-8
  };
  // The literals are split after an escape because \x takes every hex digit that follows:
  // "\xDCbersicht" would swallow the b and the e into the number.
  const Fall faelle[] = {
      {"\xDC" "bersicht", "\xC3\x9C" "bersicht"},
      {"\xF6l.html", "\xC3\xB6l.html"},
      {"Kino _Spa\xDF_ & _Tipp_ \x96 \x80", "Kino _Spa\xC3\x9F_ & _Tipp_ \xE2\x80\x93 \xE2\x82\xAC"},
      {"\x8A\x9A\x8C\x9C\x8E\x9E\x9F\xFF", "\xC5\xA0\xC5\xA1\xC5\x92\xC5\x93\xC5\xBD\xC5\xBE\xC5\xB8\xC3\xBF"},
      {"plain/ascii.box", "plain/ascii.box"},
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(plat::pathFromText(f.text), f.pfad) << f.text;
    EXPECT_EQ(plat::textFromPath(f.pfad), f.text) << f.pfad;
    EXPECT_TRUE(plat::hasTextForm(f.pfad)) << f.pfad;
  }
}

TEST(Zeichensatz, PathsWithoutWindows1252FormShowAsWellAsTheyCan) {
  struct Fall {
    std::string pfad;
    std::string gezeigt;
  };
  const Fall faelle[] = {
      {"/home/\xC5\x81\xC3\xB3" "d\xC5\xBA/", "/home/?\xF3" "d?/"},  // Łódź: ó has a form
      {"Zweiter \xF0\x9F\x98\x80 Film", "Zweiter ? Film"},                // one letter, four bytes
      {"\xE6\xBC\xA2\xE5\xAD\x97", "??"},                              // 漢字
      {"alt\xFC" ".html", "alt?.html"},                                // a Windows-1252 byte
      {"\xC0\x80", "??"},                                              // overlong NUL
      {"\xED\xA0\x80", "???"},                                         // a surrogate
      {"\xE2\x82", "??"},                                              // cut short
  };
  for (const Fall& f : faelle) {
    EXPECT_FALSE(plat::hasTextForm(f.pfad)) << f.pfad;
    EXPECT_EQ(plat::textFromPath(f.pfad), f.gezeigt) << f.pfad;
  }
  unsigned char c;
  // Each of these values has a low byte that would pass for a character or a byte of the code
  // page: 0x141 ends in 0x41, the letter A, and 0x181 in 0x81. A conversion that merely cut the
  // value down to a byte would fail here.
  EXPECT_FALSE(plat::to1252(0x141, c));
  EXPECT_FALSE(plat::to1252(0x1F600, c));
  EXPECT_FALSE(plat::has1252Form(0x81 + 0x100));
}

TEST(Zeichensatz, ConvertedNamesAreTheFileSystemsNames) {
  namespace fs = std::filesystem;
  // The process id in the name keeps test processes that run at the same time out of each other's
  // folder.
  fs::path ordner = fs::temp_directory_path() / ("zeichensatz_" + std::to_string(::getpid()));
  fs::create_directories(ordner);
  std::string basis = plat::addSlash(ordner.string());
  std::string datei = basis + plat::pathFromText("\xDC" "bersicht \x80.html");
  ASSERT_TRUE(plat::replaceFile(datei, "x"));
  // the name as the file system (and so GTK and a browser) reads it
  EXPECT_TRUE(fs::exists(ordner / fs::path(u8"Übersicht €.html")));
  std::vector<std::string> gefunden;
  for (const auto& e : fs::directory_iterator(ordner)) gefunden.push_back(e.path().filename().string());
  // This has to hold before gefunden[0] is read; it also shows that the file was created under one
  // name and not a second one.
  ASSERT_EQ(gefunden.size(), 1u);
  EXPECT_EQ(plat::textFromPath(gefunden[0]), "\xDC" "bersicht \x80.html");
  fs::remove_all(ordner);
}

TEST(Zeichensatz, FoldTableOfAllBytes) {
  // Every case pair of the code page; each other byte of the 256 folds to itself.
  const std::string gross = "ABCDEFGHIJKLMNOPQRSTUVWXYZÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞŠŒŽŸ";
  const std::string klein = "abcdefghijklmnopqrstuvwxyzàáâãäåæçèéêëìíîïðñòóôõöøùúûüýþšœžÿ";
  // 26 plain letters and 34 accented ones make 60 only if the compiler stores these literals in a
  // single-byte set. In UTF-8 each accented letter takes two bytes, the size would be 94, and the
  // pairing by index below would mean nothing.
  ASSERT_EQ(gross.size(), 60u);
  ASSERT_EQ(klein.size(), 60u);
  int tabelle[256];
  for (int c = 0; c < 256; ++c) tabelle[c] = c;
  // The cast to unsigned char is needed for the index: where char is signed, a letter such as 0xC4
  // would be negative and point before the table.
  for (size_t i = 0; i < gross.size(); ++i)
    tabelle[static_cast<unsigned char>(gross[i])] = static_cast<unsigned char>(klein[i]);
  for (int c = 0; c < 256; ++c) {
    EXPECT_EQ(plat::foldCase(static_cast<unsigned char>(c)), tabelle[c]) << c;
    EXPECT_EQ(plat::foldCase(static_cast<char>(c)), static_cast<char>(tabelle[c])) << c;
  }
  EXPECT_EQ(plat::foldCase(std::string("M\xDCLLER, ANNA \x8A\x8C\x8E\x9F")),
            "m\xFCller, anna \x9A\x9C\x9E\xFF");
  EXPECT_TRUE(plat::equalNoCase("\xC4RGER", "\xE4rger"));
  // 0xD7 and 0xF7 lie 0x20 apart, just like the letter pairs around them, so a fold that adds 0x20
  // to the whole range would wrongly join them.
  EXPECT_FALSE(plat::equalNoCase("\xD7", "\xF7"));  // × and ÷ are no pair
  EXPECT_FALSE(plat::equalNoCase("\xDF", "SS"));    // nor ß and anything
  EXPECT_FALSE(plat::equalNoCase("abc", "abcd"));
  // With case ignored, the shorter text is a prefix of the longer and sorts first. A plain byte
  // comparison would say the opposite, since 'a' is greater than 'A'.
  EXPECT_LT(plat::compareNoCase("abc", "ABCD"), 0);
  EXPECT_EQ(plat::compareNoCase("\xDC" "BER", "\xFC" "ber"), 0);
  EXPECT_GT(plat::compareNoCase("b", "A"), 0);
}

}  // namespace
