/*
 * Fetches an address with libcurl and sums the transfer up in one outcome. hole checks the
 * address, sets up the handle and drives it, while curl passes the body to schreibe piece by
 * piece. Both work on one Ziel, where the callback notes why it stopped; hole reads those flags
 * afterwards to tell a bad status, an exceeded limit and a file error apart. The public functions
 * differ in the target they set, and the file version also closes its file at the end.
 */
#include "platform/Http.h"

#include <curl/curl.h>

#include <cstdint>
#include <cstdio>
#include <mutex>

#include "platform/RegularFile.h"
#include "platform/Url.h"

namespace plat {

namespace {

// curl needs its global setup before the first handle. call_once also makes a second thread wait
// until a first call in progress is done.
void curlEinmal() {
  static std::once_flag einmal;
  std::call_once(einmal, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// State of one transfer, shared with the callback. Either pfad or speicher is set, never both.
// curl keeps only a pointer to it, so it must outlive the transfer.
struct Ziel {
  long status = 0;
  bool statusBekannt = false;
  bool statusFehler = false;
  // file
  const std::string* pfad = nullptr;
  FILE* datei = nullptr;
  bool dateiFehler = false;
  bool schreibFehler = false;
  uint64_t geschrieben = 0;
  // memory
  std::string* speicher = nullptr;
  uint64_t max = 0;
  bool zuGross = false;
  CURL* curl = nullptr;
};

// Opens on the first block and answers true from then on, so a refused status never creates or
// truncates the file.
bool oeffneDatei(Ziel& z) {
  if (z.datei) return true;
  z.datei = std::fopen(z.pfad->c_str(), "wb");
  if (!z.datei) z.dateiFehler = true;
  return z.datei != nullptr;
}

size_t schreibe(char* p, size_t size, size_t n, void* user) {
  auto& z = *static_cast<Ziel*>(user);
  size_t laenge = size * n;
  // Body bytes follow the response headers, so the status can be read at the first block; later
  // blocks reuse it.
  if (!z.statusBekannt) {
    curl_easy_getinfo(z.curl, CURLINFO_RESPONSE_CODE, &z.status);
    z.statusBekannt = true;
    if (z.status >= 400 || z.status <= 0) z.statusFehler = true;
  }
  if (z.statusFehler) return 0;  // ends the transfer; nothing is written
  if (z.speicher) {
    // A block that would cross the limit is refused whole: with max 10, 8 bytes held and 4
    // arriving, the body stays at 8.
    if (z.speicher->size() + laenge > z.max) {
      z.zuGross = true;
      return 0;
    }
    z.speicher->append(p, laenge);
    return laenge;
  }
  // a body beyond its kind's limit is stopped where the limit is reached
  if (z.geschrieben + laenge > z.max) {
    z.zuGross = true;
    return 0;
  }
  if (!oeffneDatei(z)) return 0;
  z.geschrieben += laenge;
  if (std::fwrite(p, 1, laenge, z.datei) != laenge) {
    z.schreibFehler = true;
    return 0;
  }
  return laenge;
}

std::string fehlerText(CURLcode c) {
  switch (c) {
    case CURLE_COULDNT_RESOLVE_HOST: return "Der Servername konnte nicht aufgelöst werden.";
    case CURLE_COULDNT_RESOLVE_PROXY: return "Der Proxy konnte nicht aufgelöst werden.";
    case CURLE_COULDNT_CONNECT:
      return "Es konnte keine Verbindung mit dem Server hergestellt werden.";
    case CURLE_OPERATION_TIMEDOUT: return "Das Zeitlimit für die Anforderung wurde überschritten.";
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING: return "Die Verbindung mit dem Server wurde beendet.";
    case CURLE_TOO_MANY_REDIRECTS: return "Zu viele Umleitungen.";
    case CURLE_UNSUPPORTED_PROTOCOL:
      return "Die Umleitung führt zu einer nicht unterstützten Adresse.";
    default: return std::string("Fehler bei der Übertragung: ") + curl_easy_strerror(c);
  }
}

HttpOutcome hole(const HttpSession& s, const std::string& url, Ziel& z) {
  HttpOutcome aus;
  UrlParts teile;
  // Refused before curl is touched. No transfer has begun, so neither wait nor finished is called.
  if (!parseUrl(url, teile) || teile.service != UrlService::Http) {
    aus.result = HttpResult::UrlRefused;
    return aus;
  }
  curlEinmal();
  CURL* c = curl_easy_init();
  if (!c) {
    aus.message = "Die Verbindung konnte nicht eingerichtet werden.";
    return aus;
  }
  z.curl = c;
  // Rebuilt from the parsed parts, so curl requests exactly the server, port and object that
  // parseUrl found.
  std::string adresse =
      "http://" + teile.server + ":" + std::to_string(teile.port) + encodeUrlObject(teile.object);
  char fehler[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(c, CURLOPT_URL, adresse.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http");
  // Redirects are held to http too; one that leads to https ends with CURLE_UNSUPPORTED_PROTOCOL,
  // which fehlerText words as a redirect problem.
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(c, CURLOPT_USERAGENT, s.userAgent.c_str());
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, s.connectTimeoutSeconds);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, s.lowSpeedBytes);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, s.lowSpeedSeconds);
  // Keeps curl from using signals for its timeouts, which would not go together with several
  // threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, schreibe);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &z);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, fehler);

  // The multi interface returns between steps, which gives wait its turn on this thread;
  // curl_easy_perform would block until the end.
  CURLM* m = curl_multi_init();
  curl_multi_add_handle(m, c);
  bool abgebrochen = false;
  int laufend = 1;
  CURLcode ergebnis = CURLE_OK;
  while (laufend) {
    if (curl_multi_perform(m, &laufend) != CURLM_OK) {
      ergebnis = CURLE_FAILED_INIT;
      break;
    }
    if (!laufend) break;
    // Returns early when a socket has something to do, otherwise after 50 ms.
    curl_multi_poll(m, nullptr, 0, 50, nullptr);
    if (s.wait && !s.wait()) {
      abgebrochen = true;
      break;
    }
  }
  int rest;
  // With the multi interface the transfer's own result comes only through this queue. It is read
  // before the handle is removed, as the messages do not outlive that.
  while (CURLMsg* msg = curl_multi_info_read(m, &rest))
    if (msg->msg == CURLMSG_DONE) ergebnis = msg->data.result;
  curl_multi_remove_handle(m, c);
  curl_multi_cleanup(m);
  // An answer without a body never reaches schreibe, so its status is fetched here, while the
  // handle still exists.
  if (!z.statusBekannt) curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &z.status);
  curl_easy_cleanup(c);
  if (s.finished) s.finished();
  aus.status = z.status;

  // The order matters: when schreibe returns 0, curl itself reports a write error. The flags are
  // therefore asked first, or a 404 with a body would count as a TransferError. The second half of
  // the status test covers a 404 without one.
  if (abgebrochen) {
    aus.result = HttpResult::Cancelled;
  } else if (z.dateiFehler) {
    aus.result = HttpResult::FileError;
  } else if (z.statusFehler || (ergebnis == CURLE_OK && (z.status >= 400 || z.status <= 0))) {
    aus.result = HttpResult::StatusError;
  } else if (ergebnis != CURLE_OK || z.schreibFehler || z.zuGross) {
    aus.result = HttpResult::TransferError;
    if (z.schreibFehler)
      aus.message = "Die Datei '" + *z.pfad + "' konnte nicht geschrieben werden.";
    else if (z.zuGross && z.pfad)
      aus.message = "Der Download wurde abgebrochen: " + tooLargeText(z.max);
    else if (z.zuGross)
      aus.message = "Die Antwort des Servers ist zu groß.";
    else
      aus.message = fehlerText(ergebnis);
  } else {
    aus.result = HttpResult::Ok;
  }
  return aus;
}

}  // namespace

HttpOutcome httpGetFile(const HttpSession& session, const std::string& url,
                        const std::string& path, uint64_t maxBytes) {
  Ziel z;
  z.pfad = &path;
  z.max = maxBytes;
  HttpOutcome aus = hole(session, url, z);
  // an answer below 400 without a body still gives its (empty) file
  if (aus.result == HttpResult::Ok && !z.datei && !oeffneDatei(z))
    aus.result = HttpResult::FileError;
  // fclose writes out what stdio still buffers, so a full disk may show only here. The file is
  // closed after a failure too, but the earlier result is then kept.
  if (z.datei && std::fclose(z.datei) != 0 && aus.result == HttpResult::Ok) {
    aus.result = HttpResult::TransferError;
    aus.message = "Die Datei '" + path + "' konnte nicht geschrieben werden.";
  }
  return aus;
}

HttpOutcome httpGetMemory(const HttpSession& session, const std::string& url, std::string& body,
                          size_t maxBytes) {
  body.clear();
  Ziel z;
  z.speicher = &body;
  z.max = maxBytes;
  return hole(session, url, z);
}

}  // namespace plat
