// The watch-list exchange file: exact bytes, a round trip into new lists, and
// damaged or foreign files with their error log.
#include <gtest/gtest.h>

#include <cerrno>

#include <set>
#include <tuple>

#include "app/Log.h"
#include "exchange/VormerkDatei.h"
#include "platform/RegularFile.h"
#include "tests/db/KaskadenSammlung.h"

namespace {

class VormerkDateiTest : public kaskade::SammlungTest {
 protected:
  void SetUp() override {
    SammlungTest::SetUp();
    alien = box("Alien", "4001");
    disc = dvd(alien, "Alien Disc", 1);
    film2 = film(disc, "Alien 2", 1);
    lose = db->insertDvd();
    Datensatz9 d;
    d.id = lose;
    kaskade::setze(d.cpText, "Lose");
    EXPECT_TRUE(db->updateDvd(d));
    ohneEan = dvd(box("Ohne EAN", ""), "Ohne", 1);
    ansehen = vormerkListe("Ansehen/Heute");
    leer = vormerkListe("Leer");
    eintrag(ansehen, ART_BOX, alien);
    eintrag(ansehen, ART_FILM, film2);
    eintrag(ansehen, ART_DVD, ohneEan);
    eintrag(ansehen, ART_DVD, disc);
  }
  void eintrag(int32_t liste, int art, int32_t id) {
    Datensatz15 s;
    s.Vormerk_Id = liste;
    s.Objekt_Typ = art;
    s.Objekt_Id = id;
    ASSERT_GT(db->speichereVormerkEintrag(s), 0);
  }
  // Every list as (name, entries as (kind, object) in position order).
  using Inhalt = std::vector<std::pair<std::string, std::vector<std::pair<int, int>>>>;
  Inhalt inhalt() {
    Inhalt r;
    ListenElement* namen = db->getVormerkNamenListe();
    for (ListenElement* n = namen; n; n = n->pNext) {
      Datensatz15 b;
      b.Vormerk_Id = n->pObjekt->id;
      ListenElement* l = CApplikation::sortUrObjektListe(db->getVormerkEintraege(b));
      std::vector<std::pair<int, int>> e;
      for (ListenElement* p = l; p; p = p->pNext) {
        auto* s = static_cast<Datensatz15*>(p->pObjekt);
        e.emplace_back(s->Objekt_Typ, s->Objekt_Id);
      }
      db->FreeVormerkListe(l);
      r.emplace_back(static_cast<Datensatz1*>(n->pObjekt)->cpText, e);
    }
    db->FreeVormerkNamenListe(namen);
    return r;
  }
  std::string meldungen() const { return ordner() + "Meldungen/"; }
  std::string log() const {
    std::string pfad = meldungen() + vormerkdatei::FEHLER_LOG;
    return std::filesystem::exists(pfad) ? testhilfe::leseDatei(pfad) : std::string();
  }
  int32_t alien = 0, disc = 0, film2 = 0, lose = 0, ohneEan = 0, ansehen = 0, leer = 0;
};

TEST_F(VormerkDateiTest, ProposedNameIsThePlainListNameOrTheCommonName) {
  EXPECT_EQ(vormerkdatei::vorschlag({"a/b"}), "a_b.vml");
  EXPECT_EQ(vormerkdatei::vorschlag({"Kino: \"heute\"?"}), "Kino_ _heute__.vml");
  EXPECT_EQ(vormerkdatei::vorschlag({"a", "b"}), "Vormerklisten.vml");
  EXPECT_EQ(vormerkdatei::vorschlag({}), "Vormerklisten.vml");
}

TEST_F(VormerkDateiTest, ExportWritesTheExactBytesInPositionOrder) {
  std::string pfad = ordner() + "Vormerklisten.vml";
  int32_t lose_ = vormerkListe("Lose");
  eintrag(lose_, ART_DVD, lose);  // a DVD in no box: an empty EAN
  ASSERT_TRUE(vormerkdatei::schreibe(
      *db, pfad, {{ansehen, "Ansehen/Heute"}, {0, "keine"}, {leer, "Leer"}, {lose_, "Lose"}}));
  EXPECT_EQ(testhilfe::leseDatei(pfad),
            "@V1.1\r\n# N=<Bezeichner>\r\n# <Typ>\t<Box-EAN>\t<Titel>\r\n"
            "N=Ansehen/Heute\r\n1\t4001\tAlien\r\n3\t4001\tAlien 2\r\n2\t\tOhne\r\n"
            "2\t4001\tAlien Disc\r\nN=Leer\r\nN=Lose\r\n2\t\tLose\r\n");
  // An object that no longer loads is left out.
  db->delFilm(film2);
  std::string t = vormerkdatei::text(*db, {{ansehen, "A"}});
  EXPECT_EQ(t.find("Alien 2"), std::string::npos) << t;
  EXPECT_NE(t.find("2\t\tOhne\n"), std::string::npos) << t;
}

TEST_F(VormerkDateiTest, ExportedFileReadBackGivesTheSameListsEachTime) {
  std::string pfad = ordner() + "listen.vml";
  ASSERT_TRUE(vormerkdatei::schreibe(*db, pfad, {{ansehen, "Ansehen/Heute"}, {leer, "Leer"}}));
  Inhalt vorher = inhalt();
  for (int runde = 0; runde < 2; ++runde) {
    auto r = vormerkdatei::importiere(*db, pfad, meldungen());
    EXPECT_TRUE(r.geoeffnet);
    EXPECT_TRUE(r.listeErzeugt);
    EXPECT_FALSE(r.fehler);
    EXPECT_FALSE(r.versionsFehler);
  }
  Inhalt nachher = inhalt();
  ASSERT_EQ(nachher.size(), 6u);
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(nachher[i], vorher[i % 2]) << i;
  EXPECT_EQ(log(), "");
  EXPECT_FALSE(vormerkdatei::importiere(*db, ordner() + "fehlt.vml", meldungen()).geoeffnet);
}

TEST_F(VormerkDateiTest, AFileAboveTheLimitOfAListIsNotRead) {
  const std::string kopf = "@V1.1\r\nN=Gross\r\n#";
  const std::string pfad = ordner() + "gross.vml";
  for (uint64_t groesse : {plat::kLimitList, plat::kLimitList + 1}) {
    testhilfe::schreibeDatei(pfad, kopf + std::string(groesse - kopf.size(), 'x'));
    Inhalt vorher = inhalt();
    auto r = vormerkdatei::importiere(*db, pfad, meldungen());
    const bool lesbar = groesse == plat::kLimitList;
    EXPECT_EQ(r.geoeffnet, lesbar) << groesse;
    EXPECT_EQ(r.listeErzeugt, lesbar) << groesse;
    EXPECT_EQ(r.lesefehler, lesbar ? 0 : EFBIG) << groesse;
    if (!lesbar) EXPECT_EQ(inhalt(), vorher);
  }
}

TEST_F(VormerkDateiTest, DamagedFilesAreRefusedWithTheirLogAndTheListsUntouched) {
  testhilfe::FesteZeit zeit(3, 4, 2025, 5, 6, 7);
  Inhalt vorher = inhalt();
  // A wrong version line first: nothing is read.
  auto r = vormerkdatei::importiereText(*db, "@V1.0\nN=Neu\n1\t4001\tAlien\n", meldungen());
  EXPECT_TRUE(r.versionsFehler);
  EXPECT_EQ(r.version, "V1.0\n");
  EXPECT_EQ(vormerkdatei::versionsMeldung(r.version), "IST-Version:\tV1.0\n\rSOLL-Version:\tV1.1");
  EXPECT_FALSE(r.listeErzeugt);
  EXPECT_EQ(inhalt(), vorher);

  // A right version line without its line feed at the end of the file
  // counts as wrong; what was read before it stays.
  r = vormerkdatei::importiereText(
      *db,
      "1\t4001\tAlien\nN=\nN=X\nok\n3\t4001\tAlien 2\nN=Y\n3\t9999\tAlien 2\n2\tOhne\n"
      "1\t4001\tFremd <%s%n>\n9\t4001\tAlien\n@V1.1",
      meldungen());
  EXPECT_TRUE(r.versionsFehler);
  EXPECT_EQ(r.version, "V1.1");
  EXPECT_TRUE(r.listeErzeugt);
  EXPECT_TRUE(r.fehler);
  Inhalt nachher = inhalt();
  ASSERT_EQ(nachher.size(), vorher.size() + 2);
  EXPECT_TRUE(std::equal(vorher.begin(), vorher.end(), nachher.begin()));
  // The entry before the first list and "N=" are ignored; "ok" is no entry.
  EXPECT_EQ(nachher[vorher.size()], (Inhalt::value_type{"X", {{ART_FILM, film2}}}));
  // A DVD line without a second tab looks the DVD up with an empty EAN.
  EXPECT_EQ(nachher[vorher.size() + 1], (Inhalt::value_type{"Y", {{ART_DVD, ohneEan}}}));
  EXPECT_EQ(log(),
            "<03.04.2025 05:06:07> Nicht importiert: Liste <Y>, Typ<Film>, EAN<9999>, "
            "Titel<Alien 2>.\r\n"
            "<03.04.2025 05:06:07> Nicht importiert: Liste <Y>, Typ<Box>, EAN<4001>, "
            "Titel<Fremd <%s%n>>.\r\n");
  EXPECT_EQ(meldungsDatei, vormerkdatei::FEHLER_LOG);
  EXPECT_EQ(vormerkdatei::fehlerMeldung(),
            "Es konnten nicht alle Elemente importiert werden!\nBitte untersuchen Sie dazu die "
            "Datei\n\"vormerklisten_import_error.log\"\nim Meldungs-Verzeichnis");
}

TEST_F(VormerkDateiTest, LongLinesAreReadInPiecesAndNamesCut) {
  std::string lang(1500, 'n');
  auto r = vormerkdatei::importiereText(*db, "N=" + lang + "\n", meldungen());
  EXPECT_TRUE(r.listeErzeugt);
  Inhalt l = inhalt();
  // The first piece makes the list (cut to 128); the rest of the line is a
  // piece of its own beginning with "n", which makes no list.
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[2].first, std::string(128, 'n'));
}

}  // namespace
