// Program folders and the per-object files in a temporary program folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/CApplikation.h"
#include "platform/Clock.h"
#include "platform/FileState.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "tests/support/TestUmgebung.h"

using testhilfe::leseDatei;
using testhilfe::schreibeDatei;

namespace {

// These tests run CApplikation's file services against real files in a temporary program folder.
// SetUp lets setVerzeichnisse build the folders and enter the program folder, and TearDown goes
// back to the folder noted before. Many tests write raw bytes with schreibeDatei and then ask the
// application, or let the application write and then compare the bytes with leseDatei, so the
// format on disk is pinned apart from the reading code. The cover tests also change the folder
// between two look-ups and count how often it is read. Lists handed out by the tag functions
// belong to the test, which frees them.
class DateienTest : public testhilfe::ProgrammOrdnerTest {
 protected:
  void SetUp() override {
    ProgrammOrdnerTest::SetUp();
    // Noted before setVerzeichnisse, which makes the program folder the current one; taken later,
    // it would name the temporary folder and TearDown could not lead back.
    alterOrdner = plat::currentFolder();
    app.setVerzeichnisse();
  }
  void TearDown() override {
    // Leaves the program folder before the base class tidies up, in the reverse order of SetUp.
    plat::changeFolder(alterOrdner);
    ProgrammOrdnerTest::TearDown();
  }
  CApplikation app;
  std::string alterOrdner;
};

// Records shaped like the database's: an object element holding a name record.
struct TestDatensatz {
  virtual ~TestDatensatz() = default;
  int32_t id = 0;
  // 128 characters and the closing zero; the tag test relies on this size when it expects longer
  // lines to be cut.
  char cpText[129] = {};
};
// The list shape that leseTags and schreibeTags are instantiated with. Elements are linked both
// ways, and each one owns the record behind pObjekt1.
struct TestElement {
  void* hItem = nullptr;
  TestDatensatz* pObjekt1 = nullptr;
  TestElement* pPrev = nullptr;
  TestElement* pNext = nullptr;
  unsigned char nStatus = 0;
};
// Frees elements and records from the head on. The successor is fetched before the element is
// deleted, since pNext is gone afterwards; a null list does nothing.
void freeTestListe(TestElement* e) {
  while (e) {
    TestElement* n = e->pNext;
    delete e->pObjekt1;
    delete e;
    e = n;
  }
}

// Gives the name functions the two members they read, already filled, so a test needs no set-up.
struct TestPerson {
  char cpName[65] = "Muster";
  char cpVorname[65] = "Max";
};

}  // namespace

TEST_F(DateienTest, SetVerzeichnisseCreatesTheElevenFoldersAndEntersThem) {
  const char* namen[] = {"Daten",    "Cover", "Kommentar", "Inhalt",  "Reste", "Meldungen",
                         "Vorlagen", "Tags",  "Backups",   "Updates", "Ocl"};
  for (const char* n : namen) EXPECT_TRUE(plat::isFolder(ordner() + n)) << n;
  EXPECT_EQ(app.getDatenPfad(), ordner() + "Daten/");
  EXPECT_EQ(app.getCoverPfad(), ordner() + "Cover/");
  EXPECT_EQ(app.getKommentarPfad(), ordner() + "Kommentar/");
  EXPECT_EQ(app.getInhaltPfad(), ordner() + "Inhalt/");
  EXPECT_EQ(app.getRestePfad(), ordner() + "Reste/");
  EXPECT_EQ(app.getMeldungenPfad(), ordner() + "Meldungen/");
  EXPECT_EQ(app.getVorlagenPfad(), ordner() + "Vorlagen/");
  EXPECT_EQ(app.getTagsPfad(), ordner() + "Tags/");
  EXPECT_EQ(app.getBackupsPfad(), ordner() + "Backups/");
  EXPECT_EQ(app.getUpdatesPfad(), ordner() + "Updates/");
  EXPECT_EQ(app.getOclPfad(), ordner() + "Ocl/");
  // The current folder may be reported with symbolic links resolved, so the expected path is made
  // canonical too; addSlash on both sides evens out the trailing slash.
  EXPECT_EQ(plat::addSlash(plat::currentFolder()),
            plat::addSlash(std::filesystem::canonical(ordner()).string()));
  // A second run finds everything in place.
  app.setVerzeichnisse();
  EXPECT_TRUE(plat::isFolder(ordner() + "Ocl"));
}

