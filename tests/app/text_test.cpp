// Text conversions, text and colour lists, scrambling, time texts, Base64 and
// the packed blocks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "app/CApplikation.h"
#include "app/Verschluesselt.h"
#include "platform/Clock.h"
#include "platform/RegularFile.h"
#include "tests/support/TestUmgebung.h"

using A = CApplikation;

// Fixed tables pin down the text, colour, time and Base64 conversions, while random data checks
// scrambling and packing as round trips. The text helpers work on single bytes in Windows-1252;
// some change the string passed in, others return a new one. Lists and packed blocks are handed to
// the caller: the lists go back through functions that also clear the caller's pointer, the blocks
// through std::free. Small helper functions wrap temporary files and block ownership, so that the
// tests can compare plain strings.
TEST(Text, Conversions) {
  std::string t = "Film: Teil 1/2.avi";
  // The dot is replaced as well, so an extension has to be appended after this call: ".avi"
  // becomes "_avi".
  A::bereinigeDateiname(t);
  EXPECT_EQ(t, "Film_ Teil 1_2_avi");
  // Twelve characters give twelve underscores; runs are not merged and the length stays the same.
  t = "\\/:*?.,'\"<>|x";
  A::bereinigeDateiname(t);
  EXPECT_EQ(t, "____________x");

  // Each & is doubled by itself, even inside an existing pair, so a second call on the same text
  // would double them again.
  t = "Tom & Jerry && Co";
  A::maskiereUnd(t);
  EXPECT_EQ(t, "Tom && Jerry &&&& Co");

  // One byte becomes two letters, while \xE9 has no replacement and stays. The literals are split
  // because a hex escape takes in following hex digits: \xDC directly before "ber" would be read
  // as one longer escape.
  EXPECT_EQ(A::ersetzeUmlaute("\xC4pfel \xD6l \xDC"
                              "ber Stra\xDF"
                              "e \xE4 \xF6 \xFC \xE9"),
            "Aepfel Oel Ueber Strasse ae oe ue \xE9");

  // \xA0, the no-break space of Windows-1252, is not trimmed, unlike blanks, tabs and line ends.
  struct {
    const char* vorher;
    const char* nachher;
  } trim[] = {{"  a b \t\r\n", "a b"}, {"", ""}, {"   ", ""}, {"\xA0x\xA0", "\xA0x\xA0"}};
  for (auto& f : trim) {
    std::string s = f.vorher;
    A::trimme(s);
    EXPECT_EQ(s, f.nachher) << f.vorher;
  }
}

TEST(Text, LowerCaseOfWindows1252) {
  // every letter pair of the code page, and the bytes that look like letters but are none
  const std::string gross = "ABCXYZÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞŠŒŽŸ";
  // The distance between the cases is not the same for each pair: À and à lie 0x20 apart, Š (0x8A)
  // and š (0x9A) 0x10, and Ÿ (0x9F) belongs to ÿ (0xFF).
  const std::string klein = "abcxyzàáâãäåæçèéêëìíîïðñòóôõöøùúûüýþšœžÿ";
  ASSERT_EQ(gross.size(), klein.size());
  for (size_t i = 0; i < gross.size(); ++i) {
    // The casts keep bytes from 0x80 upwards from turning negative where char is signed.
    EXPECT_EQ(klein1252(static_cast<unsigned char>(gross[i])), static_cast<unsigned char>(klein[i]))
        << i;
    EXPECT_EQ(klein1252(static_cast<unsigned char>(klein[i])), static_cast<unsigned char>(klein[i]))
        << "lower case stays: " << i;
  }
  // × (0xD7) and ÷ (0xF7) lie 0x20 apart in the middle of the letter ranges, so a plain range
  // check would wrongly treat them as a pair.
  for (char c : std::string("×÷ß0@[`{ ?ªº€")) {
    EXPECT_EQ(klein1252(static_cast<unsigned char>(c)), static_cast<unsigned char>(c))
        << int(static_cast<unsigned char>(c));
  }
  EXPECT_EQ(vergleicheTitel("ÄRGER", "ärger"), 0);
  EXPECT_EQ(vergleicheTitel("ŠKODA", "škoda"), 0);
}

