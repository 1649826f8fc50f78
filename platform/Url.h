// Splitting an address into service, server, object and port. Rules:
// - blanks around the text are ignored;
// - "scheme://" is required, the scheme one of http, https, ftp, gopher,
//   file (any letter case);
// - the server runs to the first '/', '?' or '#'; a user part ending in '@'
//   is dropped; the server is letters, digits, '-', '.', '_' or an address in
//   brackets, and it may be empty only for file;
// - ':' after the server needs 1 to 5 digits up to 65535, else the scheme's
//   own port (http 80, https 443, ftp 21, gopher 70, file 0);
// - the object is the rest (path and query), "/" when it is empty, and
//   holds no control characters.
#pragma once
#include <string>

namespace plat {

enum class UrlService { Http, Https, Ftp, Gopher, File };

struct UrlParts {
  UrlService service = UrlService::Http;
  std::string server;
  std::string object;
  unsigned port = 0;
};

bool parseUrl(const std::string& text, UrlParts& parts);

// The object with blanks, control characters and bytes from 0x80 written as
// %XX; everything else (also '%' itself) unchanged.
std::string encodeUrlObject(const std::string& object);

// A file-system name (UTF-8 bytes) as one step of a relative link in a page:
// every byte but letters, digits and "-._~" as %XX, so that a browser finds
// the file whatever the page's own code page.
std::string encodeLinkName(const std::string& name);

}  // namespace plat
