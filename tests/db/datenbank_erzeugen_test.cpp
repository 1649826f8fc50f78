// Creating the data folder, the data version, the migration of old watch-list
// rows and the type names.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "platform/FileError.h"
#include "tests/db/DatenbankTest.h"

namespace {

using dbtest::DatenbankTest;

std::string le32(uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

// Holds a table file as another program would: every open of it fails.
class Sperre {
 public:
  explicit Sperre(const std::string& pfad) : fd_(::open(pfad.c_str(), O_RDWR)) {
    EXPECT_GE(fd_, 0);
    EXPECT_EQ(::flock(fd_, LOCK_EX), 0);
  }
  ~Sperre() { ::close(fd_); }

 private:
  int fd_;
};

class ErzeugenTest : public DatenbankTest {
 protected:
  std::vector<std::string> dateien() {
    std::vector<std::string> namen;
    for (auto& e : std::filesystem::directory_iterator(app->getDatenPfad()))
      namen.push_back(e.path().filename().string());
    std::sort(namen.begin(), namen.end());
    return namen;
  }
  void setzeVersion(int32_t a, int32_t b, int32_t c, int32_t d) {
    TabelleDatenVersion v;
    v.create();
    ASSERT_TRUE(v.writeVersion(a, b, c, d, "20060101"));
  }
  std::string version() {
    TabelleDatenVersion v;
    int32_t a = -1, b = -1, c = -1, d = -1;
    std::string datum;
    if (!v.readVersion(&a, &b, &c, &d, &datum)) return "keine";
    return formatiere("%d.%d.%d.%d %s", a, b, c, d, datum.c_str());
  }
  // Old watch-list rows of 16 bytes: id word, list, kind, object.
  void schreibeVormerk(const std::vector<std::array<int32_t, 3>>& zeilen) {
    std::string bytes;
    uint32_t id = 1;
    for (auto& z : zeilen) {
      bytes += le32(0x80000000u | id++);
      for (int32_t v : z) bytes += le32(static_cast<uint32_t>(v));
    }
    testhilfe::schreibeDatei(datei("Vormerk"), bytes);
  }
  std::vector<std::array<int32_t, 4>> vormerk2() {
    std::vector<std::array<int32_t, 4>> v;
    ListenElement* l = tVormerk2.selectAll();
    for (ListenElement* p = l; p; p = p->pNext) {
      auto* s = static_cast<Datensatz15*>(p->pObjekt);
      v.push_back({s->Vormerk_Id, s->Objekt_Typ, s->Objekt_Id, s->Pos});
    }
    Tabelle::delListe(l);
    return v;
  }
  std::string meldung() { return testhilfe::leseDatei(meldungenPfad + "migration.log"); }
};

TEST_F(ErzeugenTest, FreshFolderGetsThirtyOneFilesVersionAndFixedFunctions) {
  erzeuge();
  std::vector<std::string> namen = dateien();
  EXPECT_EQ(namen.size(), 31u);
  EXPECT_EQ(std::count(namen.begin(), namen.end(), "Vormerk.dat"), 0);
  for (const std::string& n : namen) {
    std::string inhalt = testhilfe::leseDatei(app->getDatenPfad() + n);
    if (n == "DatenVersion.dat")
      EXPECT_EQ(inhalt.size(), 28u);
    else if (n == "Funktion.dat")
      EXPECT_EQ(inhalt.size(), 2u * 132u);
    else
      EXPECT_EQ(inhalt.size(), 0u) << n;
  }
  EXPECT_EQ(version(), "4.0.0.1 20070406");
  EXPECT_EQ(db->getDatenVersionText(), "4.0.0.1 - 20070406");
  EXPECT_EQ(db->getDatenVersionText(), db->getSollVersionText());
  std::string name;
  ASSERT_TRUE(db->getFunktionName(1, name));
  EXPECT_EQ(name, "Darsteller");
  ASSERT_TRUE(db->getFunktionName(2, name));
  EXPECT_EQ(name, "Regie");
  EXPECT_FALSE(db->getFunktionName(3, name));
  EXPECT_EQ(name, "Regie");  // untouched

  // A second start changes nothing.
  erzeuge();
  EXPECT_EQ(zeilen(tFunktion), 2);
  EXPECT_EQ(dateien().size(), 31u);
}

TEST_F(ErzeugenTest, FreedFunctionSlotOneGetsTheActorBack) {
  erzeuge();
  ASSERT_TRUE(tFunktion.del(1, false));
  erzeuge();
  ListenElement* l = tFunktion.selectAll();
  ASSERT_NE(l, nullptr);
  ASSERT_NE(l->pNext, nullptr);
  EXPECT_EQ(l->pObjekt->id, 1);
  EXPECT_STREQ(static_cast<Datensatz1*>(l->pObjekt)->cpText, "Darsteller");
  EXPECT_EQ(l->pNext->pObjekt->id, 2);
  EXPECT_STREQ(static_cast<Datensatz1*>(l->pNext->pObjekt)->cpText, "Regie");
  EXPECT_EQ(l->pNext->pNext, nullptr);
  Tabelle::delListe(l);
}

TEST_F(ErzeugenTest, VersionFunctions) {
  erzeuge();
  EXPECT_TRUE(db->getSollVersion(nullptr, nullptr, nullptr, nullptr, nullptr));
  int32_t a = 0, b = 9, c = 9, d = 0;
  std::string datum;
  EXPECT_TRUE(db->getSollVersion(&a, &b, &c, &d, &datum));
  EXPECT_EQ(std::vector<int32_t>({a, b, c, d}), std::vector<int32_t>({4, 0, 0, 1}));
  EXPECT_EQ(datum, "20070406");
  EXPECT_EQ(db->getSollVersionText(), "4.0.0.1 - 20070406");

  // An empty version file is stamped on the first read.
  testhilfe::schreibeDatei(datei("DatenVersion"), "");
  EXPECT_TRUE(db->getDatenVersion(&a, &b, &c, &d, &datum));
  EXPECT_EQ(version(), "4.0.0.1 20070406");

  // No file and none can be made: false and an empty text.
  plat::deleteFile(datei("DatenVersion"));
  EXPECT_FALSE(db->getDatenVersion(&a, &b, &c, &d, &datum));
  EXPECT_EQ(db->getDatenVersionText(), "");
}

TEST_F(ErzeugenTest, MigrationMovesOldWatchListRowsWithRunningPositions) {
  setzeVersion(4, 0, 0, 0);
  schreibeVormerk({{7, 3, 11}, {8, 1, 12}, {7, 2, 13}});  // lists A, B, A
  erzeuge();
  std::vector<std::array<int32_t, 4>> erwartet = {{7, 3, 11, 1}, {8, 1, 12, 2}, {7, 2, 13, 3}};
  EXPECT_EQ(vormerk2(), erwartet);
  EXPECT_FALSE(plat::isFile(datei("Vormerk")));
  EXPECT_EQ(version(), "4.0.0.1 20070406");
  EXPECT_FALSE(plat::isFile(meldungenPfad + "migration.log"));
}

// A start killed between the insert of a row into Vormerk2 and the delete of
// its old row: the next start moves every row once, at its own position.
TEST_F(ErzeugenTest, MigrationKilledBetweenInsertAndDeleteMovesNoRowTwice) {
  using Zeilen = std::vector<std::array<int32_t, 4>>;
  const Zeilen erwartet = {{7, 3, 11, 1}, {8, 1, 12, 2}, {7, 2, 13, 3}};
  for (size_t bewegt = 1; bewegt <= 3; ++bewegt) {
    SCOPED_TRACE(bewegt);
    plat::deleteFile(datei("Vormerk2"));
    setzeVersion(4, 0, 0, 0);
    // The old rows not yet deleted: the last moved one and those after it.
    schreibeVormerk({{7, 3, 11}, {8, 1, 12}, {7, 2, 13}});
    {
      TabelleVormerk alt;
      for (size_t i = 1; i < bewegt; ++i) ASSERT_TRUE(alt.del(static_cast<int32_t>(i), false));
      TabelleVormerk2 neu;
      neu.create();
      for (size_t i = 0; i < bewegt; ++i) {
        Datensatz15 s;
        s.Vormerk_Id = erwartet[i][0];
        s.Objekt_Typ = erwartet[i][1];
        s.Objekt_Id = erwartet[i][2];
        s.Pos = static_cast<uint16_t>(erwartet[i][3]);
        ASSERT_GT(neu.insert(s), 0);
      }
    }
    erzeuge();
    EXPECT_EQ(vormerk2(), erwartet);
    EXPECT_FALSE(plat::isFile(datei("Vormerk")));
    EXPECT_EQ(version(), "4.0.0.1 20070406");
  }
}

TEST_F(ErzeugenTest, MigrationWithoutOldFileOnlyRewritesTheVersion) {
  setzeVersion(4, 0, 0, 0);
  erzeuge();
  EXPECT_EQ(version(), "4.0.0.1 20070406");
  EXPECT_TRUE(vormerk2().empty());
}

TEST_F(ErzeugenTest, OtherVersionsAreNotMigrated) {
  setzeVersion(4, 0, 0, 2);
  schreibeVormerk({{7, 3, 11}});
  erzeuge();
  EXPECT_EQ(version(), "4.0.0.2 20060101");
  EXPECT_TRUE(plat::isFile(datei("Vormerk")));
  EXPECT_TRUE(vormerk2().empty());
}

TEST_F(ErzeugenTest, HalfFailedMigrationKeepsOldFileAndVersionAndSaysWhy) {
  setzeVersion(4, 0, 0, 0);
  schreibeVormerk({{7, 3, 11}, {8, 1, 12}});
  tVormerk2.create();
  std::string alt = testhilfe::leseDatei(datei("Vormerk"));
  {
    Sperre sperre(datei("Vormerk2"));  // no insert can succeed
    erzeuge();
  }
  EXPECT_EQ(testhilfe::leseDatei(datei("Vormerk")), alt);
  EXPECT_EQ(version(), "4.0.0.0 20060101");
  EXPECT_NE(meldung().find("2 von 2"), std::string::npos) << meldung();
  EXPECT_NE(meldung().find("Datenversion bleibt 4.0.0.0"), std::string::npos);

  // The next start moves the rows.
  erzeuge();
  EXPECT_EQ(vormerk2().size(), 2u);
  EXPECT_FALSE(plat::isFile(datei("Vormerk")));
  EXPECT_EQ(version(), "4.0.0.1 20070406");
}

TEST_F(ErzeugenTest, UnreadableOldFileIsNotTakenForAnEmptyOne) {
  setzeVersion(4, 0, 0, 0);
  schreibeVormerk({{7, 3, 11}});
  {
    Sperre sperre(datei("Vormerk"));
    erzeuge();
  }
  EXPECT_TRUE(plat::isFile(datei("Vormerk")));
  EXPECT_EQ(version(), "4.0.0.0 20060101");
  EXPECT_NE(meldung().find("nicht gelesen"), std::string::npos) << meldung();
  EXPECT_TRUE(vormerk2().empty());
}

// A version file with bytes but no version is damaged, not new: it is left
// alone, so an old folder does not skip its migration, and the cause is told.
TEST_F(ErzeugenTest, DamagedVersionFileIsLeftAloneAndNamed) {
  setzeVersion(4, 0, 0, 0);
  schreibeVormerk({{7, 3, 11}});
  std::string kaputt = testhilfe::leseDatei(datei("DatenVersion")).substr(0, 27);
  testhilfe::schreibeDatei(datei("DatenVersion"), kaputt);
  erzeuge();
  EXPECT_EQ(testhilfe::leseDatei(datei("DatenVersion")), kaputt);
  EXPECT_TRUE(plat::isFile(datei("Vormerk")));
  EXPECT_TRUE(vormerk2().empty());
  int32_t a = 0, b = 0, c = 0, d = 0;
  EXPECT_FALSE(db->getDatenVersion(&a, &b, &c, &d, nullptr));
  EXPECT_EQ(testhilfe::leseDatei(datei("DatenVersion")), kaputt);
  EXPECT_EQ(db->getDatenVersionFehler(),
            "Die Datei der Datenversion\n" + datei("DatenVersion") +
                "\nist beschädigt (27 Bytes) und wird nicht verändert.");
  // A record whose in-use bit is clear is damaged as well.
  testhilfe::schreibeDatei(datei("DatenVersion"), std::string(28, '\0'));
  EXPECT_FALSE(db->getDatenVersion(&a, &b, &c, &d, nullptr));
  EXPECT_EQ(testhilfe::leseDatei(datei("DatenVersion")), std::string(28, '\0'));
  // A version file that is a folder is named itself.
  plat::deleteFile(datei("DatenVersion"));
  plat::makeFolder(datei("DatenVersion"));
  EXPECT_FALSE(db->getDatenVersion(&a, &b, &c, &d, nullptr));
  EXPECT_EQ(db->getDatenVersionFehler(), "Die Datei der Datenversion\n" + datei("DatenVersion") +
                                             "\nkann nicht geöffnet werden:\n"
                                             "Der Pfad bezeichnet einen Ordner.");
  ::rmdir(datei("DatenVersion").c_str());
  // Only an empty file is stamped.
  testhilfe::schreibeDatei(datei("DatenVersion"), "");
  EXPECT_TRUE(db->getDatenVersion(&a, &b, &c, &d, nullptr));
  EXPECT_EQ(db->getDatenVersionFehler(), "");
}

TEST_F(ErzeugenTest, DataFolderThatIsAFileIsNamedWithTheCause) {
  std::filesystem::remove_all(app->getDatenPfad());
  testhilfe::schreibeDatei(ordner() + "Daten", "keine Daten");
  erzeuge();
  int32_t a = 0, b = 0, c = 0, d = 0;
  EXPECT_FALSE(db->getDatenVersion(&a, &b, &c, &d, nullptr));
  EXPECT_EQ(db->getDatenVersionFehler(), "Der Datenordner\n" + app->getDatenPfad() +
                                             "\nkann nicht beschrieben werden:\n"
                                             "Der Verzeichnisname ist ungültig.");
  EXPECT_EQ(db->getUnlesbareTabellen().size(), 31u);
}

// A read-only data folder, seen by a user for whom its mode counts: root may
// write anywhere, so the start is made by a child that is not root.
TEST_F(ErzeugenTest, ReadOnlyDataFolderIsNamedWithTheCause) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to become another user";
  ::chmod(tmp().c_str(), 0755);
  ::chmod(ordner().c_str(), 0755);
  ::chmod(app->getDatenPfad().c_str(), 0555);
  const std::string erwartet = "Der Datenordner\n" + app->getDatenPfad() +
                               "\nkann nicht beschrieben werden:\nZugriff verweigert.";
  pid_t kind = ::fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    Datenbank d;
    d.erzeugen();
    int32_t a = 0, b = 0, c = 0, v = 0;
    bool gelesen = d.getDatenVersion(&a, &b, &c, &v, nullptr);
    ::_exit(!gelesen && d.getDatenVersionFehler() == erwartet ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(kind, &status, 0), kind);
  ::chmod(app->getDatenPfad().c_str(), 0755);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "cannot become another user here";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the start named another cause";
  EXPECT_FALSE(plat::isFile(datei("DatenVersion")));
}

TEST_F(ErzeugenTest, TableFilesThatCannotBeOpenedAreListedWithTheirCause) {
  erzeuge();
  EXPECT_TRUE(db->getUnlesbareTabellen().empty());
  plat::deleteFile(datei("Genre"));
  plat::makeFolder(datei("Genre"));
  plat::deleteFile(datei("Person"));
  ASSERT_EQ(::symlink("Person.dat", datei("Person").c_str()), 0);  // a loop
  erzeuge();
  using Fehler = std::vector<std::pair<std::string, int>>;
  EXPECT_EQ(db->getUnlesbareTabellen(), (Fehler{{"Genre.dat", EISDIR}, {"Person.dat", ELOOP}}));
  EXPECT_EQ(plat::errorText(ELOOP), "Zu viele Ebenen symbolischer Verknüpfungen.");
}

// Damage in the data folder is named: a FIFO in a table's place (refused,
// never waited on), a cut last slot, id words that are not their slot's
// number. Nothing is written to a damaged table before gibTabellenFrei (the
// start calls it once the user was told), not even by the start itself.
TEST_F(ErzeugenTest, DamagedTablesAreNamedAndNotWrittenBeforeTheUserWasTold) {
  erzeuge();
  EXPECT_TRUE(db->getTabellenSchaeden().empty());
  plat::deleteFile(datei("Genre"));
  ASSERT_EQ(::mkfifo(datei("Genre").c_str(), 0644), 0);
  const size_t gP = db->getTabellePerson()->recordSize();
  const size_t gF = db->getTabelleFilmPerson()->recordSize();
  // one person, then a cut second slot that holds another
  std::string person = le32(0x80000001u) + std::string(gP - 4, 'a');
  person += le32(0x80000002u) + "Bauer";
  testhilfe::schreibeDatei(datei("Person"), person);
  // slot 2 of Film_Person holds the number 7
  std::string filmPerson = le32(0x80000001u) + std::string(gF - 4, '\1');
  filmPerson += le32(0x80000007u) + std::string(gF - 4, '\2');
  testhilfe::schreibeDatei(datei("Film_Person"), filmPerson);

  erzeuge();
  using Fehler = std::vector<std::pair<std::string, int>>;
  EXPECT_EQ(db->getUnlesbareTabellen(), (Fehler{{"Genre.dat", TabellenDatei::KEINE_DATEI}}));
  EXPECT_EQ(Datenbank::tabellenGrund(TabellenDatei::KEINE_DATEI),
            "Der Pfad bezeichnet keine gewöhnliche Datei (etwa eine Pipe oder ein Gerät).");
  using Schaeden = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(db->getTabellenSchaeden(),
            (Schaeden{{"Film_Person.dat", "1 Sätze tragen nicht ihre eigene Nummer (zuerst Satz 2)."},
                      {"Person.dat", "Die Länge (" + std::to_string(person.size()) +
                                         " Bytes) ist kein Vielfaches der Satzlänge (" +
                                         std::to_string(gP) +
                                         " Bytes), der letzte Satz ist abgeschnitten."}}));
  // nothing may write to them yet
  Datensatz8 neu;
  std::strcpy(neu.cpName, "Neu");
  EXPECT_EQ(db->getTabellePerson()->insert(neu), 0);
  EXPECT_FALSE(db->getTabelleFilmPerson()->del(1, false));
  EXPECT_EQ(testhilfe::leseDatei(datei("Person")), person);
  EXPECT_EQ(testhilfe::leseDatei(datei("Film_Person")), filmPerson);
  // told: the tables work as the engine always did
  db->gibTabellenFrei();
  EXPECT_EQ(db->getTabellePerson()->insert(neu), 2);
  EXPECT_TRUE(db->getTabelleFilmPerson()->del(1, false));
}

// A table file we may only read is read and shown; a write to it is refused
// with a message, and the start names it.
TEST_F(ErzeugenTest, AReadOnlyTableIsReadAndOnlyItsWritesAreRefused) {
  erzeuge();
  Datensatz8 satz;
  std::strcpy(satz.cpName, "Bauer");
  ASSERT_EQ(db->getTabellePerson()->insert(satz), 1);
  const std::string vorher = testhilfe::leseDatei(datei("Person"));
  bool immun = false;
  if (::geteuid() == 0) {
    // root writes whatever the mode says: the immutable flag refuses it
    int fd = ::open(datei("Person").c_str(), O_RDONLY);
    int flags = 0;
    immun = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
            (flags |= FS_IMMUTABLE_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
    if (fd >= 0) ::close(fd);
    if (!immun) GTEST_SKIP() << "no immutable flag here";
  } else {
    ASSERT_EQ(::chmod(datei("Person").c_str(), 0444), 0);
  }
  struct Zurueck {
    std::string pfad;
    bool immun;
    ~Zurueck() {
      int fd = ::open(pfad.c_str(), O_RDONLY);
      int flags = 0;
      if (immun && fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
        flags &= ~FS_IMMUTABLE_FL;
        ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
      }
      if (fd >= 0) ::close(fd);
      ::chmod(pfad.c_str(), 0644);
    }
  } zurueck{datei("Person"), immun};
  erzeuge();
  EXPECT_TRUE(db->getUnlesbareTabellen().empty());
  const int grund = immun ? EPERM : EACCES;
  using Schaeden = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(db->getTabellenSchaeden(),
            (Schaeden{{"Person.dat", "Die Datei darf nur gelesen werden: " +
                                         plat::errorText(grund) + " Änderungen werden abgewiesen."}}));
  ListenElement* alle = db->getTabellePerson()->selectAll();
  ASSERT_NE(alle, nullptr);
  EXPECT_STREQ(static_cast<Datensatz8*>(alle->pObjekt)->cpName, "Bauer");
  Tabelle::delListe(alle);
  EXPECT_EQ(db->getTabellePerson()->count(), 1);
  try {
    db->getTabellePerson()->insert(satz);
    ADD_FAILURE() << "the write was not refused";
  } catch (const plat::FileError& f) {
    EXPECT_EQ(f.message(), "Fehler bei der Dateioperation:\n" + datei("Person") + "\n" +
                               plat::errorText(grund));
  }
  EXPECT_EQ(testhilfe::leseDatei(datei("Person")), vorher);
}

TEST_F(ErzeugenTest, ObjectTypeNames) {
  struct Fall {
    int typ;
    const char* eins;
    const char* viele;
  };
  const Fall faelle[] = {
      {2, "Verpackung", "Verpackungen"},
      {4, "Extra", "Extras"},
      {5, "Format", "Formate"},
      {7, "Genre", "Genre"},
      {8, "Bildformat", "Bildformate"},
      {9, "Sprache", "Sprachen"},
      {10, "Tonformat", "Tonformate"},
      {11, "Untertitel", "Untertitel"},
      {12, "Person", "Personen"},
      {17, "Funktion", "Funktionen"},
      {18, "Alias", "Alias"},
  };
  Datenbank d;
  for (const Fall& f : faelle) {
    std::string name;
    ASSERT_TRUE(d.getObjektTypName(f.typ, true, name)) << f.typ;
    EXPECT_EQ(name, f.eins);
    ASSERT_TRUE(d.getObjektTypName(f.typ, false, name));
    EXPECT_EQ(name, f.viele);
  }
  for (int typ : {0, 1, 3, 6, 13, 14, 15, 16, 19, 20, -7}) {
    std::string name = "x";
    EXPECT_FALSE(d.getObjektTypName(typ, true, name)) << typ;
    EXPECT_EQ(name, "x");
  }
}

TEST_F(ErzeugenTest, AudioFormatNameComesFromTheCache) {
  erzeuge();
  int32_t id = neu1(tTonformate, "Dolby Digital 5.1");
  std::string name = "unverändert";
  ASSERT_TRUE(db->getTonformatName(id, name));
  EXPECT_EQ(name, "Dolby Digital 5.1");
  EXPECT_FALSE(db->getTonformatName(id + 1, name));
  EXPECT_EQ(name, "Dolby Digital 5.1");
}

// Names as long as their fields come back whole, whatever the caller holds.
TEST_F(ErzeugenTest, NameGettersReturnWholeFieldLengths) {
  erzeuge();
  const std::string lang(128, 'F');
  int32_t fkt = neu1(tFunktion, lang);
  int32_t ton = neu1(tTonformate, lang);
  db->resetUrObjektListe(I_FUNKTION);
  std::string name;
  ASSERT_TRUE(db->getFunktionName(fkt, name));
  EXPECT_EQ(name, lang);
  ASSERT_TRUE(db->getTonformatName(ton, name));
  EXPECT_EQ(name, lang);
  name.clear();
  ASSERT_TRUE(db->getObjektTypName(I_BILDFORMAT, false, name));
  EXPECT_EQ(name, "Bildformate");
  // A ten-character date text is stored as its first eight.
  TabelleDatenVersion v;
  ASSERT_TRUE(v.writeVersion(4, 0, 0, 1, "2007040699"));
  int32_t a = 0, b = 0, c = 0, d = 0;
  ASSERT_TRUE(db->getDatenVersion(&a, &b, &c, &d, &name));
  EXPECT_EQ(name, "20070406");
}

}  // namespace