TEST(Text, ReplaceEveryOccurrence) {
  EXPECT_EQ(A::ersetze("eins\tzwei\tdrei", "\t", "^"), "eins^zwei^drei");
  EXPECT_EQ(A::ersetze("a\nb", "\n", "\r\n"), "a\r\nb") << "the replacement is not searched again";
  // The search goes on behind each match: hits at positions 0 and 2 give one "a" each.
  EXPECT_EQ(A::ersetze("aaaa", "aa", "a"), "aa") << "no overlap";
  // The replacement contains the search text, so searching it again would never come to an end.
  EXPECT_EQ(A::ersetze("xax", "a", "aa"), "xaax");
  // An empty search text would match at each position; the text comes back unchanged instead.
  EXPECT_EQ(A::ersetze("abc", "", "z"), "abc");
  EXPECT_EQ(A::ersetze("", "a", "b"), "");
}

TEST(Text, NamesAndTypes) {
  // Mode 1 puts the surname first with a comma, mode 2 the first name with a blank. When one part
  // is empty the separator goes too.
  struct {
    const char* vorname;
    const char* name;
    int modus;
    const char* erwartet;
  } faelle[] = {
      {"Max", "Muster", 1, "Muster, Max"},
      {"Max", "Muster", 2, "Max Muster"},
      {"", "Muster", 1, "Muster"},
      {"", "Muster", 2, "Muster"},
      {"Max", "", 1, "Max"},
      {"", "", 1, ""},
  };
  for (auto& f : faelle) EXPECT_EQ(A::formatiereName(f.vorname, f.name, f.modus), f.erwartet);

  std::pair<int, const char*> typen[] = {{2, "Verpackungsarten"},
                                         {4, "Extras"},
                                         {5, "Formate"},
                                         {7, "Genre"},
                                         {8, "Bildformate"},
                                         {9, "Sprachen"},
                                         {10, "Tonformate"},
                                         {11, "Untertitel"},
                                         {12, "Personen"},
                                         {17, "Funktion"},
                                         {18, "Alias"},
                                         {1, "???"},
                                         {3, "???"},
                                         {19, "???"},
                                         {-14, "???"}};
  for (auto& [typ, name] : typen) {
    std::string t = "alt";
    A::getObjektTypName(typ, t);
    EXPECT_EQ(t, name) << typ;
  }
}

TEST(Text, DecryptionIsItsOwnInverse) {
  // The fixed seed gives the same data on each run, so a failure can be repeated.
  std::mt19937 zufall(7);
  for (int runde = 0; runde < 200; ++runde) {
    // Lengths run from 0 to 599 and the bytes may be 0, so the conversion has to go by the length
    // of the string and not by a terminator.
    std::string s(zufall() % 600, '\0');
    for (char& c : s) c = static_cast<char>(zufall());
    std::string t = s;
    A::entschluesseln(t);
    // An empty text has nothing to scramble and stays equal.
    if (!s.empty()) {
      EXPECT_NE(t, s);
    }
    A::entschluesseln(t);
    EXPECT_EQ(t, s);
  }
  constexpr Verschluesselt geheim("https://import.example/\xE4");
  // Read as a C string on purpose: a 0 byte inside the scrambled text would make it shorter than
  // the original.
  std::string gespeichert(geheim.daten);
  EXPECT_EQ(gespeichert.size(), std::string("https://import.example/\xE4").size())
      << "no 0 byte in the stored form";
  char puffer[64];
  // Copies the terminator along, since the call below is given no length.
  std::memcpy(puffer, geheim.daten, sizeof geheim.daten);
  A::entschluesseln(puffer);
  EXPECT_STREQ(puffer, "https://import.example/\xE4");
  EXPECT_EQ(geheim.klartext(), "https://import.example/\xE4");
}

