// Fuzz target of the box file reader: any bytes as a whole file, then the
// preview and a walk over every token, as the import reads them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "exchange/BoxDatei.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  BoxDatei datei;
  if (!datei.ladeBytes(std::string(reinterpret_cast<const char*>(daten), groesse))) return 0;
  BoxDateiInfo info;
  datei.getBoxDateiInfo(&info);
  size_t pos = 0;
  std::string text;
  while (pos < datei.getBody().size()) {
    size_t n = datei.readImpExpToken(pos, text);
    if (n == 0 || datei.getLetzterCode() == IMP_EXP_ENDE_TOKEN) break;
  }
  return 0;
}
