// The validation run stepped directly, without the status dialog's thread:
// positions, alias links without a person, aliases without a link, the
// message file, and a run stopped between two steps.
#include "ui_kern/Validierung.h"

#include <vector>

#include "tests/db/DatenbankTest.h"

namespace {

// Takes the place of the status dialog and only records what the run reports: texts in call order,
// and each progressInit call as the four numbers from, to, step and position, so the tests can
// compare them with literals.
struct Aufzeichnung : StatusRueckmeldung {
  void setStatusText(const std::string& t) override { texte.push_back(t); }
  void progressInit(int von, int bis, int schritt, int pos) override {
    bereiche.push_back({von, bis, schritt, pos});
  }
  std::vector<std::string> texte;
  std::vector<std::vector<int>> bereiche;
};

class ValidierungTest : public dbtest::DatenbankTest {
 protected:
  // The clock is fixed at 5 March 2026, 14:07:09, which is why kopf and ende can hold literal
  // dates and why start and end carry the same time.
  void SetUp() override {
    DatenbankTest::SetUp();
    erzeuge();
    zeit = std::make_unique<testhilfe::FesteZeit>(5, 3, 2026, 14, 7, 9);
  }
  // The context's lists are released first, while the database that gibValidierungFrei needs is
  // still there. Some tests have released k already, so a second release must do no harm.
  void TearDown() override {
    gibValidierungFrei(*db, k);
    zeit.reset();
    DatenbankTest::TearDown();
  }
  // The fixture of the full run: two boxes with broken positions, one good
  // alias link, one without a person, and one alias nothing names.
  void baue() {
    box1 = neuBox("Erste");
    box2 = neuBox("Zweite");
    for (int i = 0; i < 3; ++i) dvds.push_back(neuDvd("D" + std::to_string(i)));
    int32_t einzel = neuDvd("Einzeln");
    // Box 1 holds its DVDs at 5, 2 and 9, which renumber to 2, 1 and 3; the single DVD of box 2
    // stands at 0 and becomes 1. The two films at 1 and 2 are already in order and have to stay
    // so.
    r1 = neuDvdBox(box1, dvds[0], 5);
    r2 = neuDvdBox(box1, dvds[1], 2);
    r3 = neuDvdBox(box1, dvds[2], 9);
    r4 = neuDvdBox(box2, einzel, 0);
    f1 = neu2(tDvdFilm, dvds[0], 11, 1);
    f2 = neu2(tDvdFilm, dvds[0], 12, 2);
    // Pos 0 among several rows
    for (uint16_t p : {0, 3, 0, 1}) nullen.push_back(neu2(tDvdFilm, dvds[1], 20 + p, p));
    a1 = neu1(tAlias, "Eins");
    a2 = neu1(tAlias, "Zwei");
    a3 = neu1(tAlias, "Drei");
    int32_t fp = neuFilmPerson(11, neuPerson("P", "Q"), 1, 1);
    // l1 is the good link because it names the film-person row fp. l2 has 0 in that place, so it
    // goes, and a3, which only l2 names, goes with it. a2 has no link and is left for the last
    // phase.
    l1 = neu2(tFilmAlias, fp, a1, 1);
    l2 = neu2(tFilmAlias, 0, a3, 1);
  }
  // A row that is gone gives 0xFFFF, so a deleted row can't be mistaken for one at position 0. The
  // position is copied before the selected list is freed.
  uint16_t pos7(int32_t id) {
    ListenElement* r = tDvdBox.select(id);
    uint16_t p = r ? static_cast<Datensatz7*>(r->pObjekt)->Pos : 0xFFFF;
    Tabelle::delListe(r);
    return p;
  }
  uint16_t pos2(int32_t id) {
    ListenElement* r = tDvdFilm.select(id);
    uint16_t p = r ? static_cast<Datensatz2*>(r->pObjekt)->Pos : 0xFFFF;
    Tabelle::delListe(r);
    return p;
  }
  template <class T>
  bool gibt(T& t, int32_t id) {
    ListenElement* r = t.select(id);
    Tabelle::delListe(r);
    return r != nullptr;
  }
  // Steps until the run ends; the number of steps.
  int laufe(StatusRueckmeldung* s, int hoechstens = 1000) {
    // The step that returns false is counted too. The limit keeps a run that never ends from
    // hanging the test, and a small one stops it early: 2 means phase 0 and the first box.
    int n = 0;
    while (n < hoechstens) {
      ++n;
      if (!validiereSchritt(*db, k, s)) break;
    }
    return n;
  }
  std::string log() { return testhilfe::leseDatei(meldungenPfad + "db_validate.log"); }
  // Ends each line with CR LF, as the log file does; an empty string in the list therefore becomes
  // a blank line, as at the end of kopf.
  static std::string zeilen(std::initializer_list<std::string> z) {
    std::string t;
    for (const std::string& s : z) t += s + "\r\n";
    return t;
  }
  const std::string kopf = zeilen({"Datenbank-Validierung gestartet =>", "Start-Datum: 05.03.2026",
                                   "Start-Zeit : 14:07:09", ""});
  const std::string ende = zeilen(
      {"Ende-Datum: 05.03.2026", "Ende-Zeit : 14:07:09", "<= Datenbank-Validierung beendet"});