TEST(Text, StringList) {
  StringListe* l = A::newStringListe();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->key, 0);
  EXPECT_EQ(l->anzahl, 0);
  A::addString(l, "eins");
  A::addString(l, "");  // ignored: later texts keep their indexes
  A::addString(l, "zwei");
  // A null list is accepted here and by getString and setString, without effect.
  A::addString(nullptr, "x");
  EXPECT_EQ(l->anzahl, 2);
  EXPECT_EQ(A::getString(l, 0), "eins");
  EXPECT_EQ(A::getString(l, 1), "zwei");
  // Valid indexes run from 0 to anzahl - 1. Outside them the result is an empty text, which cannot
  // be told from a stored empty one.
  EXPECT_EQ(A::getString(l, 2), "");
  EXPECT_EQ(A::getString(l, -1), "");
  EXPECT_EQ(A::getString(nullptr, 0), "");
  A::setString(l, 1, "");
  EXPECT_EQ(A::getString(l, 1), "") << "setString takes an empty text";
  A::setString(l, 0, "neu");
  // Writing beyond the end does not extend the list; anzahl stays 2.
  A::setString(l, 5, "weg");
  A::setString(nullptr, 0, "weg");
  EXPECT_EQ(A::getString(l, 0), "neu");
  EXPECT_EQ(l->anzahl, 2);
  // Two texts are already there, so number i lands at index i + 2 and 999 at 1001.
  for (int i = 0; i < 1000; ++i) A::addString(l, std::to_string(i));
  EXPECT_EQ(A::getString(l, 1001), "999");
  // Takes the address of the pointer to set it to null; a repeated call then finds nothing to
  // free, and a null address is accepted too.
  A::freeStringListe(&l);
  EXPECT_EQ(l, nullptr);
  A::freeStringListe(&l);
  A::freeStringListe(nullptr);
}

class FarblisteTest : public testhilfe::ProgrammOrdnerTest {};

TEST_F(FarblisteTest, LineRules) {
  // The first six characters are the colour and the number after the tab is the count. Without a
  // tab the count is 1, with a tab but no number it is 0. Comments, empty lines and lines that are
  // too short are skipped. Characters between colour and tab are dropped, so "0000FFzz" with 12
  // gives 0000FF and 12. The list keeps the order of the file.
  std::string datei = ordner() + "farben.txt";
  testhilfe::schreibeDatei(datei,
                           "FF0000\t3\r\n"
                           "00FF00\r\n"
                           "# Kommentar\r\n"
                           "\r\n"
                           "ABCDEF\tx\r\n"
                           "12345\r\n"         // five characters and the line end
                           "123456\t\r\n"      // a tab with nothing after it
                           "0000FFzz\t12\r\n"  // the tab after the seventh character
                           "C0C0C0 \t 7\n"
                           "FFFFFF");  // last line without its end
  FarbElement* l = A::leseFarbliste(datei);
  std::vector<std::pair<std::string, int>> erwartet = {{"FF0000", 3}, {"00FF00", 1},  {"ABCDEF", 0},
                                                       {"123456", 0}, {"0000FF", 12}, {"C0C0C0", 7},
                                                       {"FFFFFF", 1}};
  std::vector<std::pair<std::string, int>> gelesen;
  for (FarbElement* e = l; e; e = e->pNext) gelesen.emplace_back(e->farbe, e->anzahl);
  EXPECT_EQ(gelesen, erwartet);
  A::freeFarbliste(&l);
  EXPECT_EQ(l, nullptr);

  EXPECT_EQ(A::leseFarbliste(ordner() + "fehlt.txt"), nullptr);
  // A file without a usable line gives null, just like a missing file.
  testhilfe::schreibeDatei(datei, "#nur Kommentar\r\n\r\nabc\r\n");
  EXPECT_EQ(A::leseFarbliste(datei), nullptr);
  // a list file: read up to its limit, not above it
  for (uint64_t groesse : {plat::kLimitList, plat::kLimitList + 1}) {
    // The colour with its line end takes 8 bytes and the # one more, so groesse - 9 filler bytes
    // make the file exactly groesse bytes long.
    testhilfe::schreibeDatei(datei, "FF0000\r\n#" + std::string(groesse - 9, 'k'));
    FarbElement* g = A::leseFarbliste(datei);
    EXPECT_EQ(g != nullptr, groesse == plat::kLimitList) << groesse;
    A::freeFarbliste(&g);
  }
}

