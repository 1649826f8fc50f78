// Registry values of the application object and window placements.
#include <gtest/gtest.h>

#include "app/CApplikation.h"
#include "platform/Registry.h"
#include "tests/support/TestUmgebung.h"

using plat::Registry;

namespace {
// The tests drive an application object against the settings store and read results back through
// its getters or straight through Registry, so a default merely handed out can be told from a
// value that was stored. Window placements travel as comma-separated text: FakeFenster supplies or
// receives the numeric form, and the application converts between the two. Order matters in the
// option tests, because a first write has to create the key before defaults come into play.
class RegTest : public testhilfe::ProgrammOrdnerTest {};

class FakeFenster : public plat::PlaceableWindow {
 public:
  // Serves both directions: a test fills it before saving, and loading leaves the applied
  // placement here.
  plat::WindowPlacement aktuell;
  // Counts applied placements, so a refused text shows as 0.
  int gesetzt = 0;
  bool getPlacement(plat::WindowPlacement& p) override {
    p = aktuell;
    return true;
  }
  bool setPlacement(const plat::WindowPlacement& p) override {
    aktuell = p;
    ++gesetzt;
    return true;
  }
};
}  // namespace

TEST_F(RegTest, OptionGettersWithAndWithoutKey) {
  CApplikation app;
  using Getter = BOOL (CApplikation::*)(int32_t&);
  struct Fall {
    Getter get;
    const char* name;
    int32_t vorgabe;
  } faelle[] = {{&CApplikation::getOptions, "Options", 47118},
                {&CApplikation::getOptions2, "Options2", 12},
                {&CApplikation::getFilmTitelSuche, "FilmTitelSuche", 7},
                {&CApplikation::getFilter, "Filter", -1},
                {&CApplikation::getXMLFilter, "XMLFilter", -1},
                {&CApplikation::getMaxFilmeAufklappen, "MaxFilmeAufklappen", 10}};
  for (const auto& f : faelle) {
    // 555 is none of the defaults in the table, so an untouched variable can be told from one that
    // received a default.
    int32_t w = 555;
    EXPECT_FALSE((app.*f.get)(w)) << f.name;
    EXPECT_EQ(w, 555) << "untouched without key: " << f.name;
  }
  // Writing an unrelated value creates the key. From here on a missing option yields its default
  // and TRUE instead of FALSE.
  ASSERT_TRUE(app.schreibeString("BinaryPath", "x"));
  for (const auto& f : faelle) {
    int32_t w = 555;
    EXPECT_TRUE((app.*f.get)(w)) << f.name;
    EXPECT_EQ(w, f.vorgabe) << f.name;
    uint32_t raw;
    EXPECT_FALSE(Registry::readDword(f.name, raw)) << "the default is not written back";
  }
  EXPECT_TRUE(app.setFilter(-1));
  // 3 differs from the default 10, so reading it back shows that a stored value takes precedence.
  EXPECT_TRUE(app.setMaxFilmeAufklappen(3));
  int32_t w = 0;
  EXPECT_TRUE(app.getFilter(w));
  EXPECT_EQ(w, -1);
  EXPECT_TRUE(app.getMaxFilmeAufklappen(w));
  EXPECT_EQ(w, 3);
}

TEST_F(RegTest, LeseDwordWritesTheDefaultBackOnlyWhenTheKeyExists) {
  CApplikation app;
  int32_t w = 42;
  app.leseDword("Funktion_Id", w);
  EXPECT_EQ(w, 42);
  EXPECT_FALSE(Registry::keyExists());
  ASSERT_TRUE(app.schreibeString("BinaryPath", "x"));
  // The key now exists but the value does not: the 42 in the variable counts as the default and is
  // stored.
  app.leseDword("Funktion_Id", w);
  uint32_t raw = 0;
  ASSERT_TRUE(Registry::readDword("Funktion_Id", raw));
  EXPECT_EQ(raw, 42u);
  ASSERT_TRUE(app.schreibeDword("Funktion_Id", 7));
  app.leseDword("Funktion_Id", w);
  EXPECT_EQ(w, 7);
}

TEST_F(RegTest, StringsOfAtMostTheirBufferSize) {
  CApplikation app;
  std::string s = "alt";
  EXPECT_FALSE(app.leseString("DvdRom", s));
  ASSERT_TRUE(app.schreibeString("DvdRom", "E"));
  EXPECT_TRUE(app.leseString("DvdRom", s));
  EXPECT_EQ(s, "E");
  ASSERT_TRUE(app.schreibeString("Export", std::string(256, 'x')));
  EXPECT_FALSE(app.leseString("Export", s)) << "does not fit 256 bytes with its NUL";
  // The picture path has a larger limit than the other texts: 259 characters and the NUL fill 260
  // bytes, and one character more is refused.
  ASSERT_TRUE(app.setLastPicPath(std::string(259, 'p')));
  EXPECT_TRUE(app.getLastPicPath(s));
  ASSERT_TRUE(app.setLastPicPath(std::string(260, 'p')));
  EXPECT_FALSE(app.getLastPicPath(s));
}

