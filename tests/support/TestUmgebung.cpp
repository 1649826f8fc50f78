/*
 * Gives each test a temporary world of its own and puts the process-wide platform settings back
 * afterwards. The fixtures build on each other: the temporary folder comes first, the paths of the
 * program are pointed into it, and the application object is created last. Teardown runs the other
 * way, so the folder is deleted only after the settings have stopped naming it.
 */
#include "tests/support/TestUmgebung.h"

#include <cstdlib>
#include <filesystem>

#include "app/Log.h"
#include "db/datenbank/Datenbank.h"
#include "platform/InstanceLock.h"
#include "platform/Paths.h"
#include "platform/Registry.h"

namespace testhilfe {

TempOrdner::TempOrdner() {
  std::string muster = (std::filesystem::temp_directory_path() / "quillortest_XXXXXX").string();
  // mkdtemp replaces the six X in place, so it needs the writable buffer of the string.
  char* p = ::mkdtemp(muster.data());
  if (!p) throw std::runtime_error("mkdtemp");
  pfad_ = std::string(p) + "/";
}

TempOrdner::~TempOrdner() {
  // With an error code remove_all reports a failure there instead of throwing out of the
  // destructor.
  std::error_code ec;
  std::filesystem::remove_all(pfad_, ec);
}

void ProgrammOrdnerTest::SetUp() {
  tmp_ = new TempOrdner();
  std::filesystem::create_directories(ordner());
  plat::setProgramFolder(ordner());
  plat::Registry::setFile(registryDatei());
  plat::InstanceLock::setFolder(tmp_->pfad());
  logDatei = ordner() + "kavex.log";
  logBakDatei = ordner() + "kavex.bak";
  meldungenPfad = ordner() + "Meldungen/";
  meldungsDatei = "meldung.log";
  logMaske = 0;
  zeigeIds = 0;
  // the tables of the test's application object, in its data folder; the
  // one database of the process forgets the free-slot lists of the folder
  // before
  verbindeTabellenMitApp();
  datenbank.vergissTabellenZustand();
}

void ProgrammOrdnerTest::TearDown() {
  plat::setProgramFolder("");
  plat::Registry::setFile("");
  plat::InstanceLock::setFolder("");
  plat::setClockOverride(nullptr);
  plat::setTicksOverride(nullptr);
  logMaske = 0;
  delete tmp_;
  tmp_ = nullptr;
}

void AppOrdnerTest::SetUp() {
  // The base must run first, because ordner() reads the temporary folder it creates.
  ProgrammOrdnerTest::SetUp();
  app = std::make_unique<CApplikation>();
  app->setDatenPfad(ordner() + "Daten/");
  app->setInhaltPfad(ordner() + "Inhalt/");
  app->setKommentarPfad(ordner() + "Kommentar/");
  app->setTagsPfad(ordner() + "Tags/");
  app->setOclPfad(ordner() + "Ocl/");
  for (const std::string& o : {app->getDatenPfad(), app->getInhaltPfad(), app->getKommentarPfad(),
                               app->getTagsPfad(), app->getOclPfad(), meldungenPfad})
    plat::makeFolder(o);
}

void AppOrdnerTest::TearDown() {
  // The application object goes while its folders still exist.
  app.reset();
  ProgrammOrdnerTest::TearDown();
}

FesteZeit::FesteZeit(int tag, int monat, int jahr, int stunde, int minute, int sekunde) {
  setze(tag, monat, jahr, stunde, minute, sekunde);
  // The clock calls back into this object, so a later setze shows at the next reading, and the
  // object must stay at its address.
  plat::setClockOverride([this] { return zeit_; });
}

// This clears the override and does not bring back an earlier one, so fixed clocks do not nest.
FesteZeit::~FesteZeit() { plat::setClockOverride(nullptr); }

void FesteZeit::setze(int tag, int monat, int jahr, int stunde, int minute, int sekunde) {
  zeit_ = plat::LocalTime{jahr, monat, tag, stunde, minute, sekunde, 0, 0};
}

std::string leseDatei(const std::string& pfad) {
  std::string s;
  plat::readFile(pfad, s);
  return s;
}

void schreibeDatei(const std::string& pfad, const std::string& bytes) {
  plat::replaceFile(pfad, bytes);
}

}  // namespace testhilfe