TEST_F(DateienTest, CreateFolderCodes) {
  std::string t = ordner();
  schreibeDatei(t + "datei", "x");
  // The codes are errno values: 0 for a folder that was made, 17 (EEXIST on Linux) for one already
  // there, 2 (ENOENT) for a path that names no folder. A last part with an ending counts as a file
  // name and is left out: "x/y/datei.txt" makes x/y, while "a/b/c" makes c as well. A plain file
  // in the middle of the path gives ENOTDIR, however many parts follow it.
  struct {
    std::string pfad;
    int code;
    std::string danach;  // a folder that must exist afterwards
  } faelle[] = {
      {"", 2, ""},
      {"nurname.txt", 2, ""},
      {t + "Daten/", 17, t + "Daten"},
      {t + "a/b/c", 0, t + "a/b/c"},
      {t + "x/y/datei.txt", 0, t + "x/y"},
      {t + "datei/unten/", ENOTDIR, ""},
      {t + "datei/unten/tiefer/", ENOTDIR, ""},
  };
  for (auto& f : faelle) {
    EXPECT_EQ(CApplikation::erzeugeVerzeichnis(f.pfad), f.code) << f.pfad;
    if (!f.danach.empty()) {
      EXPECT_TRUE(plat::isFolder(f.danach)) << f.danach;
    }
  }
  EXPECT_FALSE(plat::isFolder(t + "x/y/datei.txt")) << "the file's name is no folder";
  // Relative paths are taken from the current folder (the program folder here).
  EXPECT_EQ(CApplikation::erzeugeVerzeichnis("rel/tief/"), 0);
  EXPECT_TRUE(plat::isFolder(t + "rel/tief"));
  // Without the closing slash the last part still counts as a folder, because it has no ending; it
  // was made just above, hence 17.
  EXPECT_EQ(CApplikation::erzeugeVerzeichnis("rel/tief"), 17);
}

TEST_F(DateienTest, FileAndFolderExistence) {
  schreibeDatei(ordner() + "f.txt", "");
  // A folder with the name of a text file, so that a check by name alone would be caught.
  std::filesystem::create_directories(ordner() + "12.txt");
  EXPECT_TRUE(CApplikation::existiertDatei(ordner() + "f.txt"));
  EXPECT_FALSE(CApplikation::existiertDatei(ordner() + "12.txt")) << "a folder is no file";
  EXPECT_FALSE(CApplikation::existiertDatei(ordner() + "fehlt.txt"));
  // Compared again after both calls: asking whether a folder exists must not leave the process
  // inside it.
  std::string vorher = plat::currentFolder();
  EXPECT_TRUE(CApplikation::existiertVerzeichnis(ordner() + "12.txt"));
  EXPECT_FALSE(CApplikation::existiertVerzeichnis(ordner() + "f.txt"));
  EXPECT_EQ(plat::currentFolder(), vorher);
}

TEST_F(DateienTest, FilmTextsWithLineEnds) {
  ASSERT_TRUE(app.setInhalt(7, "a\r\nb"));
  // On writing, every LF becomes CR LF, and the CR already in the text stays in front of it. The
  // four characters a, CR, LF, b thus become five bytes, and getInhalt turns them back into the
  // same four.
  EXPECT_EQ(leseDatei(app.getInhaltPfad() + "7.txt"), "a\r\r\nb");
  EXPECT_TRUE(app.existiertInhalt(7));
  EXPECT_EQ(app.getInhalt(7), "a\r\nb");
  EXPECT_FALSE(app.existiertKommentar(7)) << "the two families keep apart";

  // Files of other editors: every kind of line end stays one line end.
  struct {
    // On reading, an LF together with the CRs before it becomes one CR LF. In the third row
    // "\r\r\n", "\r\n" and "\n" each end one line, so four lines come out and no empty ones appear
    // between them. A last line without an end gets none added.
    const char* bytes;
    const char* text;
  } fremd[] = {
      {"a\r\nb", "a\r\nb"},
      {"a\nb", "a\r\nb"},
      {"a\r\r\nb\r\nc\nd", "a\r\nb\r\nc\r\nd"},
      {"", ""},
      {"\r\n\r\n", "\r\n\r\n"},
      {"ohne Ende", "ohne Ende"},
  };
  for (auto& f : fremd) {
    schreibeDatei(app.getKommentarPfad() + "9.txt", f.bytes);
    EXPECT_EQ(app.getKommentar(9), f.text) << f.bytes;
  }
  // A text read back and written again keeps its bytes.
  schreibeDatei(app.getKommentarPfad() + "9.txt", "x\r\r\ny\r\r\n");
  // Reading makes "\r\r\n" into "\r\n" and writing makes it "\r\r\n" again, so opening and saving
  // a text does not let its line ends grow.
  ASSERT_TRUE(app.setKommentar(9, app.getKommentar(9)));
  EXPECT_EQ(leseDatei(app.getKommentarPfad() + "9.txt"), "x\r\r\ny\r\r\n");

  EXPECT_TRUE(app.loescheInhalt(7));
  EXPECT_FALSE(app.existiertInhalt(7));
  EXPECT_EQ(app.getInhalt(7), "");
  // The file went with the first call, so a second delete reports that there was nothing to
  // remove.
  EXPECT_FALSE(app.loescheInhalt(7));
}