TEST(Zeit, MillisecondsToTimeAndStopwatch) {
  // 3723456 ms are 3600000 for the hour, 120000 for two minutes and 3000 for three seconds; the
  // remaining 456 ms are dropped, not rounded.
  EXPECT_EQ(A::msZuZeit(3723456), "01.02.03");
  EXPECT_EQ(A::msZuZeit(360000000), "100.00.00");
  EXPECT_EQ(A::msZuZeit(0), "00.00.00");
  EXPECT_EQ(A::msZuZeit(59999), "00.00.59");
  // 4294967 whole seconds are 1193 hours, 2 minutes and 47 seconds; hours are not reduced to days
  // and may take more than two digits.
  EXPECT_EQ(A::msZuZeit(UINT32_MAX), "1193.02.47");

  uint32_t tick = 0xFFFFFF00u;
  // The lambda refers to the local tick, so the override has to be removed before this test ends.
  plat::setTicksOverride([&] { return tick; });
  A app;
  EXPECT_EQ(app.stoppuhr(true), 0xFFFFFF00u);
  // tick becomes 0x200, and the unsigned difference 0x200 - 0xFFFFFF00 is again 0x300, so the
  // measured time survives the wrap.
  tick += 0x300;  // the counter wraps
  EXPECT_EQ(app.stoppuhr(false), 0x300u);
  plat::setTicksOverride(nullptr);
}

namespace {
std::string base64Von(const std::string& bytes) {
  FILE* f = std::tmpfile();
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  // The conversion reads from the current position, which is at the end after writing.
  std::rewind(f);
  std::string s = A::base64Datei(f);
  std::fclose(f);
  return s;
}
}  // namespace

TEST(Base64, BekannteWerte) {
  // Three bytes become four characters, and = fills up an incomplete last group: "foob" leaves one
  // byte over and ends in "==". The case with a 0 byte states its length, because a plain literal
  // would stop there.
  struct {
    std::string ein, aus;
  } faelle[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {"Man", "TWFu"},
      {std::string("\xFF\xFE\x00\x80", 4), "//4AgA=="},
  };
  for (auto& f : faelle) EXPECT_EQ(base64Von(f.ein), f.aus) << f.ein;

  // The last argument is the number of valid bytes. The "a" and "n" still in the array must not
  // affect the result when it is 1.
  unsigned char drei[3] = {'M', 'a', 'n'};
  char aus[5] = {};
  A::base64Gruppe(drei, aus, 1);
  EXPECT_STREQ(aus, "TQ==");
  A::base64Gruppe(drei, aus, 2);
  EXPECT_STREQ(aus, "TWE=");

  // From the file's current position, and into a buffer of its capacity.
  FILE* f = std::tmpfile();
  std::fputs("xxfoobar", f);
  std::fseek(f, 2, SEEK_SET);
  // Six bytes give eight characters, which fill this buffer exactly together with the NUL.
  char puffer[9];
  EXPECT_TRUE(A::base64Datei(f, puffer, sizeof puffer));
  EXPECT_STREQ(puffer, "Zm9vYmFy");
  std::fseek(f, 2, SEEK_SET);
  // The old content shows that a refused conversion empties the buffer instead of leaving it as it
  // was.
  char klein[8] = "alt";
  EXPECT_FALSE(A::base64Datei(f, klein, sizeof klein)) << "eight characters need nine bytes";
  EXPECT_STREQ(klein, "");
  std::fclose(f);
}

namespace {
std::string packeText(const std::string& daten) {
  unsigned char* block = nullptr;
  uint32_t n = 0;
  EXPECT_TRUE(A::packe(daten.data(), static_cast<uint32_t>(daten.size()), block, n));
  // The length is passed along because a packed block may contain 0 bytes; the copy has to be made
  // before the block is freed.
  std::string s(reinterpret_cast<char*>(block), n);
  std::free(block);
  return s;
}
bool entpackeText(const std::string& block, std::string& daten) {
  // An invalid address and 77 show that a failure resets both outputs. The std::free below depends
  // on it, since freeing this address would be undefined.
  unsigned char* p = reinterpret_cast<unsigned char*>(0x1);
  uint32_t n = 77;
  bool ok = A::entpacke(block.data(), static_cast<uint32_t>(block.size()), p, n);
  if (ok) {
    daten.assign(reinterpret_cast<char*>(p), n);
  } else {
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(n, 0u);
  }
  std::free(p);
  return ok;
}
}  // namespace

