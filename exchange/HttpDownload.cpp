/*
 * Fetches one URL into a local file and turns the outcome into true or false, with the reason in
 * fehlerText or passed to meldeFehler.
 */
#include "exchange/HttpDownload.h"

#include "app/Log.h"

plat::HttpSession& httpStandard() {
  // Made at the first call; HttpSitzung copies it, so later changes reach only sessions created
  // afterwards.
  static plat::HttpSession s;
  return s;
}

bool HttpDownload(HttpSitzung* sitzung, const std::string& url, const std::string& lokalerPfad,
                  std::string& fehlerText, uint64_t hoechstens) {
  HttpSitzung standard;
  HttpSitzung& s = sitzung ? *sitzung : standard;
  plat::HttpOutcome r = plat::httpGetFile(s.basis, url, lokalerPfad, hoechstens);
  switch (r.result) {
    case plat::HttpResult::Ok: return true;
    case plat::HttpResult::UrlRefused: fehlerText = "Parse-Error: URL"; return false;
    case plat::HttpResult::StatusError: fehlerText = "Error: HTTP"; return false;
    case plat::HttpResult::FileError:
      fehlerText = formatiere("Die Datei '%s' konnte nicht zum Schreiben geöffnet werden.",
                              lokalerPfad.c_str());
      return false;
    // Cancelling reports nothing: fehlerText keeps what the caller had in it.
    case plat::HttpResult::Cancelled: return false;
    case plat::HttpResult::TransferError:
      if (s.meldeFehler) s.meldeFehler(r.message);
      return false;
  }
  return false;
}