TEST_F(DateienTest, FilmTextsWithoutAValidIdTouchNoFile) {
  // Valid ids start at 1. Zero and a negative id must be turned away by the functions for writing,
  // checking, reading and deleting.
  for (int32_t id : {0, -1}) {
    EXPECT_FALSE(app.setInhalt(id, "x"));
    EXPECT_FALSE(app.existiertInhalt(id));
    EXPECT_EQ(app.getInhalt(id), "");
    EXPECT_FALSE(app.loescheKommentar(id));
  }
  // Looks at the folder itself, because a false return alone would not show that no "0.txt" or
  // "-1.txt" was left behind.
  EXPECT_TRUE(std::filesystem::is_empty(app.getInhaltPfad()));
  // A folder named like a text file is no text.
  std::filesystem::create_directories(app.getInhaltPfad() + "12.txt");
  EXPECT_FALSE(app.existiertInhalt(12));
  EXPECT_EQ(app.getInhalt(12), "");
  EXPECT_FALSE(app.setInhalt(12, "x")) << "a folder cannot be replaced by the text";
}

TEST_F(DateienTest, CoverLookUp) {
  std::string c = app.getCoverPfad();
  // Its name begins with 12, so a look-up for 12 that compared only the beginning would take it
  // for a match.
  schreibeDatei(c + "123.png", "p");
  schreibeDatei(c + "12.jpg", "j");
  schreibeDatei(c + "12.bmp", "b");
  // Sorts before "12.bmp", but is a folder; it would win if the look-up did not ask for files.
  std::filesystem::create_directories(c + "12.aaa");
  schreibeDatei(c + "Hintergrund.PNG", "h");
  std::string pfad, ext;
  ASSERT_TRUE(app.getCoverDatei(12, pfad, &ext));
  EXPECT_EQ(pfad, c + "12.bmp") << "several matches: the first by name, never the folder";
  EXPECT_EQ(ext, ".bmp");
  ASSERT_TRUE(app.getCoverDatei(123, pfad, nullptr));
  EXPECT_EQ(pfad, c + "123.png");
  // The stem is compared without regard to case, while path and ending come back as they are
  // spelled on disk.
  ASSERT_TRUE(app.sucheCoverDatei("hintergrund", pfad, &ext));
  EXPECT_EQ(pfad, c + "Hintergrund.PNG");
  EXPECT_EQ(ext, ".PNG");
  // A look-up without a match must leave the caller's path alone. Id 1 is asked because both 12
  // and 123 begin with that digit.
  pfad = "unberuehrt";
  EXPECT_FALSE(app.getCoverDatei(1, pfad, &ext));
  EXPECT_FALSE(app.getCoverDatei(1, pfad, &ext));
  EXPECT_EQ(pfad, "unberuehrt");
}

// Overwrites the file itself, as an image editor may: same inode, no new
// name in the folder.
void schreibeAnOrt(const std::string& pfad, const std::string& bytes) {
  // The stream is a temporary and closes at the end of the statement, so the bytes are in the file
  // when the function returns.
  std::ofstream(pfad, std::ios::binary | std::ios::trunc) << bytes;
}

