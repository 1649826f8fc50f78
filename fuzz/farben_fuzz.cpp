// A colour file: six characters of a code a line, an optional count after a
// tab, "#" starts a comment line; a file above the limit of a list file is
// not read.
#include <cstdlib>

#include "app/CApplikation.h"
#include "fuzz/FuzzHilfe.h"
#include "platform/RegularFile.h"

using namespace std::string_literals;

std::vector<std::string> fuzzSaat() {
  return {"", "# Farben\r\nFF0000\t3\r\n00FF00\r\n", "0000FF\t-2147483649\n12345\n",
          "ABCDEF\t99999999999999999999\r\n\nABCDEF\t\r\n", "\x00\xFF\x80\t1\r\n#\n"s,
          // at the limit of a list file and one byte above it (no colours)
          "FF0000\r\n#" + std::string(plat::kLimitList - 9, 'k'),
          "FF0000\r\n#" + std::string(plat::kLimitList - 8, 'k')};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  CApplikation& app = fuzzhilfe::app();
  std::string pfad = app.getVorlagenPfad() + "farben.txt";
  fuzzhilfe::schreibe(pfad, std::string(reinterpret_cast<const char*>(daten), groesse));
  FarbElement* liste = CApplikation::leseFarbliste(pfad);
  size_t n = 0;
  for (FarbElement* e = liste; e; e = e->pNext, ++n)
    if (e->farbe[6] != 0 || e->farbe[7] != 0) std::abort();
  // No more colours than lines; none from a file above the limit.
  if (n > groesse || (groesse > plat::kLimitList && n > 0)) std::abort();
  CApplikation::freeFarbliste(&liste);
  if (liste) std::abort();
  return 0;
}
