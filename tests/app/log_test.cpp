// Trace log, message files and the date and time texts.
#include <gtest/gtest.h>

#include <thread>

#include "app/CApplikation.h"
#include "platform/Paths.h"
#include "tests/support/TestUmgebung.h"

using testhilfe::leseDatei;

namespace {
class LogTest : public testhilfe::ProgrammOrdnerTest {};
}

TEST_F(LogTest, MaskDecidesWhichLevelsAreWritten) {
  struct Fall {
    // Each level has a bit of its own: 2 lets table messages through, 8 memory messages, and 10 =
    // 2 + 8 both.
    int32_t maske;
    bool tabelle, speicher;
  } faelle[] = {{0, false, false}, {2, true, false}, {8, false, true}, {10, true, true}};
  for (const auto& f : faelle) {
    // Each row starts without a log file, so text of an earlier mask cannot be found by mistake,
    // and the check for no file at all has a meaning.
    plat::deleteFile(logDatei);
    logMaske = f.maske;
    schreibeLog(LOG_TABELLE, "tabelle");
    schreibeLog(LOG_SPEICHER, "speicher");
    std::string log = leseDatei(logDatei);
    EXPECT_EQ(log.find("tabelle") != std::string::npos, f.tabelle) << f.maske;
    EXPECT_EQ(log.find("speicher") != std::string::npos, f.speicher) << f.maske;
    if (f.maske == 0) {
      EXPECT_FALSE(plat::isFile(logDatei)) << "mask 0 creates no file";
    }
  }
}

TEST_F(LogTest, LineFormatWithCrLf) {
  // The clock is fixed, so the stamp can be compared as text. The one-digit values show the
  // padding: 5 becomes 05 and 9:3:7 becomes 09:03:07.
  testhilfe::FesteZeit zeit(5, 7, 2024, 9, 3, 7);
  logMaske = 2;
  schreibeLog(LOG_TABELLE, "inserted cpText [%s] into %s", "Ab\xE4", "Genre");
  // An argument far longer than a usual line buffer must arrive uncut. The byte \xE4 above is
  // expected in the file unchanged, without conversion to another encoding.
  schreibeLog(LOG_TABELLE, "%s", std::string(3000, 'x').c_str());
  EXPECT_EQ(leseDatei(logDatei), "<05.07.2024 09:03:07>: inserted cpText [Ab\xE4] into Genre\r\n"
                                 "<05.07.2024 09:03:07>: " + std::string(3000, 'x') + "\r\n");
}

TEST_F(LogTest, RotationAfterTheWriteThatPassesFiveMebibytes) {
  testhilfe::FesteZeit zeit(5, 7, 2024, 9, 3, 7);
  logMaske = 2;
  // 26 bytes: 21 for the stamp in brackets, 2 for colon and blank, 1 for the x and 2 for the line
  // end. The sizes below are worked out from this length.
  const std::string zeile = "<05.07.2024 09:03:07>: x\r\n";  // what one call writes
  for (int64_t ueber : {0, 1}) {
    plat::deleteFile(logDatei);
    testhilfe::schreibeDatei(logBakDatei, "alt");
    // The file is filled so that one more line brings it to the limit plus ueber. With 0 it ends
    // exactly at LOG_MAX_GROESSE and stays; with 1 it is one byte over and moves to the backup.
    std::string vorher(LOG_MAX_GROESSE + ueber - static_cast<int64_t>(zeile.size()), 'a');
    testhilfe::schreibeDatei(logDatei, vorher);
    schreibeLog(LOG_TABELLE, "x");
    if (ueber == 0) {
      EXPECT_EQ(plat::fileSize(logDatei), LOG_MAX_GROESSE);
      EXPECT_EQ(leseDatei(logBakDatei), "alt");
    } else {
      EXPECT_FALSE(plat::isFile(logDatei));
      // The backup holds the line that passed the limit as well, so the size is checked after the
      // write. The old content "alt" is replaced, not extended.
      EXPECT_EQ(leseDatei(logBakDatei), vorher + zeile);
      schreibeLog(LOG_TABELLE, "x");
      EXPECT_EQ(leseDatei(logDatei), zeile) << "the next call starts a new file";
    }
  }
}

TEST_F(LogTest, RotationKeepsTheLogWhenTheBackupCannotBeWritten) {
  logMaske = 2;
  // A folder in the backup's place: the copy fails as on a full disk.
  plat::makeFolder(logBakDatei);
  testhilfe::schreibeDatei(logDatei, std::string(LOG_MAX_GROESSE, 'a'));
  schreibeLog(LOG_TABELLE, "x");
  // The log may grow past the limit when no backup can be made, because emptying it then would
  // lose the trace.
  EXPECT_GT(plat::fileSize(logDatei), LOG_MAX_GROESSE) << "the trace is kept";
  EXPECT_TRUE(plat::isFolder(logBakDatei));
}