// The cover look-up keeps the cover folder's names, yet answers at every call
// what a fresh look-up in the folder answers, whatever changed the folder
// between two calls: this process or another one, right after a look-up
// (within one step of the file system's clock, where the folder's times may
// stay as they were) or later, on the file system as it is and on one whose
// times advance in whole seconds.
TEST_F(DateienTest, CoverLookUpFollowsEveryChangeOfTheFolder) {
  const std::string basis = ordner();  // the cover folder is basis + "Cover/"
  ASSERT_EQ(app.getCoverPfad(), basis + "Cover/");
  enum Art { Neu, Weg, Mv, Mkdir, Umschreiben };
  // One change to the folder; b is the new name and is used by Mv only.
  struct Schritt {
    Art art;
    const char* a;
    const char* b;
  };
  struct Fall {
    const char* name;
    std::vector<const char*> vorher;  // files in the cover folder
    std::vector<Schritt> schritte;    // paths below basis
    // Checked against the answers before and after, so a case whose change had no effect, or an
    // unexpected one, does not pass unnoticed.
    bool aendert;                     // whether some answer changes
  };
  // Each case aims at one way in which kept names can go stale. Where the cover is replaced by a
  // folder, the answer for 12 must move on from 12.jpg to 12.png. A file moved over 12.jpg and a
  // rewrite in place leave the answers alone, since these consist of path and ending, not of
  // contents.
  const std::vector<Fall> faelle = {
      {"a cover added", {"13.jpg"}, {{Neu, "Cover/12.jpg", ""}}, true},
      {"a cover removed", {"12.jpg", "13.jpg"}, {{Weg, "Cover/12.jpg", ""}}, true},
      {"renamed to another box", {"12.jpg"}, {{Mv, "Cover/12.jpg", "Cover/13.jpg"}}, true},
      {"renamed to another case", {"12.jpg"}, {{Mv, "Cover/12.jpg", "Cover/12.JPG"}}, true},
      {"renamed to another ending", {"12.jpg"}, {{Mv, "Cover/12.jpg", "Cover/12.gif"}}, true},
      {"renamed away from its stem", {"12.jpg"}, {{Mv, "Cover/12.jpg", "Cover/12-alt.jpg"}}, true},
      {"one that sorts first added", {"12.jpg"}, {{Neu, "Cover/12.bmp", ""}}, true},
      {"a file moved over the cover",
       {"12.jpg", "x.gif"},
       {{Mv, "Cover/x.gif", "Cover/12.jpg"}},
       false},
      {"the cover replaced by a folder",
       {"12.jpg", "12.png"},
       {{Weg, "Cover/12.jpg", ""}, {Mkdir, "Cover/12.jpg", ""}},
       true},
      {"the background renamed", {"Hintergrund.png"}, {{Mv, "Cover/Hintergrund.png", "Cover/hintergrund.GIF"}}, true},
      {"the folder replaced",
       {"12.jpg", "13.png"},
       {{Mkdir, "Neu", ""}, {Neu, "Neu/13.gif", ""}, {Mv, "Cover", "Alt"}, {Mv, "Neu", "Cover"}},
       true},
      {"the folder removed", {"12.jpg"}, {{Mv, "Cover", "Alt"}}, true},
      {"the folder made again", {}, {{Mv, "Cover", "Alt"}, {Mkdir, "Cover", ""}, {Neu, "Cover/12.jpg", ""}}, true},
      {"a cover rewritten in place", {"12.jpg"}, {{Umschreiben, "Cover/12.jpg", ""}}, false},
  };
  // Carries out a step with calls of this process. The error code keeps the library from throwing;
  // an ASSERT here ends only the lambda, not the test.
  auto inDiesem = [&](const Schritt& s) {
    std::error_code ec;
    switch (s.art) {
      case Neu: schreibeDatei(basis + s.a, "neu"); break;
      case Weg: std::filesystem::remove(basis + s.a, ec); break;
      case Mv: std::filesystem::rename(basis + s.a, basis + s.b, ec); break;
      case Mkdir: std::filesystem::create_directory(basis + s.a, ec); break;
      case Umschreiben: schreibeAnOrt(basis + s.a, "anders"); break;
    }
    ASSERT_FALSE(ec) << s.a;
  };
  // The same step as a shell command, so that another process makes the change. Paths are quoted,
  // and "mv -T" takes the target as the name itself; plain mv would put the source inside a target
  // that is an existing folder. That touch leaves an empty file does not matter, as only names are
  // compared.
  auto befehl = [&](const Schritt& s) {
    std::string a = "'" + basis + s.a + "'", b = "'" + basis + s.b + "'";
    switch (s.art) {
      case Neu: return "touch " + a;
      case Weg: return "rm " + a;
      case Mv: return "mv -T " + a + " " + b;
      case Mkdir: return "mkdir " + a;
      case Umschreiben: return "printf anders > " + a;
    }
    return std::string();
  };
  // The look-up's answer for each stem, and what the folder holds now.
  const std::vector<std::string> staemme = {"12", "13", "Hintergrund"};
  // Path and ending both start as "-" and stay so on a miss, which gives "- -", the same text
  // imOrdner builds for a stem without a file.
  auto antworten = [&] {
    std::vector<std::string> v;
    for (const std::string& stamm : staemme) {
      std::string pfad = "-", ext = "-";
      if (stamm == "Hintergrund")
        app.sucheCoverDatei(stamm, pfad, &ext);
      else
        app.getCoverDatei(std::stoi(stamm), pfad, &ext);
      v.push_back(pfad + " " + ext);
    }
    return v;
  };
  // The yardstick: it asks plat::findFiles instead of the application's look-up and takes the
  // first match.
  auto imOrdner = [&] {
    std::vector<std::string> v;
    for (const std::string& stamm : staemme) {
      std::vector<std::string> t = plat::findFiles(app.getCoverPfad(), stamm);
      v.push_back(t.empty() ? "- -" : t.front() + " " + plat::splitPath(t.front()).ext);
    }
    return v;
  };

  struct Lauf {
    const char* name;
    // 0 leaves the file system's times as they are; 1000000000 makes them advance in whole
    // seconds, so that several changes can share one time.
    int64_t raster;  // of the file times, in nanoseconds
    int wartenMs;    // between making the folder and the first look-up
    bool anderer;    // the change by another process
  };
  // Six runs over all the cases: each of three timings, once with the change made here and once by
  // another process.
  for (const Lauf& lauf : std::vector<Lauf>{{"right after, here", 0, 0, false},
                                           {"right after, another process", 0, 0, true},
                                           {"later, here", 0, 40, false},
                                           {"later, another process", 0, 40, true},
                                           {"whole seconds, here", 1000000000, 0, false},
                                           {"whole seconds, another process", 1000000000, 0, true}}) {
    plat::FileState::testRaster() = lauf.raster;
    for (const Fall& f : faelle) {
      SCOPED_TRACE(std::string(lauf.name) + ": " + f.name);
      std::error_code ec;
      // A case may leave "Alt" or "Neu" behind, and a later rename onto a filled folder would
      // fail, so all three go before each case.
      std::filesystem::remove_all(basis + "Cover", ec);
      std::filesystem::remove_all(basis + "Alt", ec);
      std::filesystem::remove_all(basis + "Neu", ec);
      // create_directory returns true only for a folder it has made, so this also shows that the
      // old one was gone.
      ASSERT_TRUE(std::filesystem::create_directory(basis + "Cover"));
      for (const char* d : f.vorher) schreibeDatei(basis + "Cover/" + d, "alt");
      if (lauf.wartenMs) plat::sleepMs(lauf.wartenMs);
      // This first look-up makes the application keep the names. Without it there would be nothing
      // stale for the change to expose.
      const std::vector<std::string> vorher = antworten();
      EXPECT_EQ(vorher, imOrdner());
      if (lauf.anderer) {
        std::string zeile;
        // Joined with "&&", so a failing step stops the rest and shows in the exit code.
        for (const Schritt& s : f.schritte) zeile += (zeile.empty() ? "" : " && ") + befehl(s);
        ASSERT_EQ(std::system(zeile.c_str()), 0) << zeile;
      } else {
        for (const Schritt& s : f.schritte) inDiesem(s);
      }
      const std::vector<std::string> nachher = antworten();
      EXPECT_EQ(nachher, imOrdner());
      EXPECT_EQ(nachher != vorher, f.aendert);
      // A look-up after the change may have refreshed what is kept; asking again shows that the
      // refreshed state gives the same answer.
      EXPECT_EQ(antworten(), nachher) << "asked again";
    }
  }
  // The setting outlives this test's objects, so it is put back for the tests that follow.
  plat::FileState::testRaster() = 0;
}

