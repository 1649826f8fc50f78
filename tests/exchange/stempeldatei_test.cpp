// The stamp-tag exchange file: target letters, the bytes written, the reading
// rules and the replacing import.
#include "exchange/StempelDatei.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/FileError.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "tests/exchange/UnlesbareDateien.h"
#include "tests/db/DatenbankTest.h"
#include "tests/support/TestUmgebung.h"

namespace {

// Stamp tags travel from the database list to a text file and back into records, with their target
// flags written as letters. The tests go from the letters over the text reader to a whole export
// and import. The reader's outcome has two sides: the return value and error number tell whether
// the file could be read, the version flag whether its content is of the right kind.
TEST(StempelTypTest, LettersAndFlags) {
  struct Fall {
    int flags;
    const char* text;
  };
  // B is 1, D is 2 and F is 4, written in this order: 6 = 2 + 4 gives "DF".
  for (Fall f : {Fall{0, ""}, {1, "B"}, {6, "DF"}, {7, "BDF"}, {5, "BF"}})
    EXPECT_EQ(stempelTypText(f.flags), f.text) << f.flags;
  EXPECT_EQ(stempelTypText(0xF8), "") << "the high bits have no letter";
  struct Rueck {
    const char* text;
    int flags;
  };
  // Reading skips characters that are no capital B, D or F and accepts any order: "FxB" gives 4 +
  // 1 = 5. A repeated letter sets its bit once, so "DDD" is 2 and not 6.
  for (Rueck r : {Rueck{"FxB", 5}, {"bdf", 0}, {"", 0}, {"DDD", 2}, {"BDF", 7}, {"xFy", 4}})
    EXPECT_EQ(stempelTypFlags(r.text), r.flags) << r.text;
}

TEST(StempelLesenTest, TableOfFiles) {
  struct Fall {
    const char* name;
    std::string text;  // after the CR LF collapse
    bool fehler;
    std::vector<StempelSatz> saetze;
  };
  std::string lang(130, 'x');
  // The version line must come first and end with a line feed. The same version further down is
  // skipped, another one there discards the records already read. The first tab splits letters
  // from text, and a line without a tab is all text with flags 0. The picture is given its length
  // of 15 because its zero bytes would otherwise end the string early.
  std::vector<Fall> faelle = {
      {"header only", "@V1.1\n# Typ\tText\t\n", false, {}},
      {"empty file", "", false, {}},
      {"no version line", "DF\tabc\n", true, {}},
      {"comment first", "# Typ\tText\t\n@V1.1\nB\tx\n", true, {}},
      {"a picture", std::string("\x89PNG\n\x1a\n\0\0\0\rIHDR", 15), true, {}},
      {"version again later", "@V1.1\nB\teins\n@V1.1\n\tzwei\n", false, {{1, "eins"}, {0, "zwei"}}},
      {"no tab", "@V1.1\nnur Text\n", false, {{0, "nur Text"}}},
      {"empty line", "@V1.1\n\n", false, {{0, ""}}},
      {"lower case letters", "@V1.1\nbdf\tx\n", false, {{0, "x"}}},
      {"further tabs", "@V1.1\nF\ta\tb\n", false, {{4, "a\tb"}}},
      {"last line without LF", "@V1.1\nD\tende", false, {{2, "ende"}}},
      {"cut to 128", "@V1.1\nB\t" + lang + "\n", false, {{1, std::string(128, 'x')}}},
      {"long line stays one record",
       "@V1.1\n" + std::string(3000, 'y') + "\n",
       false,
       {{0, std::string(128, 'y')}}},
      {"old version later", "@V1.1\nB\tvorher\n@V1.0\nD\tnachher\n", true, {}},
      {"version without LF", "@V1.1", true, {}},
  };
  for (const Fall& f : faelle) {
    StempelLesung l = leseStempelText(f.text);
    EXPECT_EQ(l.versionsFehler, f.fehler) << f.name;
    EXPECT_EQ(l.saetze, f.saetze) << f.name;
  }
  // The version found is kept without its @ and line feed, ready for the message.
  StempelLesung alt = leseStempelText("@V1.0\n");
  EXPECT_EQ(alt.istVersion, "V1.0");
  // the first line of a file that is none, as the message shows it
  EXPECT_EQ(leseStempelText(std::string("\x89PNG\n\x1a\n", 7)).istVersion, "\x89PNG");
  // The shown line ends after 64 characters and its tab becomes a question mark: B, ? and 62 of
  // the 100 x.
  EXPECT_EQ(leseStempelText("B\t" + std::string(100, 'x') + "\nD\ty\n").istVersion,
            "B?" + std::string(62, 'x'));
}

// Gives each test an open database and turns its stamp tags into plain records that can be
// compared.
class StempelDateiTest : public dbtest::DatenbankTest {
 protected:
  void SetUp() override {
    DatenbankTest::SetUp();
    erzeuge();
  }
  int32_t neu(uint8_t typ, const std::string& text) {
    Datensatz11 s;
    s.Typ = typ;
    dbtest::text(s.cpText, text);
    return db->insertStempelTag(s);
  }
  // The records are built before the list is freed, so the result can still be compared after the
  // database object is gone.
  std::vector<StempelSatz> gespeichert() {
    ListenElement* l = db->getStempelTagListe();
    std::vector<StempelSatz> s = stempelSaetze(l);
    db->FreeStempelTagListe(l);
    return s;
  }
};

TEST_F(StempelDateiTest, ExportBytesAndImportIntoAFreshProgramFolder) {
  neu(6, "DVD und Film");
  neu(0, "ohne Ziel");
  // The tab inside the text is written as it is. It survives the way back because the reader
  // splits at the first tab alone.
  neu(7, "zwei\tZeilen");
  std::string pfad = ordner() + "Stempeltags.stg";
  ListenElement* liste = db->getStempelTagListe();
  ASSERT_TRUE(schreibeStempelDatei(pfad, liste));
  db->FreeStempelTagListe(liste);
  EXPECT_EQ(testhilfe::leseDatei(pfad),
            "@V1.1\r\n# Typ\tText\t\r\nDF\tDVD und Film\r\n\tohne Ziel\r\nBDF\tzwei\tZeilen\r\n");
  std::vector<StempelSatz> vorher = gespeichert();

  // a fresh data folder with a stamp tag of its own, which the import replaces
  db.reset();
  // The new path must be set and its folder made before erzeuge(), which opens the database there.
  app->setDatenPfad(ordner() + "Neu/");
  plat::makeFolder(app->getDatenPfad());
  erzeuge();
  neu(1, "alt");
  StempelLesung l;
  int fehler = 0;
  ASSERT_TRUE(leseStempelDatei(pfad, l, fehler));
  ASSERT_FALSE(l.versionsFehler);
  ListenElement* alte = db->getStempelTagListe();
  // The result counts the tags put in, here the 3 from the file, and not the single old one that
  // they replace.
  EXPECT_EQ(ersetzeStempelTags(*db, alte, l.saetze), 3);
  db->FreeStempelTagListe(alte);
  EXPECT_EQ(gespeichert(), vorher);

  // nothing read: nothing replaced
  alte = db->getStempelTagListe();
  EXPECT_EQ(ersetzeStempelTags(*db, alte, {}), 0);
  db->FreeStempelTagListe(alte);
  EXPECT_EQ(gespeichert(), vorher);

  StempelLesung fehlt;
  EXPECT_FALSE(leseStempelDatei(ordner() + "fehlt.stg", fehlt, fehler));
  EXPECT_EQ(fehler, ENOENT);
}

}  // namespace

namespace {
using testhilfe::Unlesbar;
using testhilfe::UNLESBAR;
}  // namespace

// Each row of the shared table creates its own kind of unreadable path. Such a failure must not be
// reported as a wrong version, since no content was judged.
TEST(StempelLesenTest, FilesThatCannotBeReadAreRefusedWithTheirCause) {
  testhilfe::TempOrdner tmp;
  for (const Unlesbar& f : UNLESBAR) {
    SCOPED_TRACE(f.name);
    std::string pfad = tmp.pfad() + f.name + ".stg";
    f.mache(pfad);
    StempelLesung l;
    l.saetze.push_back({});
    int fehler = 0;
    EXPECT_FALSE(leseStempelDatei(pfad, l, fehler));
    EXPECT_FALSE(l.versionsFehler);
    std::string meldung = plat::readErrorMessage(pfad, fehler);
    // rfind() with start 0 that returns 0 means "begins with". The cause may stand anywhere after
    // this first line.
    EXPECT_EQ(meldung.rfind("Die Datei \"" + pfad + "\" kann nicht gelesen werden.\n", 0), 0u)
        << meldung;
    EXPECT_NE(meldung.find(f.ursache), std::string::npos) << meldung;
  }
}
