// The tag texts' two forms and the tag search over a Tags folder.
#include "ui_kern/TagSuche.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "app/CApplikation.h"
#include "app/TagText.h"
#include "platform/Paths.h"
#include "tests/support/TestUmgebung.h"

namespace {

TEST(TagTextTest, StoredAndEditForms) {
  // A tag takes one line in its file, so breaks within the tag are stored as tabs.
  EXPECT_EQ(tagGespeichert("eins\r\nzwei"), "eins\tzwei");
  // a text control on GTK gives bare LF; a lone CR is a line break too
  EXPECT_EQ(tagGespeichert("a\nb\rc\r\n\r\nd"), "a\tb\tc\t\td");
  EXPECT_EQ(tagBearbeitet("eins\tzwei\t"), "eins\r\nzwei\r\n");
  // Going to the edit form and back must not change a stored tag.
  EXPECT_EQ(tagGespeichert(tagBearbeitet("x\ty")), "x\ty");
  EXPECT_EQ(CApplikation::kurzText("eins\tzwei"), "eins^zwei");
  // 40 characters are the longest text shown whole; with 41 the first 40 stay and "..." follows.
  EXPECT_EQ(CApplikation::kurzText(std::string(40, 'a')), std::string(40, 'a'));
  EXPECT_EQ(CApplikation::kurzText(std::string(41, 'a')), std::string(40, 'a') + "...");
}

TEST(TagTrefferTest, FileNamesAndPrintLines) {
  struct Fall {
    const char* name;
    bool gueltig;
    int32_t art, id;
  };
  // A valid name is a kind above 0, "_", an id above 0 and ".txt". Kind 9 passes, as kinds are not
  // checked against a list here. The last id does not fit into int32_t and is refused, not
  // wrapped.
  for (Fall f : {Fall{"1_17.txt", true, 1, 17},
                 {"3_42.txt", true, 3, 42},
                 {"9_5.txt", true, 9, 5},
                 {"abc.txt", false, 0, 0},
                 {"0_5.txt", false, 0, 0},
                 {"1_x.txt", false, 0, 0},
                 {"1_0.txt", false, 0, 0},
                 {"2.txt", false, 0, 0},
                 {"-1_5.txt", false, 0, 0},
                 {"1_99999999999.txt", false, 0, 0}}) {
    int32_t a = 0, i = 0;
    EXPECT_EQ(tagDateiObjekt(f.name, a, i), f.gueltig) << f.name;
    // The two numbers count only for a valid name.
    if (f.gueltig) {
      EXPECT_EQ(std::make_pair(a, i), std::make_pair(f.art, f.id)) << f.name;
    }
  }
  EXPECT_EQ(tagTrefferZeile(1, "Alien", "Alien"), "[Box] \tAlien\r\n");
  EXPECT_EQ(tagTrefferZeile(1, "Alien", "Andere"), "[Box] \tAlien\r\n") << "a box has no braces";
  // The box title in braces is left out if it equals the title apart from case.
  EXPECT_EQ(tagTrefferZeile(3, "Der Weg", "DER WEG"), "[Film] \tDer Weg\r\n");
  EXPECT_EQ(tagTrefferZeile(2, "Teil 1", "Die Box"), "[Dvd] \tTeil 1 {Die Box}\r\n");
  EXPECT_EQ(tagTrefferZeile(7, "", ""), "[???] \t\r\n");
  // Percent signs in titles are plain text and must come out unchanged.
  EXPECT_EQ(tagTrefferZeile(3, "%s%n", "%d"), "[Film] \t%s%n {%d}\r\n");
}

class TagSucheTest : public testhilfe::AppOrdnerTest {
 protected:
  void datei(const std::string& name, const std::string& bytes) {
    testhilfe::schreibeDatei(app->getTagsPfad() + name, bytes);
  }
  // Copies kind and id of each hit in list order and frees the list before returning, so no test
  // has to own it.
  std::vector<std::pair<int32_t, int32_t>> suche(int art, const std::string& text) {
    std::vector<std::pair<int32_t, int32_t>> r;
    TagTreffer* t = sucheTags(*app, art, text);
    for (TagTreffer* p = t; p; p = p->pNext) r.emplace_back(p->art, p->id);
    freeTagTreffer(t);
    return r;
  }
};

TEST_F(TagSucheTest, FindsObjectsByPattern) {
  using V = std::vector<std::pair<int32_t, int32_t>>;
  datei("1_17.txt", "Lieblingsfilm\r\nnoch ein Lieblingsfilm\r\n");
  datei("2_5.txt", "Lieblingsfilm\r\n");
  datei("3_42.txt", "zwei\tZeilen\r\nWeihnachten\r\n");
  // Places "Ende" behind 2000 characters, and the pattern "zEnde" spans the join.
  datei("3_8.txt", std::string(2000, 'z') + "Ende\r\n");
  datei("abc.txt", "Lieblingsfilm\r\n");
  datei("0_5.txt", "Lieblingsfilm\r\n");
  datei("1_x.txt", "Lieblingsfilm\r\n");
  datei("1_18.dat", "Lieblingsfilm\r\n");
  plat::makeFolder(app->getTagsPfad() + "1_19.txt");
  // The name is valid, but opening a FIFO for reading would wait for a writer, so the search has
  // to pass it over, as it does the folder above.
  ASSERT_EQ(::mkfifo((app->getTagsPfad() + "1_20.txt").c_str(), 0600), 0);

  // Kind 0 searches all kinds. The text may stand anywhere in a line, and the files with invalid
  // names or another extension give no hit.
  EXPECT_EQ(suche(0, "Lieblings"), (V{{1, 17}, {2, 5}})) << "one hit for two lines";
  EXPECT_EQ(suche(2, "Lieblings"), (V{{2, 5}}));
  EXPECT_EQ(suche(1, "Lieblings"), (V{{1, 17}}));
  EXPECT_EQ(suche(3, "Lieblings"), V{});
  EXPECT_EQ(suche(0, "zwei\tZeilen"), (V{{3, 42}})) << "a tag of two lines";
  EXPECT_EQ(suche(0, "zEnde"), (V{{3, 8}})) << "a line past 1024 characters";
  // "?" takes the "e" and "*" takes "ac" of "Weihnachten".
  EXPECT_EQ(suche(0, "W?ihn*ten"), (V{{3, 42}}));
  EXPECT_EQ(suche(0, "fehlt"), V{});
  EXPECT_EQ(suche(0, ""), V{});

  unsigned char vorher = app->getGrossKlein();
  // With 1 the case must match. The old value is put back below, because it belongs to the
  // application.
  app->setGrossKlein(1);
  EXPECT_EQ(suche(3, "weihnachten"), V{});
  app->setGrossKlein(0);
  EXPECT_EQ(suche(3, "weihnachten"), (V{{3, 42}}));
  app->setGrossKlein(vorher);

  // A folder that does not exist gives no hits and no error.
  app->setTagsPfad(ordner() + "KeineTags/");
  EXPECT_EQ(suche(0, "Lieblings"), V{});
}

}  // namespace
