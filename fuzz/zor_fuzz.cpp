// The container reader on any bytes: it hands out a buffer only on success,
// never more than the declared size, and what the writer packs comes back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "exchange/ZorContainer.h"
#include "fuzz/FuzzHilfe.h"

std::vector<std::string> fuzzSaat() {
  return {ZorPacken(""), ZorPacken("4006680012345;12;567;0;\"Beispiel\";\r\n"),
          ZorPacken(std::string(5000, 'a'))};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  uint8_t* out = nullptr;
  uint32_t n = 0;
  if (ZorEntpacken(daten, groesse, &out, &n)) {
    uint32_t erklaert = uint32_t(daten[5]) | uint32_t(daten[6]) << 8 | uint32_t(daten[7]) << 16 |
                        uint32_t(daten[8]) << 24;
    if (!out || n > erklaert || erklaert > ZOR_MAX) std::abort();
    std::string s(reinterpret_cast<char*>(out), n);
    std::free(out);
    std::string c = ZorPacken(s);
    uint8_t* zurueck = nullptr;
    uint32_t m = 0;
    if (!ZorEntpacken(reinterpret_cast<const uint8_t*>(c.data()), c.size(), &zurueck, &m))
      std::abort();
    if (m != n || std::memcmp(zurueck, s.data(), n) != 0) std::abort();
    std::free(zurueck);
  } else if (out) {
    std::abort();
  }
  return 0;
}
