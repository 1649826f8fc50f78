// The web import without its windows: the parsers by table, the matching
// and the result codes against a server on 127.0.0.1.
#include "exchange/WebImport.h"

#include <gtest/gtest.h>

#include "app/CApplikation.h"
#include "exchange/ZorContainer.h"
#include "platform/Paths.h"
#include "tests/support/TestServer.h"
#include "tests/support/TestUmgebung.h"

namespace {
std::string text(const char* p) { return p ? p : "<none>"; }
}  // namespace

TEST(WebImportFiles, ParsesLinesByTable) {
  ImpDbEintrag* e = parseImpDbZeile("4006680012345;12;567;0;\"Beispiel\";");
  EXPECT_EQ(text(e->cpEAN), "4006680012345");
  EXPECT_EQ(e->lSerienNr, 12);
  EXPECT_EQ(e->lLow, 567);
  EXPECT_EQ(e->lHigh, 0);
  EXPECT_EQ(text(e->cpTitel), "Beispiel");
  freeImpDbListe(e);
  // a missing ';' leaves the number 0 and no title; values keep 32 bits
  e = parseImpDbZeile("123;4294967295;7");
  EXPECT_EQ(e->lSerienNr, -1);
  EXPECT_EQ(e->lLow, 0);
  EXPECT_EQ(text(e->cpTitel), "<none>");
  freeImpDbListe(e);
  for (const char* z : {"1;2;3;4;\";", "1;2;3;4;;"}) {
    e = parseImpDbZeile(z);  // a title of one character or none
    EXPECT_EQ(text(e->cpTitel), "<none>") << z;
    freeImpDbListe(e);
  }

  std::vector<SeitenEintrag> s =
      parseLinks("# Seiten\r\n1;http://a/;rest\r\n\r\n-1;http://b/;\r\n7;");
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(s[0].lNummer, 1);
  EXPECT_EQ(s[0].basis, "http://a/");
  EXPECT_EQ(s[1].lNummer, -1);  // the empty line
  EXPECT_EQ(s[1].basis, "");
  EXPECT_EQ(s[2].lNummer, -1);
  EXPECT_EQ(s[3].lNummer, 7);
  EXPECT_EQ(s[3].basis, "");

  EXPECT_EQ(webImportErgebnisText(0), "Es konnte kein passender Import gefunden werden.");
  EXPECT_EQ(webImportErgebnisText(-1), "<Import-URL> <Fehlerhafter Link>");
  EXPECT_EQ(webImportErgebnisText(-2), "<Import-URL> <Delegation> <Lesefehler>");
  EXPECT_EQ(webImportErgebnisText(-3), "<Import-URL> <Delegation> <Fehlerhafter Link>");
  EXPECT_EQ(webImportErgebnisText(-4), "<Import-DB> <Lesefehler>");
  EXPECT_EQ(webImportErgebnisText(-5), "<Import-Datei> <Lesefehler>");
  EXPECT_EQ(webImportErgebnisText(-6), "Es ist ein unbekannter Fehler aufgetreten.");
}

namespace {

class TestUi : public WebImportOberflaeche {
 public:
  explicit TestUi(std::unique_ptr<CApplikation>& a) : app(a) {}
  std::unique_ptr<CApplikation>& app;
  std::vector<std::vector<std::string>> angeboten;  // EANs per choice
  bool waehleAlle = true;
  bool stopp = false;
  int gefragt = 0;
  bool sucheAbbrechen() override {
    ++gefragt;
    return stopp;
  }
  bool waehle(ImpDbEintrag* t, int anzahl) override {
    std::vector<std::string> eans;
    for (; t; t = t->pNext) {
      eans.push_back(t->cpEAN);
      t->bGewaehlt = waehleAlle;
    }
    EXPECT_EQ(int(eans.size()), anzahl);
    angeboten.push_back(eans);
    return waehleAlle;
  }
  bool passt(const std::string& t, const std::string& m) override {
    return app->passtMuster(t, m, true);
  }
};

class WebImportTest : public testhilfe::AppOrdnerTest {
 protected:
  void SetUp() override {
    AppOrdnerTest::SetUp();
    reste = ordner() + "Reste/";
    plat::makeFolder(reste);
    server.setze("/start/links.ini",
                 "1;" + server.url("/s1/") + ";\r\n2;" + server.url("/s2/") + ";\r\n");
    server.setze("/s1/ImpDB.zor",
                 ZorPacken("# Seite 1\r\n111;1;2;0;\"Ein Boot\";\r\n222;3;4;0;\"BOOTSMANN\";\r\n"
                           "333;5;6;0;\"Haus\";\r\n"));
    server.setze("/s2/ImpDB.zor",
                 ZorPacken("111;1;2;0;\"Ein Boot (Kopie)\";\r\n444;7;8;9;\"boot\";\r\n"));
    for (const char* ean : {"111", "222", "333", "444"}) {
      server.setze(std::string("/s1/") + ean + ".box", std::string("BOX1-") + ean);
      server.setze(std::string("/s2/") + ean + ".box", std::string("BOX2-") + ean);
    }
  }
  int suche(WebImportKriterien k, bool exakt = false, const std::string& start = "") {
    dateien.clear();
    WebImportSuche s(ui, reste, exakt);
    return s.sucheImport(k, start.empty() ? server.url("/start/") : start, dateien);
  }
  WebImportKriterien titel(const std::string& t) {
    WebImportKriterien k;
    k.titel = t;
    return k;
  }
  testhilfe::TestServer server;
  std::string reste;
  TestUi ui{app};
  std::vector<std::string> dateien;
};

}  // namespace

