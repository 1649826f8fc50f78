// Fixture of the box export and import tests: program folders "A" and "B"
// of their own (data, covers, texts, tags, messages), the worked example box
// built row by row, and an import surface that scripts the answers.
#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "db/datenbank/Datenbank.h"
#include "exchange/BoxExport.h"
#include "exchange/BoxImport.h"
#include "platform/Paths.h"
#include "tests/db/DatenbankTest.h"
#include "tests/exchange/BoxDateiHex.h"

namespace boxtest {

// Records every message and dialog; answers from queues (OK / Yes when empty).
struct Skript : ImportOberflaeche {
  struct Meldung {
    std::string text, titel;
    int art;
  };
  std::vector<Meldung> meldungen;
  std::deque<int> antworten;
  struct Objekt {
    int ergebnis;
    std::string name;  // empty: keep the file's name
    bool alleOk;
  };
  std::deque<Objekt> objekte;
  std::vector<std::string> gefragt;  // names the object dialog was shown with
  std::deque<Objekt> personen;
  std::vector<BoxElement*> gezeigt;

  int meldung(const std::string& text, const std::string& titel, int art) override {
    meldungen.push_back({text, titel, art});
    if (antworten.empty()) return art == 1 ? IMPORT_JA : IMPORT_DLG_OK;
    int a = antworten.front();
    antworten.pop_front();
    return a;
  }
  int neuesObjekt(int typ, std::string& name, ListenElement* liste, bool& alleOk) override {
    (void)typ, (void)liste;
    gefragt.push_back(name);
    alleOk = false;
    if (objekte.empty()) return IMPORT_DLG_OK;
    Objekt o = objekte.front();
    objekte.pop_front();
    if (!o.name.empty()) name = o.name;
    alleOk = o.alleOk;
    return o.ergebnis;
  }
  int neuePerson(Datensatz8& person, ListenElement* liste, bool& alleOk) override {
    (void)liste;
    gefragt.push_back(person.cpName);
    alleOk = false;
    if (personen.empty()) return IMPORT_DLG_OK;
    Objekt o = personen.front();
    personen.pop_front();
    if (!o.name.empty())
      std::snprintf(person.cpVorname, sizeof person.cpVorname, "%s", o.name.c_str());
    alleOk = o.alleOk;
    return o.ergebnis;
  }
  void showBox(BoxElement* box) override { gezeigt.push_back(box); }
};

class BoxAustauschTest : public dbtest::DatenbankTest {
 protected:
  void SetUp() override {
    DatenbankTest::SetUp();
    uhr = std::make_unique<testhilfe::FesteZeit>(24, 3, 2008, 9, 30, 15);
    wechsle("A");
  }
  void TearDown() override {
    uhr.reset();
    for (int typ : {2, 4, 5, 7, 8, 9, 10, 12, 17, 18}) datenbank.resetUrObjektListe(typ);
    DatenbankTest::TearDown();
  }

  // Makes the folder the program's data folder; a fresh one has empty tables.
  void wechsle(const std::string& name) {
    std::string o = ordner() + name + "/";
    app->setDatenPfad(o + "Daten/");
    app->setInhaltPfad(o + "Inhalt/");
    app->setKommentarPfad(o + "Kommentar/");
    app->setCoverPfad(o + "Cover/");
    app->setTagsPfad(o + "Tags/");
    app->setOclPfad(o + "Ocl/");
    app->setMeldungenPfad(o + "Meldungen/");
    plat::makeFolder(o);
    for (const std::string& f :
         {app->getDatenPfad(), app->getInhaltPfad(), app->getKommentarPfad(), app->getCoverPfad(),
          app->getTagsPfad(), app->getOclPfad(), app->getMeldungenPfad()})
      plat::makeFolder(f);
    for (int typ : {2, 4, 5, 7, 8, 9, 10, 12, 17, 18}) datenbank.resetUrObjektListe(typ);
    datenbank.erzeugen();
  }
  std::string exportOrdner() {
    std::string o = ordner() + "Export/";
    plat::makeFolder(o);
    return o;
  }

