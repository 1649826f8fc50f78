// Fixture of the database tests: an application object whose folders lie in
// a fresh program folder, a database object of the test's own, and table
// objects of its own to build rows with.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/CApplikation.h"
#include "db/datenbank/Datenbank.h"
#include "platform/Paths.h"
#include "tests/support/TestUmgebung.h"

namespace dbtest {

// Tests build rows through short helpers that fill a record, insert it through a table object and
// pass on what insert returns. Some helpers take the table as a parameter, others are tied to one
// member table. Texts go into fixed char fields, zero-filled first, and have to be shorter than
// the field so that a terminator remains. The table objects exist from the start, whereas db stays
// empty until erzeuge is called.
template <size_t N>
void text(char (&feld)[N], const std::string& wert) {
  ASSERT_LT(wert.size(), N);
  std::memset(feld, 0, N);
  std::memcpy(feld, wert.data(), wert.size());
}

class DatenbankTest : public testhilfe::AppOrdnerTest {
 protected:
  void TearDown() override {
    // The database object goes first, so that it does not outlive what the base class clears away.
    db.reset();
    AppOrdnerTest::TearDown();
  }

  // A database object of the test's own over the data folder.
  void erzeuge() {
    // On a repeated call the new object is constructed before the old one is destroyed, so both
    // exist for a moment. A test that needs the old one closed first has to reset db itself.
    db = std::make_unique<Datenbank>();
    db->erzeugen();
  }
  // Builds the path of a data file from its name without the extension; it does not check whether
  // the file exists.
  std::string datei(const std::string& name) const { return app->getDatenPfad() + name + ".dat"; }

  int32_t neu1(Tabelle1& t, const std::string& name) {
    Datensatz1 s;
    // A text that is too long fails an ASSERT inside the helper, which leaves that helper alone:
    // the failure is recorded, but the insert below still runs.
    text(s.cpText, name);
    return t.insert(s);
  }
  int32_t neu2(Tabelle2& t, int32_t besitzer, int32_t objekt, uint16_t pos) {
    Datensatz2 s;
    // DVD_Id takes the owner's id whichever Tabelle2 table is passed in.
    s.DVD_Id = besitzer;
    s.Objekt1_Id = objekt;
    s.Pos = pos;
    return t.insert(s);
  }
  int32_t neu10(Tabelle10& t, int32_t film, int32_t objekt, uint16_t pos) {
    Datensatz10 s;
    s.Film_Id = film;
    s.Objekt1_Id = objekt;
    s.Pos = pos;
    return t.insert(s);
  }
  int32_t neuBox(const std::string& titel, int32_t verpackung = 0) {
    // Fields that a helper does not set keep what the record's own initialisation gives them.
    Datensatz12 s;
    text(s.cpText, titel);
    s.Verpackungs_Id = verpackung;
    return tBox.insert(s);
  }
  int32_t neuDvd(const std::string& titel, int32_t format = 0) {
    Datensatz9 s;
    text(s.cpText, titel);
    s.Formate_Id = format;
    return tDvd.insert(s);
  }
  int32_t neuDvdBox(int32_t box, int32_t dvd, uint16_t pos) {
    Datensatz7 s;
    s.Box_Id = box;
    s.DVD_Id = dvd;
    s.Pos = pos;
    return tDvdBox.insert(s);
  }
  int32_t neuFilm(uint8_t fsk) {
    Datensatz5 s;
    s.FSK = fsk;
    return tFilm.insert(s);
  }
  int32_t neuTitel(int32_t film, uint8_t typ, const std::string& titel) {
    Datensatz4 s;
    // The film's id goes into Fremd_Id, and typ is stored beside it.
    s.Fremd_Id = film;
    s.Typ = typ;
    text(s.cpTitel, titel);
    return tTitel.insert(s);
  }
  int32_t neuPerson(const std::string& name, const std::string& vorname) {
    Datensatz8 s;
    text(s.cpName, name);
    text(s.cpVorname, vorname);
    return tPerson.insert(s);
  }
  int32_t neuFilmPerson(int32_t film, int32_t person, int32_t fkt, uint16_t pos) {
    Datensatz3 s;
    s.Film_Id = film;
    s.Person_Id = person;
    s.Funktion = fkt;
    s.Pos = pos;
    return tFilmPerson.insert(s);
  }
  int32_t neuFilmSprache(int32_t film, int32_t sprache, int32_t ton, uint16_t pos) {
    Datensatz6 s;
    s.Film_Id = film;
    s.Sprachen_Id = sprache;
    s.Tonformat_Id = ton;
    s.Pos = pos;
    return tFilmSprachen.insert(s);
  }
  template <class T>
  int zeilen(T& t) {
    // The caller owns the list from selectAll and has to release it with delListe. A null list
    // counts as 0 rows.
    ListenElement* l = t.selectAll();
    int n = 0;
    for (ListenElement* p = l; p; p = p->pNext) ++n;
    Tabelle::delListe(l);
    return n;
  }

  // Null until erzeuge is called and again after TearDown, so a test must not use it before.
  std::unique_ptr<Datenbank> db;

  // These members are constructed together with the fixture, before SetUp runs, so their
  // constructors cannot count on anything prepared there.
  TabelleBox tBox;
  TabelleBox_Extras tBoxExtras;
  TabelleDVD tDvd;
  TabelleDVD_Box tDvdBox;
  TabelleDVD_Extras tDvdExtras;
  TabelleDVD_Film tDvdFilm;
  TabelleFilm tFilm;
  TabelleTitel tTitel;
  TabelleGenre tGenre;
  TabelleBildformate tBildformate;
  TabelleFilm_Bildformat tFilmBildformat;
  TabelleFilm_Genre tFilmGenre;
  TabelleSprachen tSprachen;
  TabelleTonformate tTonformate;
  TabelleFilm_Sprachen tFilmSprachen;
  TabelleFilm_Untertitel tFilmUntertitel;
  TabelleExtras tExtras;
  TabellePerson tPerson;
  TabelleFilm_Person tFilmPerson;
  TabelleAlias tAlias;
  TabelleFilm_Alias tFilmAlias;
  TabelleFunktion tFunktion;
  TabelleFilm_Fkt tFilmFkt;
  TabelleVerpackung tVerpackung;
  TabelleFormate tFormate;
  TabelleFilter tFilter;
  TabelleVormerk2 tVormerk2;
};

}  // namespace dbtest