TEST(Packen, RoundTrip) {
  std::mt19937 zufall(3);
  std::string zufaellig(100 * 1024, '\0');
  for (char& c : zufaellig) c = static_cast<char>(zufall());
  // The cases span the extremes: nothing, a single byte, random data that hardly shrinks, and a
  // megabyte of zeros that packs very small.
  std::string faelle[] = {"", "x", zufaellig, std::string(1024 * 1024, '\0'),
                          std::string(3000, 'a') + "b"};
  for (const std::string& daten : faelle) {
    std::string block = packeText(daten);
    ASSERT_GE(block.size(), 4u);
    // Put together byte by byte, so the check does not depend on the machine's byte order. The
    // uint8_t casts prevent sign extension, which would turn 0x80 into 0xFFFFFF80.
    uint32_t laenge = uint32_t(uint8_t(block[0])) | uint32_t(uint8_t(block[1])) << 8 |
                      uint32_t(uint8_t(block[2])) << 16 | uint32_t(uint8_t(block[3])) << 24;
    EXPECT_EQ(laenge, daten.size()) << "little-endian length first";
    EXPECT_EQ(uint8_t(block[4]), 0x78) << "a zlib stream with its header";
    std::string zurueck;
    ASSERT_TRUE(entpackeText(block, zurueck));
    EXPECT_EQ(zurueck, daten);
  }
}

TEST(Packen, DamagedBlocks) {
  std::string block = packeText(std::string(5000, 'q') + "ende");
  std::string daten;
  EXPECT_FALSE(entpackeText("", daten));
  EXPECT_FALSE(entpackeText(block.substr(0, 3), daten));
  EXPECT_FALSE(entpackeText(block.substr(0, 4), daten)) << "a length without a stream";
  // A zlib stream ends with a four-byte checksum, so the cut leaves it incomplete.
  EXPECT_FALSE(entpackeText(block.substr(0, block.size() - 3), daten)) << "cut off";

  std::string falsch = block;
  // The middle of the block lies inside the stream, behind the four length bytes; a change there
  // breaks the decoding or the checksum.
  falsch[block.size() / 2] ^= 0x10;
  EXPECT_FALSE(entpackeText(falsch, daten)) << "a flipped byte";

  std::string zuKurz = block;
  // The upper two length bytes are already 0 because 5004 is below 65536, so the stored length
  // becomes 10.
  zuKurz[0] = 10, zuKurz[1] = 0;  // stored length far too small
  EXPECT_FALSE(entpackeText(zuKurz, daten));

  // Huge stored lengths are refused before anything is allocated.
  std::string riesig = block;
  riesig[0] = riesig[1] = riesig[2] = riesig[3] = '\xFF';
  EXPECT_FALSE(entpackeText(riesig, daten));
  std::string unpassend = block;
  // Deflate expands by roughly 1000 to 1 at best, so a block this small cannot hold 200 MiB.
  uint32_t gross = 200u * 1024u * 1024u;  // below the cap, not from this stream
  for (int i = 0; i < 4; ++i) unpassend[i] = static_cast<char>(gross >> (8 * i));
  EXPECT_FALSE(entpackeText(unpassend, daten));

  // A stored length larger than the data is fine: the bytes produced count.
  std::string mehr = block;
  // Low byte first: 0x10, 0x27 is 0x2710. The data has 5004 bytes, and the result must have that
  // length and not the stored one.
  mehr[0] = static_cast<char>(0x10), mehr[1] = static_cast<char>(0x27);  // 10000
  ASSERT_TRUE(entpackeText(mehr, daten));
  EXPECT_EQ(daten, std::string(5000, 'q') + "ende");
}