// Once the folder's times lie a step behind the moment it was read, look-ups
// do not read it again until it changes; a change of the cover folder's
// path is a change too.
TEST_F(DateienTest, CoverLookUpReadsTheFolderOnlyWhenItChanged) {
  const std::string c = app.getCoverPfad();
  schreibeDatei(c + "12.jpg", "j");
  // Puts the folder's times clearly behind the coming read. Right after a change the look-up could
  // not tell a further change by the times and would have to read again.
  plat::sleepMs(40);
  std::string pfad;
  ASSERT_TRUE(app.getCoverDatei(12, pfad));
  const uint64_t gelesen = plat::FolderIndex::reads();
  // Only 12 has a cover, so the other 999 ids are misses; those too must be answered from the kept
  // names.
  for (int i = 1; i <= 1000; ++i) app.getCoverDatei(i, pfad);
  EXPECT_EQ(plat::FolderIndex::reads(), gelesen);
  // a rewrite in place changes no name
  schreibeAnOrt(c + "12.jpg", "anders");
  ASSERT_TRUE(app.getCoverDatei(12, pfad));
  EXPECT_EQ(plat::FolderIndex::reads(), gelesen);

  schreibeDatei(c + "13.jpg", "j");
  ASSERT_TRUE(app.getCoverDatei(13, pfad));
  EXPECT_EQ(pfad, c + "13.jpg");
  // Asks for more reads, not for exactly one: the folder has only just changed, so repeated
  // reading is allowed here.
  EXPECT_GT(plat::FolderIndex::reads(), gelesen);

  const std::string andere = ordner() + "Andere/";
  std::filesystem::create_directory(andere);
  schreibeDatei(andere + "12.gif", "g");
  // Both folders hold a cover for 12, so names kept from the wrong one would show as .gif instead
  // of .jpg or the other way round. Going back to the first path checks the same in the other
  // direction.
  app.setCoverPfad(andere);
  std::string ext;
  ASSERT_TRUE(app.getCoverDatei(12, pfad, &ext));
  EXPECT_EQ(pfad, andere + "12.gif");
  app.setCoverPfad(c);
  ASSERT_TRUE(app.getCoverDatei(12, pfad, &ext));
  EXPECT_EQ(pfad, c + "12.jpg");
}