  std::unique_ptr<testhilfe::FesteZeit> zeit;
  // Holds the run's phase and lists between two calls of validiereSchritt, so a test can look at
  // it or drop it after any step.
  ValidierungsKontext k;
  int32_t box1 = 0, box2 = 0, r1 = 0, r2 = 0, r3 = 0, r4 = 0, f1 = 0, f2 = 0;
  int32_t a1 = 0, a2 = 0, a3 = 0, l1 = 0, l2 = 0;
  std::vector<int32_t> dvds, nullen;
};

TEST_F(ValidierungTest, AFullRunRepairsPositionsAndAliasesAndLogsEachStep) {
  baue();
  // An old log is put there first. The comparison with the whole file below then also proves that
  // beginneValidierungsLog starts the file afresh.
  testhilfe::schreibeDatei(meldungenPfad + "db_validate.log", "alter Lauf\r\n");
  logMaske = LOG_TABELLE;
  beginneValidierungsLog();
  ASSERT_EQ(ladeValidierungsBoxen(*db, k), 2);
  Aufzeichnung a;
  EXPECT_EQ(laufe(&a), 10);  // phase 0, 2 boxes + end, 2 links + end, 2 aliases + end
  beendeValidierungsLog();

  EXPECT_EQ(std::vector<int>({pos7(r1), pos7(r2), pos7(r3), pos7(r4)}),
            std::vector<int>({2, 1, 3, 1}));
  EXPECT_EQ(std::vector<int>({pos2(f1), pos2(f2)}), std::vector<int>({1, 2}));
  std::vector<int> p;
  for (int32_t id : nullen) p.push_back(pos2(id));
  EXPECT_EQ(p, std::vector<int>({1, 4, 2, 3}));  // the zeros first, in row order
  EXPECT_TRUE(gibt(tAlias, a1));
  EXPECT_FALSE(gibt(tAlias, a2));
  EXPECT_FALSE(gibt(tAlias, a3));
  EXPECT_TRUE(gibt(tFilmAlias, l1));
  EXPECT_FALSE(gibt(tFilmAlias, l2));

  // The alias phase counts 2 entries, not 3, because alias 3 was already removed together with its
  // link in the phase before.
  EXPECT_EQ(log(), kopf +
                       zeilen({"Normierung aller DVD- und Film-Positionen der Boxen [2] prüfen...",
                               "Box 1 [Erste]", "Box 2 [Zweite]",
                               "Normierung aller DVD- und Film-Positionen der Boxen "
                               "abgeschlossen.",
                               "Suche nach unzugeordneten FilmAlias-Einträgen [2]...",
                               "...Alias [3] wird entfernt", "...Film_Alias [2] wird entfernt",
                               "Suche nach unzugeordneten FilmAlias-Einträgen abgeschlossen.",
                               "Suche nach unzugeordneten Alias-Einträgen [2]...",
                               "...Alias [2] wird entfernt",
                               "Suche nach unzugeordneten Alias-Einträgen abgeschlossen."}) +
                       ende);
  EXPECT_EQ(a.texte, std::vector<std::string>({
                         "(1/3) Normalisiere Objekte von Box 1 / 2",
                         "(1/3) Normalisiere Objekte von Box 2 / 2",
                         "(2/3) Suche unzugeordneten Eintrag von FilmAlias 1 / 2",
                         "(2/3) Suche unzugeordneten Eintrag von FilmAlias 2 / 2",
                         "(3/3) Suche unzugeordneten Eintrag von Alias 1 / 2",
                         "(3/3) Suche unzugeordneten Eintrag von Alias 2 / 2",
                     }));
  // Texts arrive from three phases but only two progress ranges, both from 1 to 2 in steps of 1,
  // starting at 0.
  EXPECT_EQ(a.bereiche, std::vector<std::vector<int>>({{1, 2, 1, 0}, {1, 2, 1, 0}}));
  std::string spur = testhilfe::leseDatei(logDatei);
  for (const char* z :
       {"Datenbank validieren.", "Box 1 [Erste]", "### Alle DVD-Positionen der Box 1 prüfen...",
        "### Alle Film-Positionen der DVD 1 prüfen...",
        "### Alle DVD-Positionen der Box 2 prüfen..."})
    EXPECT_NE(spur.find(z), std::string::npos) << z;
  // a second run finds nothing left to do
  gibValidierungFrei(*db, k);
  // The log has to start empty here too, or the removal lines of the first run would still be
  // found below.
  beginneValidierungsLog();
  ladeValidierungsBoxen(*db, k);
  laufe(nullptr);
  EXPECT_EQ(log().find("wird entfernt"), std::string::npos);
}

TEST_F(ValidierungTest, WithoutAliasLinksTheRunEndsAfterThePositions) {
  int32_t b = neuBox("Allein");
  int32_t r = neuDvdBox(b, neuDvd("D"), 7);
  int32_t waise = neu1(tAlias, "Waise");
  beginneValidierungsLog();
  ASSERT_EQ(ladeValidierungsBoxen(*db, k), 1);
  // Three steps: phase 0, the one box, and the end of the boxes, where the run stops because there
  // is no alias link to look at.
  EXPECT_EQ(laufe(nullptr), 3);
  EXPECT_EQ(pos7(r), 1);
  EXPECT_TRUE(gibt(tAlias, waise));  // survives until a run with some link
  // The run has released both lists itself by the time it ends; gibValidierungFrei has not been
  // called yet.
  EXPECT_EQ(k.pBoxListe, nullptr);
  EXPECT_EQ(k.pFilmAliasListe, nullptr);
}

TEST_F(ValidierungTest, AnEmptyBoxTableWritesOnlyTheStartAndEndLines) {
  beginneValidierungsLog();
  EXPECT_EQ(ladeValidierungsBoxen(*db, k), 0);
  beendeValidierungsLog();
  EXPECT_EQ(log(), kopf + ende);
}

TEST_F(ValidierungTest, AStoppedRunKeepsEachFinishedStepWholeAndTouchesNothingElse) {
  baue();
  beginneValidierungsLog();
  ladeValidierungsBoxen(*db, k);
  // stopped after the first box
  laufe(nullptr, 2);
  gibValidierungFrei(*db, k);
  beendeValidierungsLog();
  // Box 1 is completely renumbered, films included, while the DVD of box 2 keeps its 0.
  EXPECT_EQ(std::vector<int>({pos7(r1), pos7(r2), pos7(r3), pos7(r4)}),
            std::vector<int>({2, 1, 3, 0}));
  std::vector<int> p;
  for (int32_t id : nullen) p.push_back(pos2(id));
  EXPECT_EQ(p, std::vector<int>({1, 4, 2, 3}));
  EXPECT_TRUE(gibt(tAlias, a2));
  EXPECT_TRUE(gibt(tFilmAlias, l2));
  EXPECT_EQ(log(), kopf +
                       zeilen({"Normierung aller DVD- und Film-Positionen der Boxen [2] prüfen...",
                               "Box 1 [Erste]"}) +
                       ende);

  // stopped in the middle of phase 2: the lists are released
  ValidierungsKontext k2;
  ladeValidierungsBoxen(*db, k2);
  // Six steps are phase 0, two boxes, the end of the boxes and both links. The end step of phase 2
  // is still to come, so its list must still be held.
  for (int i = 0; i < 6; ++i) validiereSchritt(*db, k2, nullptr);
  EXPECT_EQ(k2.nPhase, 2);
  EXPECT_NE(k2.pFilmAliasListe, nullptr);
  gibValidierungFrei(*db, k2);
  EXPECT_EQ(k2.pFilmAliasListe, nullptr);
  EXPECT_FALSE(gibt(tFilmAlias, l2));  // the row done before the stop stays deleted
}

// normierePositionen changes the array in place: each value becomes its rank from 1, and equal
// values keep their order. So 0, 3, 0, 1 gives 1, 4, 2, 3: the zeros take 1 and 2, then 1 becomes
// 3 and 3 becomes 4. A count of 0 returns false.
TEST_F(ValidierungTest, RenumberingGivesDistinctPositionsFromOne) {
  struct Fall {
    std::vector<int32_t> ein, aus;
  } faelle[] = {
      {{5, 2, 9}, {2, 1, 3}},       {{1, 2}, {1, 2}}, {{0, 0}, {1, 2}},
      {{0, 3, 0, 1}, {1, 4, 2, 3}}, {{4, 0}, {2, 1}},
  };
  for (Fall& f : faelle) {
    std::vector<int32_t> p = f.ein;
    ASSERT_TRUE(normierePositionen(*db, int(p.size()), p.data()));
    EXPECT_EQ(p, f.aus);
  }
  EXPECT_FALSE(normierePositionen(*db, 0, nullptr));
}

}  // namespace
