// Downloads over libcurl against a server on 127.0.0.1, and the address
// parser by table.
#include "platform/Http.h"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/RegularFile.h"
#include "platform/Paths.h"
#include "platform/Url.h"
#include "tests/support/TestServer.h"
#include "tests/support/TestUmgebung.h"

using namespace plat;
using testhilfe::Antwort;

TEST(UrlParser, AcceptsAndRefusesByTable) {
  // One row of the table: the address, whether it is accepted, and the parts expected from it. In
  // a refused row the fields after ok are only fillers.
  struct Fall {
    const char* text;
    bool ok;
    UrlService service;
    const char* server;
    const char* object;
    unsigned port;
  };
  const Fall faelle[] = {
      {"http://example.org", true, UrlService::Http, "example.org", "/", 80},
      {"http://example.org/a/b?x=1", true, UrlService::Http, "example.org", "/a/b?x=1", 80},
      {"  HTTP://Host:8080/links/  ", true, UrlService::Http, "Host", "/links/", 8080},
      {"http://host?q", true, UrlService::Http, "host", "/?q", 80},
      {"http://user:pw@host/x", true, UrlService::Http, "host", "/x", 80},
      {"http://[::1]:81/x", true, UrlService::Http, "[::1]", "/x", 81},
      {"https://host/x", true, UrlService::Https, "host", "/x", 443},
      {"ftp://host/pub/", true, UrlService::Ftp, "host", "/pub/", 21},
      {"file:///tmp/a", true, UrlService::File, "", "/tmp/a", 0},
      {"http://host/a b.box", true, UrlService::Http, "host", "/a b.box", 80},
      {"", false, {}, "", "", 0},
      {"example.org/x", false, {}, "", "", 0},
      {"http:/host/x", false, {}, "", "", 0},
      {"://host", false, {}, "", "", 0},
      {"mailto://x", false, {}, "", "", 0},
      {"http:///x", false, {}, "", "", 0},
      {"http://host:/x", false, {}, "", "", 0},
      {"http://host:65536/", false, {}, "", "", 0},
      {"http://host:80a/", false, {}, "", "", 0},
      {"http://ho st/", false, {}, "", "", 0},
      {"http://host/a\nb", false, {}, "", "", 0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.text);
    UrlParts p;
    ASSERT_EQ(parseUrl(f.text, p), f.ok);
    // For a refused address only the return value counts; what p holds then is left open.
    if (!f.ok) continue;
    EXPECT_EQ(p.service, f.service);
    EXPECT_EQ(p.server, f.server);
    EXPECT_EQ(p.object, f.object);
    EXPECT_EQ(p.port, f.port);
  }
  // The raw blank and the byte E4 are escaped, but a percent sign already there is kept, so "%20"
  // does not become "%2520".
  EXPECT_EQ(encodeUrlObject("/a b/\xE4%20.box"), "/a%20b/%E4%20.box");
}

// gtest builds a new fixture for each test, so the server's answers, its list of requests and the
// folder start afresh and no test depends on another.
class HttpTest : public ::testing::Test {
 protected:
  testhilfe::TestServer server;
  testhilfe::TempOrdner tmp;
  HttpSession sitzung;
  std::string pfad() const { return tmp.pfad() + "datei.bin"; }
};

TEST_F(HttpTest, FileOnlyAfterGoodStatus) {
  server.setze("/a.txt", "Inhalt A");
  server.setze("/leer", "");
  // The third field is the target of the redirect, here the file set up above.
  server.setze("/weg", Antwort{302, "", "/a.txt", -1, false});
  EXPECT_EQ(httpGetFile(sitzung, server.url("/a.txt"), pfad(), kMiB).result, HttpResult::Ok);
  EXPECT_EQ(testhilfe::leseDatei(pfad()), "Inhalt A");
  EXPECT_EQ(server.userAgents().back(), "Quillor");

  // a 404 leaves the earlier file as it was
  HttpOutcome r = httpGetFile(sitzung, server.url("/fehlt"), pfad(), kMiB);
  EXPECT_EQ(r.result, HttpResult::StatusError);
  EXPECT_EQ(r.status, 404);
  EXPECT_EQ(testhilfe::leseDatei(pfad()), "Inhalt A");
  // With the earlier file gone, the same 404 shows that a bad status does not create a file
  // either.
  std::remove(pfad().c_str());
  EXPECT_EQ(httpGetFile(sitzung, server.url("/fehlt"), pfad(), kMiB).result, HttpResult::StatusError);
  EXPECT_FALSE(isFile(pfad()));

  // An empty body is a success too and must leave a file of size 0, so making the file cannot wait
  // for the first byte of the body.
  EXPECT_EQ(httpGetFile(sitzung, server.url("/leer"), pfad(), kMiB).result, HttpResult::Ok);
  EXPECT_TRUE(isFile(pfad()));
  EXPECT_EQ(fileSize(pfad()), 0);

  // a redirect is followed; a second download replaces the file whole
  server.setze("/a.txt", "B");
  EXPECT_EQ(httpGetFile(sitzung, server.url("/weg"), pfad(), kMiB).result, HttpResult::Ok);
  EXPECT_EQ(testhilfe::leseDatei(pfad()), "B");

  // The server answers well here, but the folder of the target is missing, which is reported apart
  // from a failed transfer.
  EXPECT_EQ(httpGetFile(sitzung, server.url("/a.txt"), tmp.pfad() + "fehlt/x", kMiB).result,
            HttpResult::FileError);
}