TEST_F(DateienTest, TagLinesAndTags) {
  std::string datei = app.getTagsPfad() + "3_42.txt";
  // Both lengths exceed the 128 characters of a record, so the line reader and the tag objects
  // must give different results for them.
  std::string lang300(300, 'L'), lang1500(1500, 'M');
  ASSERT_TRUE(app.schreibeTagTexte(3, 42, {"eins", "", lang300, lang1500}));
  // An empty text keeps a line of its own; dropping it would shift the tags after it.
  EXPECT_EQ(leseDatei(datei), "eins\r\n\r\n" + lang300 + "\r\n" + lang1500 + "\r\n");

  TagZeile* zeilen = app.leseTagZeilen(3, 42);
  std::vector<std::string> gelesen;
  for (TagZeile* z = zeilen; z; z = z->pNext) {
    EXPECT_EQ(z->art, 3);
    EXPECT_EQ(z->id, 42);
    gelesen.push_back(z->text);
  }
  // The caller owns the chain. The pointer is passed by reference and comes back null, so it
  // cannot be followed by mistake afterwards.
  CApplikation::freeTagZeilen(zeilen);
  EXPECT_EQ(zeilen, nullptr);
  EXPECT_EQ(gelesen, (std::vector<std::string>{"eins", "", lang300, lang1500}))
      << "long lines stay one line";

  // As tag objects each text is cut to a record's 128 characters.
  auto* tags = app.leseTags<TestElement>(3, 42);
  std::vector<std::string> texte;
  for (TestElement* e = tags; e; e = e->pNext) {
    ASSERT_NE(e->pObjekt1, nullptr);
    EXPECT_EQ(e->pObjekt1->id, 0);
    EXPECT_EQ(e->hItem, nullptr);
    EXPECT_EQ(e->nStatus, 0);
    if (e->pNext) {
      EXPECT_EQ(e->pNext->pPrev, e);
    }
    texte.push_back(e->pObjekt1->cpText);
  }
  EXPECT_EQ(texte,
            (std::vector<std::string>{"eins", "", std::string(128, 'L'), std::string(128, 'M')}));
  // Written back, read again: the same tags, no line multiplied.
  ASSERT_TRUE(app.schreibeTags(3, 42, tags));
  freeTestListe(tags);
  EXPECT_EQ(app.leseTagTexte(3, 42).size(), 4u);

  // A file of another editor with LF only, and a last line without its end.
  schreibeDatei(datei, "a\nb\r\nc");
  EXPECT_EQ(app.leseTagTexte(3, 42), (std::vector<std::string>{"a", "b", "c"}));

  // A bare nullptr carries no element type, so the template argument has to be given.
  ASSERT_TRUE(app.schreibeTags<TestElement>(3, 42, nullptr));
  EXPECT_FALSE(plat::isFile(datei)) << "an empty list deletes the file";
  EXPECT_EQ(app.leseTags<TestElement>(3, 42), nullptr);
  EXPECT_EQ(app.leseTagZeilen(3, 42), nullptr);
  schreibeDatei(datei, "");
  EXPECT_EQ(app.leseTagZeilen(3, 42), nullptr) << "an empty file has no lines";
  // The empty file written above still exists and is deleted here; the second call finds none and
  // returns false.
  EXPECT_TRUE(app.loescheTags(3, 42));
  EXPECT_FALSE(app.loescheTags(3, 42));
}