TEST_F(RegTest, PlacementTextTable) {
  CApplikation app;
  // A usable text has ten numbers, the last four being the rectangle. An eleventh is the extra
  // value, 200 when absent, and a twelfth is ignored. Letters or nine numbers return true but
  // apply nothing, while a missing value or a number outside signed 32 bits returns false and
  // leaves extra alone. A rectangle from -2147483648 to 2147483647 is refused as well, since its
  // width of 4294967295 does not fit.
  struct Fall {
    const char* text;  // nullptr: value missing
    bool angewendet;
    int extra;  // -7: untouched
    bool ergebnis;
  } faelle[] = {
      {"0,1,-1,-1,-1,-1,10,20,810,620,", true, 200, true},
      {"0,3,-1,-1,-1,-1,10,20,810,620,333,", true, 333, true},
      {"0,1,-1,-1,-1,-1,10,20,810,620,333,44,", true, 333, true},
      {"abc", false, 200, true},
      {"0,1,-1,-1,-1,-1,10,20,810,", false, 200, true},
      {nullptr, false, -7, false},
      // numbers or a rectangle beyond 32 bits refuse the text
      {"0,1,-1,-1,-1,-1,10,20,4294967306,620,", false, -7, false},
      {"0,1,-1,-1,-1,-1,10,20,810,620,2147483648,", false, -7, false},
      {"0,1,-1,-1,-1,-1,-99999999999999999999,20,810,620,", false, -7, false},
      {"0,1,-1,-1,-1,-1,-2147483648,20,2147483647,620,", false, -7, false},
      {"0,1,-1,-1,-1,-1,10,-2147483648,810,2147483647,", false, -7, false},
      {" 0,+1,-1,-1,-1,-1,10x,20,810,620,", true, 200, true},
  };
  for (const auto& f : faelle) {
    Registry::deleteValue("WP_test");
    // Keeps the key present after the deletion, so the nullptr case meets a missing value and not
    // a missing key.
    ASSERT_TRUE(app.schreibeString("BinaryPath", "x"));
    if (f.text) {
      ASSERT_TRUE(app.schreibeString("WP_test", f.text));
    }
    FakeFenster fenster;
    int extra = -7;
    EXPECT_EQ(app.ladeFensterPosition("WP_test", &fenster, &extra) == TRUE, f.ergebnis)
        << (f.text ? f.text : "(missing)");
    EXPECT_EQ(fenster.gesetzt, f.angewendet ? 1 : 0) << (f.text ? f.text : "(missing)");
    EXPECT_EQ(extra, f.extra) << (f.text ? f.text : "(missing)");
    if (f.angewendet) {
      EXPECT_EQ(fenster.aktuell.left, 10);
      EXPECT_EQ(fenster.aktuell.bottom, 620);
    }
  }
  // longer than 255 characters does not fit the buffer
  ASSERT_TRUE(app.schreibeString("WP_test", std::string(250, ' ') + "1,2,3,4,5,6,7,8,9,10,"));
  FakeFenster fenster;
  EXPECT_FALSE(app.ladeFensterPosition("WP_test", &fenster, nullptr));
  EXPECT_FALSE(app.ladeFensterPosition("WP_test", nullptr, nullptr));
}

TEST_F(RegTest, SavedPlacementNeverMinimisedAndWithExtra) {
  CApplikation app;
  FakeFenster fenster;
  // The minimised state becomes 1 in the saved text; the other numbers are written as they are.
  fenster.aktuell = {0, plat::SHOW_MINIMIZED, -1, -1, -1, -1, 5, 6, 105, 206};
  EXPECT_TRUE(app.speichereFensterPosition("WP_main", &fenster, nullptr));
  std::string s;
  ASSERT_TRUE(app.leseString("WP_main", s));
  EXPECT_EQ(s, "0,1,-1,-1,-1,-1,5,6,105,206,");
  int extra = 321;
  // The maximised state is kept as 3, and the extra value follows the rectangle as an eleventh
  // number.
  fenster.aktuell.showCmd = plat::SHOW_MAXIMIZED;
  EXPECT_TRUE(app.speichereFensterPosition("WP_main", &fenster, &extra));
  ASSERT_TRUE(app.leseString("WP_main", s));
  EXPECT_EQ(s, "0,3,-1,-1,-1,-1,5,6,105,206,321,");
  FakeFenster neu;
  int back = 0;
  EXPECT_TRUE(app.ladeFensterPosition("WP_main", &neu, &back));
  EXPECT_EQ(neu.aktuell.showCmd, plat::SHOW_MAXIMIZED);
  EXPECT_EQ(back, 321);
  app.loescheFensterPosition();
  EXPECT_FALSE(app.ladeFensterPosition("WP_main", &neu, &back));
}
