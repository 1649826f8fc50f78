// HttpDownload's error texts and the shown transfer failure, against a
// server on 127.0.0.1.
#include "exchange/HttpDownload.h"

#include <gtest/gtest.h>

#include "platform/Paths.h"
#include "tests/support/TestServer.h"
#include "tests/support/TestUmgebung.h"

// One session and one target path go through a row of downloads from a local server, and `fehler`
// and `gezeigt` carry over from step to step, so the order counts. A refused URL, a failed request
// and a target that cannot be opened come back in the text. A transfer that breaks off or grows
// too large is reported through the session's callback instead.
TEST(HttpDownload, ReportsItsThreeFailuresAndShowsTheRest) {
  testhilfe::TestServer server;
  testhilfe::TempOrdner tmp;
  HttpSitzung s;
  std::vector<std::string> gezeigt;
  s.meldeFehler = [&](const std::string& t) { gezeigt.push_back(t); };
  std::string pfad = tmp.pfad() + "x.box", fehler;
  server.setze("/x.box", "BOX");

  EXPECT_TRUE(HttpDownload(&s, server.url("/x.box"), pfad, fehler, 1024));
  EXPECT_EQ(testhilfe::leseDatei(pfad), "BOX");
  EXPECT_TRUE(fehler.empty());

  EXPECT_FALSE(HttpDownload(&s, "https://127.0.0.1/x.box", pfad, fehler, 1024));
  EXPECT_EQ(fehler, "Parse-Error: URL");
  EXPECT_FALSE(HttpDownload(&s, server.url("/nein.box"), pfad, fehler, 1024));
  EXPECT_EQ(fehler, "Error: HTTP");
  std::string falsch = tmp.pfad() + "fehlt/x.box";
  EXPECT_FALSE(HttpDownload(&s, server.url("/x.box"), falsch, fehler, 1024));
  EXPECT_EQ(fehler, "Die Datei '" + falsch + "' konnte nicht zum Schreiben geöffnet werden.");
  EXPECT_TRUE(gezeigt.empty());

  // The preset text shows that a broken transfer leaves `fehler` as it was. Of the 5000 bytes 100
  // arrive, and they stay in the file.
  fehler = "vorher";
  server.setze("/halb", testhilfe::Antwort{200, std::string(5000, 'h'), "", 100, false});
  EXPECT_FALSE(HttpDownload(&s, server.url("/halb"), pfad, fehler, 1024));
  EXPECT_EQ(fehler, "vorher");
  ASSERT_EQ(gezeigt.size(), 1u);
  EXPECT_EQ(plat::fileSize(pfad), 100);

  // a body beyond the kind's limit is stopped there and said so
  server.setze("/gross.box", std::string(4096, 'g'));
  EXPECT_FALSE(HttpDownload(&s, server.url("/gross.box"), pfad, fehler, 1024));
  ASSERT_EQ(gezeigt.size(), 2u);
  EXPECT_EQ(gezeigt[1], "Der Download wurde abgebrochen: Die Datei ist zu gro\xDF (mehr als 1 KiB).");
  // Just the upper bound is checked: of the 4096 bytes offered no more than 1024 may reach the
  // disk.
  EXPECT_LE(plat::fileSize(pfad), 1024);
}
