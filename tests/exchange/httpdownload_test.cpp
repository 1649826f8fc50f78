// HttpDownload's error texts and the shown transfer failure, against a
// server on 127.0.0.1.
#include "exchange/HttpDownload.h"

#include <gtest/gtest.h>

#include "platform/Paths.h"
#include "tests/support/TestServer.h"
#include "tests/support/TestUmgebung.h"

TEST(HttpDownload, ReportsItsThreeFailuresAndShowsTheRest) {
  testhilfe::TestServer server;
  testhilfe::TempOrdner tmp;
  HttpSitzung s;
  std::vector<std::string> gezeigt;
  s.meldeFehler = [&](const std::string& t) { gezeigt.push_back(t); };
  std::string pfad = tmp.pfad() + "x.box", fehler;
  server.setze("/x.box", "BOX");

  EXPECT_TRUE(HttpDownload(&s, server.url("/x.box"), pfad, fehler));
  EXPECT_EQ(testhilfe::leseDatei(pfad), "BOX");
  EXPECT_TRUE(fehler.empty());

  EXPECT_FALSE(HttpDownload(&s, "https://127.0.0.1/x.box", pfad, fehler));
  EXPECT_EQ(fehler, "Parse-Error: URL");
  EXPECT_FALSE(HttpDownload(&s, server.url("/nein.box"), pfad, fehler));
  EXPECT_EQ(fehler, "Error: HTTP");
  std::string falsch = tmp.pfad() + "fehlt/x.box";
  EXPECT_FALSE(HttpDownload(&s, server.url("/x.box"), falsch, fehler));
  EXPECT_EQ(fehler, "Die Datei '" + falsch + "' konnte nicht zum Schreiben geöffnet werden.");
  EXPECT_TRUE(gezeigt.empty());

  fehler = "vorher";
  server.setze("/halb", testhilfe::Antwort{200, std::string(5000, 'h'), "", 100, false});
  EXPECT_FALSE(HttpDownload(&s, server.url("/halb"), pfad, fehler));
  EXPECT_EQ(fehler, "vorher");
  ASSERT_EQ(gezeigt.size(), 1u);
  EXPECT_EQ(plat::fileSize(pfad), 100);
}