  // The worked example: box "Box A" with packaging and an extra, DVD
  // "Disc 1", film "Film" with Deutsch in two audio formats and Muster, Max
  // as director with the alias Maxi.
  struct Ids {
    int32_t box, dvd, film, verpackung, extra, format, deutsch, dd51, dts, person, filmPerson,
        alias;
  };
  Ids beispiel() {
    Ids i{};
    i.verpackung = neu1(tVerpackung, "Amaray");
    i.extra = neu1(tExtras, "Booklet");
    i.format = neu1(tFormate, "DVD-9");
    i.deutsch = neu1(tSprachen, "Deutsch");
    i.dd51 = neu1(tTonformate, "DD 5.1");
    i.dts = neu1(tTonformate, "DTS");
    Datensatz12 b;
    dbtest::text(b.cpText, "Box A");
    dbtest::text(b.cpEAN, "4006680012345");
    b.Verpackungs_Id = i.verpackung;
    i.box = tBox.insert(b);
    neu2(tBoxExtras, i.box, i.extra, 1);
    Datensatz9 d;
    dbtest::text(d.cpText, "Disc 1");
    d.RC = 2;
    d.SN = 0x12345678;
    d.BytesLow = 0x80000000u;
    d.BytesHigh = 1;
    d.Jahr = 2008;
    d.Formate_Id = i.format;
    i.dvd = tDvd.insert(d);
    neuDvdBox(i.box, i.dvd, 1);
    Datensatz5 f;
    f.FSK = 12;
    f.Jahr = 2007;
    f.Laenge = 120;
    i.film = tFilm.insert(f);
    neu2(tDvdFilm, i.dvd, i.film, 1);
    neuTitel(i.film, 1, "Film");
    neuFilmSprache(i.film, i.deutsch, i.dd51, 1);
    neuFilmSprache(i.film, i.deutsch, i.dts, 2);
    neu10(tFilmFkt, i.film, 2, 1);  // "Regie", one of the two fixed functions
    Datensatz8 p;
    dbtest::text(p.cpName, "Muster");
    dbtest::text(p.cpVorname, "Max");
    p.Instanz = 1;
    i.person = tPerson.insert(p);
    i.filmPerson = neuFilmPerson(i.film, i.person, 2, 1);
    i.alias = neu1(tAlias, "Maxi");
    neu2(tFilmAlias, i.filmPerson, i.alias, 1);
    for (int typ : {2, 4, 5, 7, 8, 9, 10, 12, 17, 18}) datenbank.resetUrObjektListe(typ);
    return i;
  }

  // Exports the box with the given id into the export folder; the file's bytes.
  std::string exportiere(int32_t boxId, bool privat, bool packe = false,
                         FilterListe* filter = nullptr) {
    BoxElement* box = datenbank.getBox(boxId);
    EXPECT_NE(box, nullptr);
    if (!box) return {};
    BoxExport ex(filter, packe, packe);
    ex.osMajor = ex.osMinor = ex.osBuild = 0;
    EXPECT_TRUE(ex.exportBox(box, exportOrdner(), privat ? 1 : 0, nullptr));
    FreeBoxListe(box);
    return testhilfe::leseDatei(exportOrdner() + "4006680012345.box");
  }

  int importiere(const std::string& bytes, Optionen& o, Optionen2& o2, Skript& s,
                 BoxElement** neu = nullptr) {
    std::string pfad = ordner() + "import.box";
    testhilfe::schreibeDatei(pfad, bytes);
    BoxImport imp(o, o2, s);
    int r = imp.ImportiereBox(pfad);
    if (neu) *neu = imp.getNeueBox();
    return r;
  }

  std::string meldungsDatei(const std::string& name) {
    return testhilfe::leseDatei(app->getMeldungenPfad() + name);
  }

  std::unique_ptr<testhilfe::FesteZeit> uhr;
};

// Options for the tests: no questions unless a test asks; byte 6 set.
inline Optionen stilleOptionen() {
  Optionen o;
  o.flag[OPT_PRIVATER_EXPORT] = 1;
  o.flag[OPT_IMPORT_OBJEKTE] = 0;
  o.flag[OPT_IMPORT_BOX] = 0;
  o.flag[OPT_IMPORT_PERSONEN] = 0;
  return o;
}

}  // namespace boxtest
