// Program folders and the per-object files in a temporary program folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "app/CApplikation.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "tests/support/TestUmgebung.h"

using testhilfe::leseDatei;
using testhilfe::schreibeDatei;

namespace {

class DateienTest : public testhilfe::ProgrammOrdnerTest {
 protected:
  void SetUp() override {
    ProgrammOrdnerTest::SetUp();
    alterOrdner = plat::currentFolder();
    app.setVerzeichnisse();
  }
  void TearDown() override {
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
  char cpText[129] = {};
};
struct TestElement {
  void* hItem = nullptr;
  TestDatensatz* pObjekt1 = nullptr;
  TestElement* pPrev = nullptr;
  TestElement* pNext = nullptr;
  unsigned char nStatus = 0;
};
void freeTestListe(TestElement* e) {
  while (e) {
    TestElement* n = e->pNext;
    delete e->pObjekt1;
    delete e;
    e = n;
  }
}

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
  EXPECT_EQ(plat::addSlash(plat::currentFolder()),
            plat::addSlash(std::filesystem::canonical(ordner()).string()));
  // A second run finds everything in place.
  app.setVerzeichnisse();
  EXPECT_TRUE(plat::isFolder(ordner() + "Ocl"));
}

TEST_F(DateienTest, CreateFolderCodes) {
  std::string t = ordner();
  schreibeDatei(t + "datei", "x");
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
  EXPECT_EQ(CApplikation::erzeugeVerzeichnis("rel/tief"), 17);
}

TEST_F(DateienTest, FileAndFolderExistence) {
  schreibeDatei(ordner() + "f.txt", "");
  std::filesystem::create_directories(ordner() + "12.txt");
  EXPECT_TRUE(CApplikation::existiertDatei(ordner() + "f.txt"));
  EXPECT_FALSE(CApplikation::existiertDatei(ordner() + "12.txt")) << "a folder is no file";
  EXPECT_FALSE(CApplikation::existiertDatei(ordner() + "fehlt.txt"));
  std::string vorher = plat::currentFolder();
  EXPECT_TRUE(CApplikation::existiertVerzeichnis(ordner() + "12.txt"));
  EXPECT_FALSE(CApplikation::existiertVerzeichnis(ordner() + "f.txt"));
  EXPECT_EQ(plat::currentFolder(), vorher);
}

TEST_F(DateienTest, FilmTextsWithLineEnds) {
  ASSERT_TRUE(app.setInhalt(7, "a\r\nb"));
  EXPECT_EQ(leseDatei(app.getInhaltPfad() + "7.txt"), "a\r\r\nb");
  EXPECT_TRUE(app.existiertInhalt(7));
  EXPECT_EQ(app.getInhalt(7), "a\r\nb");
  EXPECT_FALSE(app.existiertKommentar(7)) << "the two families keep apart";

  // Files of other editors: every kind of line end stays one line end.
  struct {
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
  ASSERT_TRUE(app.setKommentar(9, app.getKommentar(9)));
  EXPECT_EQ(leseDatei(app.getKommentarPfad() + "9.txt"), "x\r\r\ny\r\r\n");

  EXPECT_TRUE(app.loescheInhalt(7));
  EXPECT_FALSE(app.existiertInhalt(7));
  EXPECT_EQ(app.getInhalt(7), "");
  EXPECT_FALSE(app.loescheInhalt(7));
}

TEST_F(DateienTest, FilmTextsWithoutAValidIdTouchNoFile) {
  for (int32_t id : {0, -1}) {
    EXPECT_FALSE(app.setInhalt(id, "x"));
    EXPECT_FALSE(app.existiertInhalt(id));
    EXPECT_EQ(app.getInhalt(id), "");
    EXPECT_FALSE(app.loescheKommentar(id));
  }
  EXPECT_TRUE(std::filesystem::is_empty(app.getInhaltPfad()));
  // A folder named like a text file is no text.
  std::filesystem::create_directories(app.getInhaltPfad() + "12.txt");
  EXPECT_FALSE(app.existiertInhalt(12));
  EXPECT_EQ(app.getInhalt(12), "");
  EXPECT_FALSE(app.setInhalt(12, "x")) << "a folder cannot be replaced by the text";
}

TEST_F(DateienTest, CoverLookUp) {
  std::string c = app.getCoverPfad();
  schreibeDatei(c + "123.png", "p");
  schreibeDatei(c + "12.jpg", "j");
  schreibeDatei(c + "12.bmp", "b");
  std::filesystem::create_directories(c + "12.aaa");
  schreibeDatei(c + "Hintergrund.PNG", "h");
  std::string pfad, ext;
  ASSERT_TRUE(app.getCoverDatei(12, pfad, &ext));
  EXPECT_EQ(pfad, c + "12.bmp") << "several matches: the first by name, never the folder";
  EXPECT_EQ(ext, ".bmp");
  ASSERT_TRUE(app.getCoverDatei(123, pfad, nullptr));
  EXPECT_EQ(pfad, c + "123.png");
  ASSERT_TRUE(app.sucheCoverDatei("hintergrund", pfad, &ext));
  EXPECT_EQ(pfad, c + "Hintergrund.PNG");
  EXPECT_EQ(ext, ".PNG");
  pfad = "unberuehrt";
  EXPECT_FALSE(app.getCoverDatei(1, pfad, &ext));
  EXPECT_FALSE(app.getCoverDatei(1, pfad, &ext));
  EXPECT_EQ(pfad, "unberuehrt");
}

TEST_F(DateienTest, TagLinesAndTags) {
  std::string datei = app.getTagsPfad() + "3_42.txt";
  std::string lang300(300, 'L'), lang1500(1500, 'M');
  ASSERT_TRUE(app.schreibeTagTexte(3, 42, {"eins", "", lang300, lang1500}));
  EXPECT_EQ(leseDatei(datei), "eins\r\n\r\n" + lang300 + "\r\n" + lang1500 + "\r\n");

  TagZeile* zeilen = app.leseTagZeilen(3, 42);
  std::vector<std::string> gelesen;
  for (TagZeile* z = zeilen; z; z = z->pNext) {
    EXPECT_EQ(z->art, 3);
    EXPECT_EQ(z->id, 42);
    gelesen.push_back(z->text);
  }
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

  ASSERT_TRUE(app.schreibeTags<TestElement>(3, 42, nullptr));
  EXPECT_FALSE(plat::isFile(datei)) << "an empty list deletes the file";
  EXPECT_EQ(app.leseTags<TestElement>(3, 42), nullptr);
  EXPECT_EQ(app.leseTagZeilen(3, 42), nullptr);
  schreibeDatei(datei, "");
  EXPECT_EQ(app.leseTagZeilen(3, 42), nullptr) << "an empty file has no lines";
  EXPECT_TRUE(app.loescheTags(3, 42));
  EXPECT_FALSE(app.loescheTags(3, 42));
}

TEST_F(DateienTest, ShortText) {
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
  EXPECT_EQ(text, std::string(259, 'p'));

  schreibeDatei(datei, "");
  text = "alt";
  EXPECT_FALSE(app.leseOcl(2, 5, text)) << "no line in the file";
  EXPECT_EQ(text, "alt");

  ASSERT_TRUE(app.schreibeOcl(2, 5, ""));
  EXPECT_FALSE(plat::isFile(datei));
  EXPECT_FALSE(app.leseOcl(2, 5, text));
  EXPECT_TRUE(app.schreibeOcl(3, 5, "")) << "nothing to delete is fine too";

  // at the limit of a list file the first line is the link; one byte more is refused
  schreibeDatei(datei, bild + "\n" + std::string(plat::kLimitList - bild.size() - 1, 'r'));
  plat::ReadOutcome r = app.leseOclDatei(2, 5, text);
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(text, bild);
  schreibeDatei(datei, bild + "\n" + std::string(plat::kLimitList - bild.size(), 'r'));
  text = "alt";
  EXPECT_FALSE(app.leseOcl(2, 5, text));
  EXPECT_EQ(text, "alt");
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

TEST(Personen, NamesFromTheRecord) {
  TestPerson p;
  EXPECT_EQ(CApplikation::getPersonenName(&p, 1), "Muster, Max");
  EXPECT_EQ(CApplikation::getPersonenName(&p, 2), "Max Muster");
  EXPECT_EQ(CApplikation::getNameVorname(&p), "Muster, Max");
  std::string t;
  CApplikation::getNameVorname(t, &p);
  EXPECT_EQ(t, "Muster, Max");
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
    void (*mache)(const std::string& pfad, const std::string& bytes);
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
      plat::deleteFile(datei);
      f.mache(datei, f.bytes ? *f.bytes : std::string());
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
    CApplikation::freeTagZeilen(zeilen);
    if (f.bytes) EXPECT_EQ(leseDatei(tagDatei), *f.bytes);
  }
  std::string leer;
  plat::ReadOutcome keine = app.leseText(app.getInhaltPfad(), 6, leer);
  EXPECT_EQ(keine.status, plat::ReadStatus::Missing);
  EXPECT_FALSE(plat::refused(keine)) << "no file is no refusal: the editor starts empty";
}
