// The info lists of a box, DVD and film against texts written out by hand.
#include "ui_kern/Infoliste.h"

#include <initializer_list>

#include "app/ZeilenZiel.h"
#include "tests/support/KleineSammlung.h"

namespace {

// Compares the text that Infoliste writes for boxes, DVDs and films with lines written out here.
// liste() collects the output in memory through a TextZiel, and text() builds the expected side by
// ending each line with CR LF, so a wrong line end fails too. T is the separator line that closes
// each block. The records come from the small collection of the base class or are filled by hand
// where single fields matter.
const std::string T = INFO_TRENNER;

std::string text(std::initializer_list<std::string> z) {
  std::string t;
  for (const std::string& s : z) t += s + "\r\n";
  return t;
}

class InfolisteTest : public testhilfe::KleineSammlung {
 protected:
  // Makes a new target and a new Infoliste for each call, so no output or state passes from one
  // list to the next. f may make several calls on the same list; ids switches the lines with the
  // record ids on.
  template <class F>
  std::string liste(F f, bool ids = false) {
    TextZiel ziel;
    Infoliste l(*db, *app, ziel, ids);
    f(l);
    return ziel.text;
  }
};

TEST(InfoTrennerTest, HundredAndOneDashesAndDotsFromDashToDash) {
  ASSERT_EQ(T.size(), 101u);
  // With 101 characters the last index is 100, an even one, so the line ends with a dash as it
  // begins.
  for (size_t i = 0; i < T.size(); ++i) EXPECT_EQ(T[i], i % 2 ? '.' : '-') << i;
}

TEST_F(InfolisteTest, ABoxListHoldsTheListsOfItsDvdsAndFilms) {
  BoxElement* b = ladeBox(box);
  // One call for the box goes down through its DVD to both films. 4000000000 is above 2147483647,
  // so the low word must be printed unsigned; as a signed number it would read -294967296. The
  // second film has no fields but its title and comment, so its block closes right after the
  // title.
  EXPECT_EQ(liste([&](Infoliste& l) { l.zeigeInfoliste(b); }),
            text({T,
                  "Information zur DVD-Box \"Die „Große“ Box & <mehr>\"",
                  "EAN:\t\t[4012345678901]",
                  "Verpackungstyp:\t'Amaray'",
                  T,
                  "Information zur DVD \"Teil 1 'Anfang'\"",
                  "Produktionsjahr:\t2004",
                  "Gesamtlänge:\t180 Minuten",
                  "Regionalcode(s):\t1 3 ",
                  "Seriennummer:\t123456",
                  "Bytes Low:\t4000000000",
                  "Bytes High:\t1",
                  "DVD-Format:\t'DVD-9'",
                  "DVD-Extras:",
                  "          Trailer",
                  T,
                  "Information zum Film \"Der Weg\"",
                  "Originaltitel:\t\"The Way\"",
                  "Weitere Titel:",
                  "          \"Weg, der\"",
                  "Freigabealter:\t12",
                  "Produktionsjahr:\t2003",
                  "Gesamtlänge:\t95 Minuten",
                  "Bildformate:",
                  "          16:9",
                  "Genre:",
                  "          Drama",
                  "          Komödie",
                  "Sprachen:",
                  "          Deutsch / DD 5.1",
                  "Untertitel:",
                  "          Englisch",
                  "Film-Personen:",
                  "          Regie:",
                  "               Müller, Hans",
                  "                    Hänschen",
                  "          Darsteller:",
                  "               O'Brien, Zoë",
                  T,
                  "Inhaltsbeschreibung:",
                  "Zeile 1\r\nZeile <2> & €",
                  T,
                  "Information zum Film \"Zweiter\"",
                  T,
                  "Kommentar:",
                  "Gut.",
                  T}));
}

TEST_F(InfolisteTest, AnEmptyBoxGivesThreeLines) {
  BoxElement* b = ladeBox(leereBox);
  EXPECT_EQ(liste([&](Infoliste& l) { l.zeigeInfoliste(b); }),
            text({T, "Information zur DVD-Box \"Leer\"", T}));
  EXPECT_EQ(liste([&](Infoliste& l) { l.zeigeInfoliste(b); }, true),
            text({T, "Information zur DVD-Box \"Leer\"", "Box-ID [2]", T}));
}

TEST_F(InfolisteTest, TheIdOptionAddsTheIdLinesAndAListOnItsOwnHasNoLeadingSeparator) {
  BoxElement* b = ladeBox(box);
  FilmElement* zweiter = b->pDvds->pFilme->pNext;
  EXPECT_EQ(liste([&](Infoliste& l) { l.zeigeFilmInfoliste(zweiter); }, true),
            text({"Information zum Film \"Zweiter\"", "Film-ID [2]", T, "Kommentar:", "Gut.", T}));
  std::string dvd = liste([&](Infoliste& l) { l.zeigeDvdInfoliste(b->pDvds); }, true);
  EXPECT_EQ(dvd.substr(0, dvd.find("Produktionsjahr")),
            text({"Information zur DVD \"Teil 1 'Anfang'\"", "DVD-ID [1]"}));
  // The id option is passed on from the DVD to the films listed below it.
  EXPECT_NE(dvd.find("Film-ID [1]"), std::string::npos);
}

TEST_F(InfolisteTest, OnlyTheFieldsThatAreSetHaveLines) {
  DvdElement d;
  dbtest::text(d.cpText, "Nackt");
  // BytesHigh alone is enough to bring out both byte lines, with 0 for the low word. The region
  // line appears as well although no code is set, while the unknown format gives no line.
  d.BytesHigh = 1;
  d.Formate_Id = 999;  // no such format
  EXPECT_EQ(liste([&](Infoliste& l) { l.zeigeDvdInfoliste(&d); }),
            text({"Information zur DVD \"Nackt\"", "Regionalcode(s):\t", "Bytes Low:\t0",
                  "Bytes High:\t1", T}));
  FilmElement f;
  dbtest::text(f.cpTitel, "Frei");
  f.FSK = 18;
  EXPECT_EQ(liste([&](Infoliste& l) { l.zeigeFilmInfoliste(&f); }),
            text({"Information zum Film \"Frei\"", "Freigabealter:\t18", T}));
  // 0 counts as no age rating, so the line disappears.
  f.FSK = 0;
  EXPECT_EQ(liste([&](Infoliste& l) { l.zeigeFilmInfoliste(&f); }),
            text({"Information zum Film \"Frei\"", T}));
  // A null record writes nothing at all, not even a separator.
  EXPECT_EQ(liste([&](Infoliste& l) {
              l.zeigeInfoliste(nullptr);
              l.zeigeDvdInfoliste(nullptr);
              l.zeigeFilmInfoliste(nullptr);
            }),
            "");
}

}  // namespace