TEST_F(WebImportTest, TitleSearchOffersEachEanOnceAndDownloads) {
  EXPECT_EQ(suche(titel("boot")), 3);
  ASSERT_EQ(ui.angeboten.size(), 1u);
  EXPECT_EQ(ui.angeboten[0], (std::vector<std::string>{"111", "222", "444"}));
  ASSERT_EQ(dateien.size(), 3u);
  EXPECT_EQ(dateien[0], reste + "111.box");
  EXPECT_EQ(testhilfe::leseDatei(dateien[0]), "BOX1-111");  // from the first site
  EXPECT_EQ(testhilfe::leseDatei(dateien[2]), "BOX2-444");
  EXPECT_EQ(ui.gefragt, 2);
  // nothing of the search stays in "Reste" but the box files
  for (const char* f : {"links.ini", "ImpDB.zor", "ImpDB.ini"})
    EXPECT_FALSE(plat::isFile(reste + f)) << f;

  // the exact search takes the entered title as the pattern
  EXPECT_EQ(suche(titel("boot"), true), 1);
  EXPECT_EQ(ui.angeboten.back(), std::vector<std::string>{"444"});
}

TEST_F(WebImportTest, EanAndDiscFindOneAndStop) {
  WebImportKriterien k;
  k.ean = "111";
  EXPECT_EQ(suche(k), 1);
  EXPECT_EQ(ui.gefragt, 0);  // the walk ended at the first site
  EXPECT_EQ(testhilfe::leseDatei(reste + "111.box"), "BOX1-111");
  WebImportKriterien d;
  d.lSerienNr = 7, d.lLow = 8, d.lHigh = 9;
  EXPECT_EQ(suche(d), 1);
  EXPECT_EQ(dateien, std::vector<std::string>{reste + "444.box"});
  k.ean = "999";
  EXPECT_EQ(suche(k), 0);
  EXPECT_TRUE(dateien.empty());
}

TEST_F(WebImportTest, ChoiceNotConfirmedAndStopBetweenSites) {
  ui.waehleAlle = false;
  EXPECT_EQ(suche(titel("boot")), 3);
  EXPECT_TRUE(dateien.empty());
  EXPECT_FALSE(plat::isFile(reste + "111.box"));
  ui.waehleAlle = true;
  ui.stopp = true;
  EXPECT_EQ(suche(titel("boot")), 2);  // the second site is not searched
  EXPECT_EQ(ui.gefragt, 3);
}

TEST_F(WebImportTest, ResultCodes) {
  // -1: no site list (also for an address that is not http)
  EXPECT_EQ(suche(titel("boot"), false, server.url("/nichts/")), -1);
  EXPECT_EQ(suche(titel("boot"), false, "ftp://127.0.0.1/"), -1);
  // a start address without "/" is joined as it is
  server.setze("/startlinks.ini", "1;" + server.url("/s1/") + ";\r\n");
  EXPECT_EQ(suche(titel("haus"), false, server.url("/start")), 1);
  // -3: an unusable line or a missing database; the other sites still give hits
  server.setze("/start/links.ini", "\r\n-1;x;\r\n1;" + server.url("/s1/") + ";\r\n1;" +
                                       server.url("/fehlt/") + ";\r\n");
  EXPECT_EQ(suche(titel("haus")), -3);
  EXPECT_EQ(dateien.size(), 1u);
  // -4: a damaged container imports nothing
  std::string zor = ZorPacken("555;0;0;0;\"Haus\";\r\n");
  server.setze("/s3/ImpDB.zor", zor.substr(0, zor.size() - 3));
  server.setze("/start/links.ini", "1;" + server.url("/s3/") + ";\r\n");
  EXPECT_EQ(suche(titel("haus")), -4);
  EXPECT_TRUE(ui.angeboten.size() == 2u);
  // -5: a chosen box file that cannot be fetched leaves no partial file
  server.setze("/s3/ImpDB.zor", ZorPacken("555;0;0;0;\"Haus\";\r\n../x;0;0;0;\"Haus 2\";\r\n"));
  server.setze("/s3/555.box", testhilfe::Antwort{200, std::string(3000, 'b'), "", 10, false});
  EXPECT_EQ(suche(titel("haus")), -5);
  EXPECT_TRUE(dateien.empty());
  EXPECT_FALSE(plat::isFile(reste + "555.box"));
  EXPECT_FALSE(plat::isFile(ordner() + "x.box"));
}

TEST_F(WebImportTest, TitleHitsEndAt500) {
  std::string db;
  for (int i = 0; i < 600; ++i)
    db += std::to_string(10000 + i) + ";0;0;0;\"Boot " + std::to_string(i) + "\";\r\n";
  server.setze("/s1/ImpDB.zor", ZorPacken(db));
  ui.waehleAlle = false;
  EXPECT_EQ(suche(titel("boot")), 500);
  EXPECT_EQ(ui.gefragt, 0);  // the walk ended with the first site
}
