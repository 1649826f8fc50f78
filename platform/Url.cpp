/*
 * Splits an address into service, server, object and port, and writes strings with %XX escapes for
 * use in addresses. parseUrl works from left to right on a trimmed copy: the scheme supplies the
 * service and default port, the part up to the object supplies the server and perhaps another
 * port, and the remainder becomes the object. The object is stored unescaped; encodeUrlObject is a
 * separate step.
 */
#include "platform/Url.h"

#include <cstdio>
#include <cstring>

namespace plat {

namespace {

char klein(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool serverZeichen(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_';
}

}  // namespace

bool parseUrl(const std::string& text, UrlParts& parts) {
  size_t a = text.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return false;
  size_t e = text.find_last_not_of(" \t\r\n");
  std::string t = text.substr(a, e - a + 1);

  size_t doppel = t.find("://");
  if (doppel == std::string::npos || doppel == 0) return false;
  std::string schema;
  for (size_t i = 0; i < doppel; ++i) schema += klein(t[i]);
  struct Dienst {
    const char* name;
    UrlService service;
    unsigned port;
  };
  static const Dienst dienste[] = {{"http", UrlService::Http, 80},
                                   {"https", UrlService::Https, 443},
                                   {"ftp", UrlService::Ftp, 21},
                                   {"gopher", UrlService::Gopher, 70},
                                   {"file", UrlService::File, 0}};
  const Dienst* d = nullptr;
  for (const Dienst& k : dienste)
    if (schema == k.name) d = &k;
  if (!d) return false;

  size_t start = doppel + 3;
  size_t ende = t.find_first_of("/?#", start);
  if (ende == std::string::npos) ende = t.size();
  std::string autoritaet = t.substr(start, ende - start);
  // Cut before the search for the port, as a user part may hold a colon itself: "u:p@host:81"
  // leaves "host:81". The last '@' counts, so an earlier one goes with the user part.
  if (size_t at = autoritaet.rfind('@'); at != std::string::npos) autoritaet.erase(0, at + 1);

  std::string server = autoritaet;
  unsigned port = d->port;
  size_t doppelpunkt;
  // The colons inside brackets belong to the address, so the port is looked for only after ']'.
  // "[::1]:8080" has zu = 4 and its port colon at 5; the server keeps its brackets, and "[]" is
  // refused.
  if (!autoritaet.empty() && autoritaet[0] == '[') {
    size_t zu = autoritaet.find(']');
    if (zu == std::string::npos || zu < 2) return false;
    server = autoritaet.substr(0, zu + 1);
    for (size_t i = 1; i < zu; ++i)
      if (!serverZeichen(autoritaet[i]) && autoritaet[i] != ':') return false;
    doppelpunkt = zu + 1 < autoritaet.size() ? zu + 1 : std::string::npos;
    if (doppelpunkt != std::string::npos && autoritaet[doppelpunkt] != ':') return false;
  } else {
    doppelpunkt = autoritaet.find(':');
    // Without a colon the length is npos, and substr takes the whole text.
    server = autoritaet.substr(0, doppelpunkt);
    for (char c : server)
      if (!serverZeichen(c)) return false;
  }
  if (doppelpunkt != std::string::npos) {
    std::string ziffern = autoritaet.substr(doppelpunkt + 1);
    // Five digits reach 99999 at most, so p cannot overflow before the range check.
    if (ziffern.empty() || ziffern.size() > 5) return false;
    unsigned long p = 0;
    for (char c : ziffern) {
      if (c < '0' || c > '9') return false;
      p = p * 10 + unsigned(c - '0');
    }
    if (p > 65535) return false;
    port = unsigned(p);
  }
  if (server.empty() && d->service != UrlService::File) return false;

  std::string objekt = t.substr(ende);
  // The cast keeps bytes from 0x80 out of this test; as negative char values they would count as
  // below 0x20.
  for (char c : objekt)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  if (objekt.empty() || objekt[0] != '/') objekt = "/" + objekt;

  parts.service = d->service;
  parts.server = server;
  parts.object = objekt;
  parts.port = port;
  return true;
}

std::string encodeUrlObject(const std::string& object) {
  std::string aus;
  for (char c : object) {
    auto b = static_cast<unsigned char>(c);
    if (b <= 0x20 || b >= 0x7F) {
      // Room for '%', two hex digits and the closing NUL.
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", b);
      aus += hex;
    } else {
      aus += c;
    }
  }
  return aus;
}

std::string encodeLinkName(const std::string& name) {
  std::string aus;
  for (char c : name) {
    auto b = static_cast<unsigned char>(c);
    // strchr also finds the terminating NUL of its list, so a zero byte must be excluded first to
    // be written as %00.
    if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
        (c != 0 && std::strchr("-._~", c))) {
      aus += c;
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", b);
      aus += hex;
    }
  }
  return aus;
}

}  // namespace plat