TEST_F(LogTest, TwoThreadsLoseNoLineAndRotateOnce) {
  logMaske = 2;
  // close below the limit, so that the threads together pass it once
  const std::string zeile = "<01.01.2000 00:00:00>: t0 0000\r\n";
  testhilfe::FesteZeit zeit(1, 1, 2000, 0, 0, 0);
  // Each line has 32 bytes, so there is room for 1000 of them. The 1001st passes the limit, and
  // the other 2999 take only 95,968 bytes in the new file, which leaves a second rotation out of
  // reach.
  testhilfe::schreibeDatei(logDatei, std::string(LOG_MAX_GROESSE - 1000 * zeile.size(), 'a'));
  auto arbeit = [](int t) {
    // Four digits hold the counter up to 1999 at a constant width, so all lines are equally long
    // and the total size can be checked.
    for (int i = 0; i < 2000; ++i) schreibeLog(LOG_TABELLE, "t%d %04d", t, i);
  };
  std::thread a(arbeit, 0), b(arbeit, 1);
  a.join();
  b.join();
  std::string bak = leseDatei(logBakDatei), log = leseDatei(logDatei);
  ASSERT_FALSE(bak.empty());
  size_t zeilen = 0;
  // The filler consists of the letter a only, so the first bracket marks the start of the first
  // real line. Backup and new log are joined because the rotation splits the lines between them.
  std::string alles = bak.substr(bak.find('<')) + log;
  for (size_t p = 0; (p = alles.find("\r\n", p)) != std::string::npos; p += 2) ++zeilen;
  EXPECT_EQ(zeilen, 4000u);
  EXPECT_EQ(alles.size(), 4000u * zeile.size()) << "no partial or interleaved line";
}

TEST_F(LogTest, MessageFilesAppendLinesAndFailQuietly) {
  // The result 0 means the folder was newly made. schreibeMeldung does not make it, as the last
  // check shows: with a missing folder it returns false.
  ASSERT_EQ(CApplikation::erzeugeVerzeichnis(meldungenPfad), 0);
  meldungsDatei = "test.log";
  EXPECT_TRUE(schreibeMeldung("eins %d", 1));
  EXPECT_TRUE(schreibeMeldung("zwei"));
  EXPECT_EQ(leseDatei(meldungenPfad + "test.log"), "eins 1\r\nzwei\r\n");
  meldungenPfad = ordner() + "fehlt/";
  EXPECT_FALSE(schreibeMeldung("drei"));
}

TEST_F(LogTest, SetLogDateiNamesAndFolders) {
  CApplikation app;
  // A name without an extension gets .log, a given extension is kept, and the backup takes .bak in
  // its place.
  app.setLogDatei(ordner() + "foo");
  EXPECT_EQ(logDatei, ordner() + "foo.log");
  EXPECT_EQ(logBakDatei, ordner() + "foo.bak");
  app.setLogDatei(ordner() + "neu/tief/foo.txt");
  EXPECT_EQ(logDatei, ordner() + "neu/tief/foo.txt");
  EXPECT_EQ(logBakDatei, ordner() + "neu/tief/foo.bak");
  EXPECT_TRUE(plat::isFolder(ordner() + "neu/tief/"));
  // a bare name goes to the program folder
  app.setLogDatei("nackt.txt");
  EXPECT_EQ(logDatei, ordner() + "nackt.txt");
  EXPECT_EQ(logBakDatei, ordner() + "nackt.bak");
  // a folder that cannot be made: the program folder
  testhilfe::schreibeDatei(ordner() + "datei", "x");
  // "datei" is a plain file, so no folder can be made below it. Only the file name x.log survives
  // and goes to the program folder.
  app.setLogDatei(ordner() + "datei/unter/x.log");
  EXPECT_EQ(logDatei, ordner() + "x.log");
}

TEST_F(LogTest, DateAndTimeTexts) {
  testhilfe::FesteZeit zeit(5, 7, 2024, 9, 3, 7);
  CApplikation app;
  // Day 5 and month 7 are easily mixed up: order 1 is day, year, month, and order 4 is year, day,
  // month. The values 0 and 9 lie outside 1 to 5 and fall back to day, month, year. A separator of
  // 0 leaves the parts joined.
  struct Fall {
    int reihenfolge;
    const char *mit, *ohne;
  } faelle[] = {{1, "05.2024.07", "05202407"}, {2, "07.2024.05", "07202405"},
                {3, "07.05.2024", "07052024"}, {4, "2024.05.07", "20240507"},
                {5, "2024.07.05", "20240705"}, {0, "05.07.2024", "05072024"},
                {9, "05.07.2024", "05072024"}};
  for (const auto& f : faelle) {
    EXPECT_EQ(app.getDatum(f.reihenfolge, '.'), f.mit) << f.reihenfolge;
    EXPECT_EQ(app.getDatum(f.reihenfolge, 0), f.ohne) << f.reihenfolge;
  }
  EXPECT_EQ(app.getZeit(':'), "09:03:07");
  EXPECT_EQ(app.getZeit(0), "090307");
}

TEST_F(LogTest, CreatingFoldersGivesTheProgramsCodes) {
  // 2 for an empty path and 17 for a folder that is already there match ENOENT and EEXIST on
  // Linux, so a caller has to treat 17 apart from real failures.
  EXPECT_EQ(CApplikation::erzeugeVerzeichnis(""), 2);
  EXPECT_EQ(CApplikation::erzeugeVerzeichnis(ordner() + "a/b/c/"), 0);
  EXPECT_TRUE(plat::isFolder(ordner() + "a/b/c"));
  EXPECT_EQ(CApplikation::erzeugeVerzeichnis(ordner() + "a/b/c"), 17);
  // a path with an extension names a file: its folder is made
  EXPECT_EQ(CApplikation::erzeugeVerzeichnis(ordner() + "d/e/datei.txt"), 0);
  EXPECT_TRUE(plat::isFolder(ordner() + "d/e"));
  EXPECT_FALSE(plat::isFolder(ordner() + "d/e/datei.txt"));
}
