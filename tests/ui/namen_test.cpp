// The name rules of the person editor and the frame functions computed
// without a window: display titles, renumbering after a delete, stamp tags.
#include "ui_kern/Namen.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>

#include <string>
#include <vector>

#include "db/datenbank/Datenbank.h"
#include "tests/db/DatenbankTest.h"
#include "ui_kern/Rahmenfunktionen.h"

namespace {

// One row of the split table: the input, how many blanks belong to the first part, and the two
// halves expected.
struct Teilung {
  std::string name;
  int n;
  std::string vorname, nachname;
};

TEST(NameRules, SplitAfterTheNthBlank) {
  // The n-th blank is the cut and disappears; later blanks stay in the second half. "Ludwig van
  // Beethoven" with 1 gives "Ludwig" and "van Beethoven". With 0 everything goes to nachname, and
  // with more blanks asked for than exist everything goes to vorname.
  const Teilung faelle[] = {
      {"A B C", 0, "", "A B C"},
      {"A B C", 1, "A", "B C"},
      {"A B C", 2, "A B", "C"},
      {"A B C", 3, "A B C", ""},
      {"A B C", 7, "A B C", ""},
      {"Hans Peter Meier", 2, "Hans Peter", "Meier"},
      {"Ludwig van Beethoven", 1, "Ludwig", "van Beethoven"},
      {"Jürgen Prochnow", 1, "Jürgen", "Prochnow"},
      {"Zoë Çelik Ålund", 2, "Zoë Çelik", "Ålund"},
      {"Madonna", 1, "Madonna", ""},
      {"Madonna", 0, "", "Madonna"},
  };
  for (const Teilung& f : faelle) {
    // Both outputs start non-empty, so an expected "" shows that the function really cleared them.
    std::string vor = "x", nach = "y";
    namen::trenneName(f.name, f.n, vor, nach);
    EXPECT_EQ(vor, f.vorname) << f.name << " " << f.n;
    EXPECT_EQ(nach, f.nachname) << f.name << " " << f.n;
  }
  // a negative count or an empty name leaves both outputs as they were
  for (auto [name, n] : {std::pair<std::string, int>{"A B C", -1}, {"", 1}, {"", 0}}) {
    std::string vor = "alt", nach = "auch alt";
    namen::trenneName(name, n, vor, nach);
    EXPECT_EQ(vor, "alt");
    EXPECT_EQ(nach, "auch alt");
  }
}

TEST(NameRules, NormaliseTrimsAndReducesInnerRunsOfBlanks) {
  // At the ends tabs and line breaks are trimmed as well as blanks, and a name made only of blanks
  // becomes empty.
  const std::pair<std::string, std::string> faelle[] = {
      {"  A    B  ", "A B"},
      {"  Hans   Peter  Meier ", "Hans Peter Meier"},
      {"\tRené  Müller\r\n", "René Müller"},
      {"Ödön", "Ödön"},
      {"    ", ""},
      {"", ""},
      // inside, only the blank counts: a tab stays
      {"A\t\tB", "A\t\tB"},
  };
  for (const auto& [ein, aus] : faelle) EXPECT_EQ(namen::normalisiereName(ein), aus) << ein;
}

TEST(NameRules, CountBlanks) {
  // The raw text is counted without trimming, so "  A  " gives 4, and a tab does not count.
  const std::pair<std::string, int> faelle[] = {{"", 0},      {"Meier", 0}, {"A B C", 2},
                                                {"  A  ", 4}, {"Ä\tÖ", 0},  {"é ß", 1}};
  for (const auto& [name, n] : faelle) EXPECT_EQ(namen::zaehleLeerzeichen(name), n) << name;
}

TEST(NameRules, InstanceIsANumberFromOneTo65535) {
  // An empty text and 0 both mean instance 1, and leading zeros or outer blanks do no harm.
  // Anything else outside the range or not purely digits gives -1; the twelve-digit value does not
  // fit into 32 bits and must be refused, not wrapped.
  const std::pair<std::string, int32_t> faelle[] = {
      {"1", 1},     {"01", 1},        {"0", 1},      {"", 1},       {" 2 ", 2},
      {"00002", 2}, {"65535", 65535}, {"65536", -1}, {"99999", -1}, {"999999999999", -1},
      {"1a", -1},   {"-3", -1},
  };
  for (const auto& [text, wert] : faelle) EXPECT_EQ(namen::leseInstanz(text), wert) << text;
}

class FrameFunctionsTest : public dbtest::DatenbankTest {
 protected:
  void SetUp() override {
    DatenbankTest::SetUp();
    erzeuge();
  }
  // Returns the Pos values in the order in which select delivers the rows, without sorting. They
  // are copied out before delListe releases the list.
  std::vector<int> dvdPositionen(int32_t box) {
    Datensatz7 bsp;
    bsp.Box_Id = box;
    ListenElement* l = tDvdBox.select(bsp);
    std::vector<int> pos;
    for (ListenElement* p = l; p; p = p->pNext)
      pos.push_back(static_cast<Datensatz7*>(p->pObjekt)->Pos);
    Tabelle::delListe(l);
    return pos;
  }
};

TEST_F(FrameFunctionsTest, RenumberingClosesTheGapAndKeepsTheOrder) {
  int32_t box = neuBox("Box");
  // A is created first but sits last, so row order and Pos order differ. Once C at 2 is deleted, A
  // moves from 3 to 2 and B keeps 1, which reads back as {2, 1}.
  int32_t a = neuDvdBox(box, neuDvd("A"), 3);
  neuDvdBox(box, neuDvd("B"), 1);
  int32_t zwei = neuDvdBox(box, neuDvd("C"), 2);
  neuDvdBox(neuBox("Andere"), neuDvd("D"), 5);
  tDvdBox.del(zwei, true);
  EXPECT_TRUE(rahmenkern::normalisiereDvdPositionen(*db, box));
  EXPECT_EQ(dvdPositionen(box), (std::vector<int>{2, 1}));
  // B already stands at 1, yet the result is still true: it reports that the box has rows, not
  // that a number changed.
  tDvdBox.del(a, true);
  EXPECT_TRUE(rahmenkern::normalisiereDvdPositionen(*db, box));
  EXPECT_EQ(dvdPositionen(box), (std::vector<int>{1}));
  // another box is untouched, and an empty box has nothing to renumber
  EXPECT_EQ(dvdPositionen(box + 1), (std::vector<int>{5}));
  EXPECT_FALSE(rahmenkern::normalisiereDvdPositionen(*db, neuBox("Leer")));
  EXPECT_FALSE(rahmenkern::normalisiereDvdPositionen(*db, 0));

  int32_t dvd = neuDvd("Film-DVD");
  // Numbering starts at 1 and closes gaps of any width, so 4 and 9 become 1 and 2.
  for (uint16_t p : {4, 9}) neu2(tDvdFilm, dvd, neuFilm(0), p);
  EXPECT_TRUE(rahmenkern::normalisiereFilmPositionen(*db, dvd));
  Datensatz2 bsp;
  bsp.DVD_Id = dvd;
  ListenElement* l = tDvdFilm.select(bsp);
  std::vector<int> pos;
  for (ListenElement* p = l; p; p = p->pNext)
    pos.push_back(static_cast<Datensatz2*>(p->pObjekt)->Pos);
  Tabelle::delListe(l);
  EXPECT_EQ(pos, (std::vector<int>{1, 2}));
}

TEST_F(FrameFunctionsTest, DisplayTitleOfBoxDvdAndFilm) {
  int32_t box = neuBox("Die Box");
  int32_t dvd = neuDvd("Scheibe Ä");
  int32_t film = neuFilm(12);
  // The original title is stored first, so the main title must win by its kind and not by
  // insertion order.
  neuTitel(film, TITEL_ORIGINAL, "Original");
  neuTitel(film, TITEL_HAUPT, "Haupttitel");
  int32_t ohne = neuFilm(0);
  EXPECT_EQ(rahmenkern::getObjektName(*db, ART_BOX, box), "Die Box");
  EXPECT_EQ(rahmenkern::getObjektName(*db, ART_DVD, dvd), "Scheibe Ä");
  EXPECT_EQ(rahmenkern::getObjektName(*db, ART_FILM, film), "Haupttitel");
  EXPECT_EQ(rahmenkern::getObjektName(*db, ART_FILM, ohne), "");
  // An unknown id, an unknown kind and id 0 all give an empty title instead of an error.
  EXPECT_EQ(rahmenkern::getObjektName(*db, ART_BOX, box + 10), "");
  EXPECT_EQ(rahmenkern::getObjektName(*db, 4, box), "");
  EXPECT_EQ(rahmenkern::getObjektName(*db, ART_BOX, 0), "");
}

TEST_F(FrameFunctionsTest, StampTagsAreAppendedCutAndDuplicatesKept) {
  app->schreibeTagTexte(ART_DVD, 7, {"alt"});
  std::string lang(200, 'x');
  // The 3 limits how many of the new tags are taken, so "nicht" is dropped. The 200 characters are
  // cut to 128, and the second "alt" stays beside the stored one.
  rahmenkern::addStempelTags(*app, ART_DVD, 7, 3, {"neu", "alt", lang, "nicht"});
  EXPECT_EQ(app->leseTagTexte(ART_DVD, 7),
            (std::vector<std::string>{"alt", "neu", "alt", std::string(128, 'x')}));
  rahmenkern::addStempelTags(*app, ART_FILM, 3, 1, {"erster"});
  EXPECT_EQ(app->leseTagTexte(ART_FILM, 3), (std::vector<std::string>{"erster"}));
}

// A tag file that is there but refused (above the limit, a FIFO) is not
// replaced by the stamp tags alone: it stays as it was, and the outcome says why.
TEST_F(FrameFunctionsTest, StampTagsLeaveARefusedTagFileAsItIs) {
  const std::string datei = app->getTagDatei(ART_BOX, 4);
  // One byte over the limit is the smallest size that must be refused.
  const std::string gross(plat::kLimitText + 1, 't');
  {
    std::FILE* f = std::fopen(datei.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(gross.data(), 1, gross.size(), f);
    std::fclose(f);
  }
  plat::ReadOutcome r = rahmenkern::addStempelTags(*app, ART_BOX, 4, 1, {"Stempel"});
  EXPECT_EQ(r.status, plat::ReadStatus::TooLarge);
  std::string bytes;
  int e = 0;
  // The whole content is compared, so a shortened file or an appended tag would both show up.
  ASSERT_TRUE(plat::readRegular(datei, bytes, e));
  EXPECT_EQ(bytes, gross);

  const std::string fifo = app->getTagDatei(ART_FILM, 8);
  // Opening a FIFO for reading normally blocks until a writer appears, so a plain open here would
  // hang the test instead of failing it.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_TRUE(plat::refused(rahmenkern::addStempelTags(*app, ART_FILM, 8, 1, {"Stempel"})));
  struct stat st {};
  // lstat looks at the entry itself without opening it, so the check cannot block.
  ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "still the FIFO";

  // A missing file is no refusal: the status describes the read before the write, and the tag is
  // stored all the same.
  EXPECT_TRUE(rahmenkern::addStempelTags(*app, ART_DVD, 9, 1, {"Stempel"}).status ==
              plat::ReadStatus::Missing);
  EXPECT_EQ(app->leseTagTexte(ART_DVD, 9), (std::vector<std::string>{"Stempel"}));
}

}  // namespace