TEST_F(DateienTest, ShortText) {
  // Up to 40 characters pass unchanged, longer texts keep 40 and get "...". A tab becomes one "^",
  // so the length stays the same: 39 letters and two tabs are 41 characters, and the cut keeps the
  // letters and one "^".
  struct {
    std::string text, erwartet;
  } faelle[] = {
      {std::string(40, 'k'), std::string(40, 'k')},
      {std::string(41, 'k'), std::string(40, 'k') + "..."},
      {"a\tb\tc", "a^b^c"},
      {std::string(39, 'k') + "\t\t", std::string(39, 'k') + "^..."},
      {"", ""},
  };
  for (auto& f : faelle) EXPECT_EQ(CApplikation::kurzText(f.text), f.erwartet) << f.text;
}

TEST_F(DateienTest, CoverLinkFiles) {
  std::string datei = app.getOclPfad() + "2_5.dat";
  // The byte E4 is the umlaut in the one-byte character set; path bytes must reach the file and
  // come back unconverted.
  const std::string bild = "/home/x/Bilder/Cover \xE4.jpg";
  ASSERT_TRUE(app.schreibeOcl(2, 5, bild));
  EXPECT_EQ(leseDatei(datei), bild) << "no line end on disk";
  std::string text;
  ASSERT_TRUE(app.leseOcl(2, 5, text));
  EXPECT_EQ(text, bild);

  schreibeDatei(datei, bild + "\r\nzweite Zeile");
  ASSERT_TRUE(app.leseOcl(2, 5, text));
  EXPECT_EQ(text, bild) << "the line end is not part of the path";
  schreibeDatei(datei, std::string(400, 'p'));
  ASSERT_TRUE(app.leseOcl(2, 5, text));
  // At most 259 characters of the first line are taken, here from 400.
  EXPECT_EQ(text, std::string(259, 'p'));

  schreibeDatei(datei, "");
  text = "alt";
  // A false return leaves the caller's text as it was, which the old value "alt" makes visible.
  EXPECT_FALSE(app.leseOcl(2, 5, text)) << "no line in the file";
  EXPECT_EQ(text, "alt");

  // An empty link removes the file instead of writing an empty one.
  ASSERT_TRUE(app.schreibeOcl(2, 5, ""));
  EXPECT_FALSE(plat::isFile(datei));
  EXPECT_FALSE(app.leseOcl(2, 5, text));
  EXPECT_TRUE(app.schreibeOcl(3, 5, "")) << "nothing to delete is fine too";

  // at the limit of a list file the first line is the link; one byte more is refused
  schreibeDatei(datei, bild + "\n" + std::string(plat::kLimitList - bild.size() - 1, 'r'));
  // The link, one LF and kLimitList - bild.size() - 1 filler bytes make exactly kLimitList bytes.
  // The file written next has one filler byte more.
  plat::ReadOutcome r = app.leseOclDatei(2, 5, text);
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(text, bild);
  schreibeDatei(datei, bild + "\n" + std::string(plat::kLimitList - bild.size(), 'r'));
  text = "alt";
  EXPECT_FALSE(app.leseOcl(2, 5, text));
  EXPECT_EQ(text, "alt");
  // On a refusal leseOclDatei empties the text and names the cause, whereas leseOcl returns false
  // and keeps the old text.
  r = app.leseOclDatei(2, 5, text);
  EXPECT_EQ(r.status, plat::ReadStatus::TooLarge);
  EXPECT_TRUE(plat::refused(r));
  EXPECT_EQ(text, "");
  EXPECT_EQ(app.getOclDatei(2, 5), datei);
  // a file without a line is read, with no link; a missing one is no refusal
  schreibeDatei(datei, "");
  EXPECT_TRUE(app.leseOclDatei(2, 5, text).ok());
  EXPECT_FALSE(plat::refused(app.leseOclDatei(3, 99, text)));

  app.setOclPfad(ordner() + "fehlt/");
  EXPECT_FALSE(app.schreibeOcl(3, 5, "x")) << "the file cannot be created";
}

// The name functions are static and touch no file, so the test does without the fixture.
TEST(Personen, NamesFromTheRecord) {
  TestPerson p;
  // Kind 1 gives "surname, first name", kind 2 "first name surname".
  EXPECT_EQ(CApplikation::getPersonenName(&p, 1), "Muster, Max");
  EXPECT_EQ(CApplikation::getPersonenName(&p, 2), "Max Muster");
  EXPECT_EQ(CApplikation::getNameVorname(&p), "Muster, Max");
  std::string t;
  CApplikation::getNameVorname(t, &p);
  EXPECT_EQ(t, "Muster, Max");
  // A typed null pointer and a bare nullptr are both tried, since both must compile and give an
  // empty name.
  const TestPerson* keine = nullptr;
  EXPECT_EQ(CApplikation::getPersonenName(keine, 1), "");
  EXPECT_EQ(CApplikation::getPersonenName(nullptr, 2), "");
}

