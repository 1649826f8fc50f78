// The program's download: one file over plain HTTP into a local file. The
// session is made by the caller and serves every download of one operation.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Http.h"

// The settings every new session starts with (timeouts, agent); tests set
// shorter timeouts here.
plat::HttpSession& httpStandard();

struct HttpSitzung {
  plat::HttpSession basis = httpStandard();
  // Shows the reason of a broken transfer (connection, timeout, write);
  // without it nothing is shown.
  std::function<void(const std::string&)> meldeFehler;
};

// True when the whole body was written to the local file. The three reported
// failures set fehlerText: "Parse-Error: URL" (nothing opened), "Error: HTTP"
// (status 400 or above; the local file stays untouched) and the text that the
// local file could not be opened. A broken transfer is shown through the
// session, leaves what was written and keeps fehlerText; so does a body of
// more than hoechstens bytes (the limit of the file's kind, plat::kLimit...),
// which is stopped at that size.
bool HttpDownload(HttpSitzung* sitzung, const std::string& url, const std::string& lokalerPfad,
                  std::string& fehlerText, uint64_t hoechstens);
