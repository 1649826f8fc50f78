// entpacke on any block (length word and zlib stream from a file or a
// download), and packe then entpacke gives back the bytes.
#include <cstdlib>
#include <cstring>

#include "app/CApplikation.h"
#include "fuzz/FuzzHilfe.h"

std::vector<std::string> fuzzSaat() {
  std::vector<std::string> saat;
  // The last text needs its explicit length 4, or the string would end at its leading zero byte.
  for (std::string klar : {std::string(), std::string("Der kleine Hobbit"), std::string(5000, 'a'),
                           std::string("\x00\x01\x02\xFF", 4)}) {
    unsigned char* block = nullptr;
    uint32_t laenge = 0;
    if (!CApplikation::packe(klar.data(), static_cast<uint32_t>(klar.size()), block, laenge))
      continue;
    saat.emplace_back(reinterpret_cast<char*>(block), laenge);
    std::free(block);
  }
  // A length word of 4294967295 followed by a single byte.
  saat.push_back(fuzzhilfe::le32(0xFFFFFFFF) + "x");
  return saat;
}

namespace {
// Packs and unpacks the bytes and aborts on any difference. Lengths are compared first, so memcmp
// stays inside both buffers, and it is skipped for zero bytes. Both blocks belong to the caller
// and are released with std::free.
void rundreise(const unsigned char* daten, uint32_t groesse) {
  unsigned char* block = nullptr;
  uint32_t laenge = 0;
  if (!CApplikation::packe(daten, groesse, block, laenge)) std::abort();
  unsigned char* zurueck = nullptr;
  uint32_t zurueckLaenge = 0;
  if (!CApplikation::entpacke(block, laenge, zurueck, zurueckLaenge)) std::abort();
  if (zurueckLaenge != groesse || (groesse && std::memcmp(zurueck, daten, groesse) != 0))
    std::abort();
  std::free(block);
  std::free(zurueck);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  unsigned char* klar = nullptr;
  uint32_t klarLaenge = 0;
  bool ok = CApplikation::entpacke(daten, static_cast<uint32_t>(groesse), klar, klarLaenge);
  if (ok) {
    // Success means a non-null buffer even for an empty result; failure must leave pointer and
    // length at zero, so the free below is harmless.
    if (!klar || klarLaenge > CApplikation::ENTPACKT_MAX) std::abort();
    rundreise(klar, klarLaenge);
  } else if (klar || klarLaenge) {
    std::abort();
  }
  std::free(klar);
  // The raw input also serves as plain data, whether or not it was a valid block.
  rundreise(daten, static_cast<uint32_t>(groesse));
  return 0;
}