// A film text or a tag file above its kind's limit, or something other than
// a regular file, is refused with its cause and left as it is; what is read
// of it is empty, so that nothing is written back over it. A file of
// exactly the limit is read.
TEST_F(DateienTest, TextsAndTagFilesAboveTheLimitOrNoRegularFileAreRefusedAndKept) {
  const std::string gross(plat::kLimitText + 1, 'x');
  const std::string grenze(plat::kLimitText, 'y');
  struct Fall {
    const char* name;
    // A plain function pointer; the lambdas below convert to it because they capture nothing.
    void (*mache)(const std::string& pfad, const std::string& bytes);
    // Null for the FIFO. It has no bytes to compare, and opening it with leseDatei would wait for
    // a writer.
    const std::string* bytes;
    const char* ursache;  // empty: read
  };
  auto schreibe = [](const std::string& p, const std::string& b) { schreibeDatei(p, b); };
  auto fifo = [](const std::string& p, const std::string&) {
    ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0);
  };
  const std::string kurz = "Regal 3\r\nverliehen\r\n";
  const Fall faelle[] = {
      {"zu gross", schreibe, &gross, "zu gro\xDF (mehr als 4 MiB)"},
      {"FIFO", fifo, nullptr, "keine gew\xF6hnliche Datei"},
      {"an der Grenze", schreibe, &grenze, ""},
      {"kurz", schreibe, &kurz, ""},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    for (const std::string& textOrdner : {app.getInhaltPfad(), app.getKommentarPfad()}) {
      std::string datei = app.getTextDatei(textOrdner, 5);
      // Removes what the case before left. mkfifo fails on an existing name, and writing into a
      // leftover FIFO would block for want of a reader.
      plat::deleteFile(datei);
      f.mache(datei, f.bytes ? *f.bytes : std::string());
      // Filled beforehand, so that an empty text after a refusal is shown to come from leseText.
      std::string text = "vorher";
      plat::ReadOutcome r = app.leseText(textOrdner, 5, text);
      if (*f.ursache) {
        EXPECT_TRUE(plat::refused(r));
        EXPECT_NE(r.reason.find(f.ursache), std::string::npos) << r.reason;
        EXPECT_EQ(text, "");
        EXPECT_EQ(app.leseText(textOrdner, 5), "");
        EXPECT_NE(plat::refusalMessage(datei, r).find(datei), std::string::npos);
      } else {
        EXPECT_TRUE(r.ok()) << r.reason;
        EXPECT_EQ(text.size(), f.bytes->size());
      }
      if (f.bytes) EXPECT_EQ(leseDatei(datei), *f.bytes) << "the file stays as it was";
    }
    std::string tagDatei = app.getTagDatei(2, 5);
    plat::deleteFile(tagDatei);
    f.mache(tagDatei, f.bytes ? *f.bytes : std::string());
    // An address that no list can have. It shows that leseTagZeilen sets the pointer in every
    // outcome; it must be overwritten before freeTagZeilen gets it.
    TagZeile* zeilen = reinterpret_cast<TagZeile*>(1);
    plat::ReadOutcome r = app.leseTagZeilen(2, 5, zeilen);
    EXPECT_EQ(plat::refused(r), *f.ursache != '\0') << r.reason;
    if (*f.ursache) {
      EXPECT_NE(r.reason.find(f.ursache), std::string::npos) << r.reason;
      EXPECT_EQ(zeilen, nullptr);
      EXPECT_TRUE(app.leseTagTexte(2, 5).empty());
    } else {
      EXPECT_NE(zeilen, nullptr);
    }
    // After a refusal the list is null, and freeing it does nothing.
    CApplikation::freeTagZeilen(zeilen);
    if (f.bytes) EXPECT_EQ(leseDatei(tagDatei), *f.bytes);
  }
  std::string leer;
  // No case writes a text with id 6, so this is the plain missing file.
  plat::ReadOutcome keine = app.leseText(app.getInhaltPfad(), 6, leer);
  EXPECT_EQ(keine.status, plat::ReadStatus::Missing);
  EXPECT_FALSE(plat::refused(keine)) << "no file is no refusal: the editor starts empty";
}
