// A cover-link file ("Ocl/<kind>_<id>.dat"): its first line, without line
// end, at most 259 bytes; written back it reads the same. A file above the
// limit of a list file is refused.
#include <cstdlib>

#include "app/CApplikation.h"
#include "fuzz/FuzzHilfe.h"
#include "platform/RegularFile.h"

using namespace std::string_literals;

std::vector<std::string> fuzzSaat() {
  return {"", "http://cover.example/12.jpg", "/home/film/cover.png\r\nzweite Zeile\r\n",
          std::string(300, 'c'), "\r\n", "\x00\xE4\r\r"s,
          // at the limit of a list file and one byte above it (refused)
          "/c.png\n" + std::string(plat::kLimitList - 7, 'c'),
          "/c.png\n" + std::string(plat::kLimitList - 6, 'c')};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  CApplikation& app = fuzzhilfe::app();
  std::string pfad = app.getOclPfad() + "2_5.dat";
  fuzzhilfe::schreibe(pfad, std::string(reinterpret_cast<const char*>(daten), groesse));
  std::string text = "vorher";
  bool ok = app.leseOcl(2, 5, text);
  if (ok != (groesse > 0 && groesse <= plat::kLimitList)) std::abort();
  std::string auchSo;
  plat::ReadOutcome r = app.leseOclDatei(2, 5, auchSo);
  if (r.ok() != (groesse <= plat::kLimitList) || (ok && auchSo != text)) std::abort();
  if (!ok) return 0;
  if (text.size() > 259 || text.find('\n') != std::string::npos) std::abort();
  if (!text.empty() && text.back() == '\r') std::abort();
  if (!app.schreibeOcl(2, 5, text)) std::abort();
  std::string wieder;
  if (text.empty()) {
    if (app.leseOcl(2, 5, wieder)) std::abort();
  } else if (!app.leseOcl(2, 5, wieder) || wieder != text) {
    std::abort();
  }
  return 0;
}