TEST_F(HttpTest, RefusesOtherSchemesWithoutConnecting) {
  // The addresses use the port of the running server, so a request sent in spite of the refusal
  // would find a listener.
  std::string port = std::to_string(server.port());
  for (const std::string& u : std::vector<std::string>{
           "https://127.0.0.1:" + port + "/a", "ftp://127.0.0.1:" + port + "/a",
           "file:///etc/passwd", "127.0.0.1:" + port + "/a"})
    EXPECT_EQ(httpGetFile(sitzung, u, pfad(), kMiB).result, HttpResult::UrlRefused) << u;
  // a redirect to another scheme is not followed
  server.setze("/weiter", Antwort{302, "", "file:///etc/passwd", -1, false});
  // Only success is ruled out; which error a refused redirect gives is left open.
  EXPECT_NE(httpGetFile(sitzung, server.url("/weiter"), pfad(), kMiB).result, HttpResult::Ok);
  // The one request is the redirect itself, so none of the four refused addresses reached the
  // server as a request.
  EXPECT_EQ(server.anfragen(), std::vector<std::string>{"/weiter"});
}

TEST_F(HttpTest, BrokenBodyLeavesPartialFileAndFails) {
  // The body has 10000 bytes, but the server stops after 4000.
  server.setze("/kaputt", Antwort{200, std::string(10000, 'k'), "", 4000, false});
  HttpOutcome r = httpGetFile(sitzung, server.url("/kaputt"), pfad(), kMiB);
  EXPECT_EQ(r.result, HttpResult::TransferError);
  EXPECT_FALSE(r.message.empty());
  // The status was good, so writing had begun and the part received stays on disk. A caller must
  // go by the result, not by the presence of the file.
  EXPECT_EQ(fileSize(pfad()), 4000);
}

TEST_F(HttpTest, StalledServerIsGivenUpAndWaitKeepsRunning) {
  server.setze("/stockt", Antwort{200, "", "", -1, true});
  // The short limit makes the stalled transfer fail after about two seconds; the bound of 20
  // seconds below leaves room for a slow machine.
  sitzung.lowSpeedSeconds = 2;
  int aufrufe = 0;
  // The counter is raised before the comparison, so this always returns true and never cancels; it
  // only counts the calls.
  sitzung.wait = [&] { return ++aufrufe > 0; };
  auto start = std::chrono::steady_clock::now();
  HttpOutcome r = httpGetFile(sitzung, server.url("/stockt"), pfad(), kMiB);
  auto dauer = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(r.result, HttpResult::TransferError);
  EXPECT_EQ(r.message, "Das Zeitlimit für die Anforderung wurde überschritten.");
  EXPECT_LT(dauer, std::chrono::seconds(20));
  EXPECT_GT(aufrufe, 10);  // the caller's events kept flowing

  // cancel from the wait function
  int n = 0;
  // True for the first four calls and false at the fifth, which ends the transfer as cancelled
  // before the time limit can.
  sitzung.wait = [&] { return ++n < 5; };
  EXPECT_EQ(httpGetFile(sitzung, server.url("/stockt"), pfad(), kMiB).result, HttpResult::Cancelled);
}

TEST_F(HttpTest, IntoMemoryWithLimit) {
  server.setze("/liste", "a;b;\r\n");
  std::string body;
  EXPECT_EQ(httpGetMemory(sitzung, server.url("/liste"), body).result, HttpResult::Ok);
  EXPECT_EQ(body, "a;b;\r\n");
  // The body has six bytes, so a limit of 3 is passed and the call fails instead of returning a
  // cut text as a success.
  EXPECT_EQ(httpGetMemory(sitzung, server.url("/liste"), body, 3).result,
            HttpResult::TransferError);
  EXPECT_EQ(httpGetMemory(sitzung, server.url("/nein"), body).result, HttpResult::StatusError);
}

// A body beyond its kind's limit is stopped at the limit with a German
// message; a body of exactly the limit is whole.
TEST_F(HttpTest, FileDownloadStopsAtItsLimit) {
  server.setze("/gross", std::string(3 * kMiB, 'g'));
  // The limit is inclusive: 1048576 bytes pass with a limit of 1 MiB.
  server.setze("/genau", std::string(kMiB, 'g'));
  HttpOutcome r = httpGetFile(sitzung, server.url("/gross"), pfad(), kMiB);
  EXPECT_EQ(r.result, HttpResult::TransferError);
  EXPECT_EQ(r.message, "Der Download wurde abgebrochen: Die Datei ist zu gro\xDF (mehr als 1 MiB).");
  // A part may stay on disk after the stop, but it never exceeds the limit.
  EXPECT_LE(fileSize(pfad()), int64_t(kMiB));
  EXPECT_EQ(httpGetFile(sitzung, server.url("/genau"), pfad(), kMiB).result, HttpResult::Ok);
  EXPECT_EQ(fileSize(pfad()), int64_t(kMiB));
}
