// The overview settings file: its bytes, the round trip, the key codes of
// damaged files, the value of a key and the page's extension.
#include <gtest/gtest.h>

#include "exchange/UebersichtDaten.h"
#include "platform/TextFile.h"
#include "tests/support/TestUmgebung.h"

namespace {

// Takes the overview settings through a file and back. einstellungenText turns the five fields
// into text, plat::writeText and plat::readText carry it over the disk, and leseEinstellungen
// fills the fields again and returns a bit sum of the parts it found. leseWert, which takes one
// value out of a line, and mitHtmlEndung are checked on their own with tables.
UebersichtDaten beispiel() {
  UebersichtDaten d;
  d.Vorlage = "Übersicht 1.html";
  d.Ziel = "/home/a b/Seite.html";
  d.Titel = "Meine Filme";
  d.Hintergrund = "/home/a b/Wand.png";
  // The inner quotes go into the file unescaped. They survive because the last quote of the line
  // closes the value, not the next one.
  d.Ueberschrift = "Alles über \"Kino\"";
  return d;
}

TEST(UebersichtDatenTest, FileBytesAndRoundTrip) {
  testhilfe::TempOrdner tmp;
  std::string pfad = tmp.pfad() + "a.ini";
  ASSERT_TRUE(plat::writeText(pfad, uebersicht::einstellungenText(beispiel())));
  EXPECT_EQ(testhilfe::leseDatei(pfad),
            "@V1.0\r\n\r\n# Vorlage-Datei\r\nVorlage=\"Übersicht 1.html\"\r\n\r\n"
            "# Zieldatei\r\nZiel=\"/home/a b/Seite.html\"\r\n\r\n"
            "# Listentitel\r\nTitel=\"Meine Filme\"\r\n\r\n"
            "# Listen-Überschrift\r\nUeberschrift=\"Alles über \"Kino\"\"\r\n\r\n"
            "# Hintergrundbild\r\nHintergrund=\"/home/a b/Wand.png\"\r\n\r\n");
  std::string text;
  ASSERT_TRUE(plat::readText(pfad, text));
  UebersichtDaten d;
  // 63 is all six bits: 1 for the version line and one for each of the five keys.
  EXPECT_EQ(uebersicht::leseEinstellungen(text, d), 63);
  UebersichtDaten e = beispiel();
  EXPECT_EQ(d.Vorlage, e.Vorlage);
  EXPECT_EQ(d.Ziel, e.Ziel);
  EXPECT_EQ(d.Titel, e.Titel);
  EXPECT_EQ(d.Hintergrund, e.Hintergrund);
  EXPECT_EQ(d.Ueberschrift, e.Ueberschrift);
}

TEST(UebersichtDatenTest, KeyCodesOfDamagedFiles) {
  const std::string alle = uebersicht::einstellungenText(beispiel());
  struct Fall {
    std::string text;
    int code;
  } faelle[] = {
      {alle.substr(alle.find('\n') + 1), 62},  // no version line
      {"@V1.0\n", 1},
      {"", 0},
      {"@V9\nVorlage=v\nZiel=z\nUeberschrift=u\nHintergrund=h\n", 55},
      {"# Titel=\n@V1.0\n", 1},  // comments count for nothing
  };
  for (const Fall& f : faelle) {
    // d starts filled, so the empty fields below show that a sum short of 63 leaves neither old
    // values nor new ones, even at 62 where all five can be read. A missing title gives 63 - 8 =
    // 55.
    UebersichtDaten d = beispiel();
    EXPECT_EQ(uebersicht::leseEinstellungen(f.text, d), f.code) << f.text;
    EXPECT_TRUE(d.Vorlage.empty() && d.Ziel.empty() && d.Titel.empty() && d.Hintergrund.empty() &&
                d.Ueberschrift.empty());
  }
  // A heading holding "Titel=" is taken as the title: that key comes first.
  UebersichtDaten d;
  // The heading's line counts for the title again and its own bit stays unset: 63 - 16 = 47. The
  // empty Hintergrund= still counts as found.
  EXPECT_EQ(uebersicht::leseEinstellungen(
                "@V1.0\nVorlage=v\nZiel=z\nTitel=abc\nUeberschrift=\"Titel=x\"\nHintergrund=\n", d),
            47);
}

TEST(UebersichtDatenTest, ValueOfAKey) {
  struct Fall {
    std::string zeile, key;
    bool gefunden;
    std::string wert;
  } faelle[] = {
      {"Titel=abc\n", "Titel=", true, "abc"},
      {"Titel=\"a\"b\"\n", "Titel=", true, "a\"b"},
      {"Titel=\"\"\n", "Titel=", true, ""},
      {"Titel=\"\n", "Titel=", true, ""},
      {"  Titel=\"x\" rest\"\n", "Titel=", true, "x\" rest"},
      {"Titel=\"abc\"\r\n", "Titel=", true, "abc\"\r"},  // why lines are read in text mode
      {"Ziel=x\n", "Titel=", false, "alt"},
  };
  for (const Fall& f : faelle) {
    // A key that is not found must leave this value as it was.
    std::string w = "alt";
    EXPECT_EQ(uebersicht::leseWert(f.zeile, f.key, w), f.gefunden) << f.zeile;
    EXPECT_EQ(w, f.wert) << f.zeile;
  }
}

TEST(UebersichtDatenTest, PageGetsTheHtmlExtension) {
  // Case does not matter for the ending, but .htm is not accepted in its place.
  const std::pair<const char*, const char*> faelle[] = {
      {"/a/seite", "/a/seite.html"}, {"/a/seite.HTML", "/a/seite.HTML"},
      {"/a/seite.htm", "/a/seite.htm.html"}, {"", ".html"}, {".html", ".html"}};
  for (const auto& [ein, aus] : faelle) EXPECT_EQ(uebersicht::mitHtmlEndung(ein), aus) << ein;
}

}  // namespace
