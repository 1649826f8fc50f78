/*
 * Packs bytes into a container and unpacks it again, in memory or from file to file. ZorPacken
 * writes the header that ZorEntpacken checks and reads. ZorDateiEntpacken chains leseGanz,
 * ZorEntpacken and the writing of the target, and frees the buffer that ZorEntpacken hands over.
 */
#include "exchange/ZorContainer.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/RegularFile.h"

bool ZorEntpacken(const uint8_t* daten, size_t laenge, uint8_t** out, uint32_t* outLen) {
  if (!daten || !out || !outLen || laenge < ZOR_KOPF) return false;
  if (daten[0] != 'Z' || daten[1] != 'O' || daten[2] != 'R') return false;
  // The bytes 00 01 00 00 give 256. The casts come before the shifts because a byte from 0x80 up,
  // shifted by 24 as an int, would not fit. The reserved and version bytes are not compared.
  uint32_t groesse = uint32_t(daten[5]) | uint32_t(daten[6]) << 8 | uint32_t(daten[7]) << 16 |
                     uint32_t(daten[8]) << 24;
  // Checked before the allocation, so a header cannot ask for more memory than ZOR_MAX.
  if (groesse > ZOR_MAX) return false;
  // one byte more than declared, so that an empty result still has a buffer
  auto* puffer = static_cast<uint8_t*>(std::calloc(size_t(groesse) + 1, 1));
  if (!puffer) return false;
  uLongf erzeugt = groesse;
  size_t rest = laenge - ZOR_KOPF;
  // erzeugt goes in as the room in the buffer and comes out as the length produced. A stream
  // longer than declared fails here; a shorter one is accepted, and outLen gets its real length.
  int r = uncompress(puffer, &erzeugt, daten + ZOR_KOPF, uLong(rest));
  if (r != Z_OK || erzeugt > groesse) {
    std::free(puffer);
    return false;
  }
  *out = puffer;
  *outLen = uint32_t(erzeugt);
  return true;
}

std::string ZorPacken(const std::string& bytes) {
  if (bytes.size() > ZOR_MAX) return {};
  // The bound is the worst case, so compress2 has enough room; it then sets n to the real length,
  // and the string is cut to that.
  uLongf n = compressBound(uLong(bytes.size()));
  std::string aus(ZOR_KOPF + n, '\0');
  if (compress2(reinterpret_cast<Bytef*>(&aus[ZOR_KOPF]), &n,
                reinterpret_cast<const Bytef*>(bytes.data()), uLong(bytes.size()),
                Z_DEFAULT_COMPRESSION) != Z_OK)
    return {};
  aus.resize(ZOR_KOPF + n);
  uint32_t g = uint32_t(bytes.size());
  const char kopf[ZOR_KOPF] = {'Z',
                               'O',
                               'R',
                               0,
                               1,
                               char(g & 0xFF),
                               char(g >> 8 & 0xFF),
                               char(g >> 16 & 0xFF),
                               char(g >> 24 & 0xFF)};
  std::memcpy(&aus[0], kopf, ZOR_KOPF);
  return aus;
}

namespace {

// Finds the length by seeking to the end, then reads everything in one go; a short read is a
// failure. An empty file succeeds here and is refused later, being shorter than the header.
bool leseGanz(const std::string& pfad, std::string& bytes) {
  int fehler = 0;
  FILE* f = plat::fopenRegular(pfad, fehler);  // never waits on a FIFO or device
  if (!f) return false;
  bool ok = std::fseek(f, 0, SEEK_END) == 0;
  long n = ok ? std::ftell(f) : -1;
  // no container of an allowed size is longer than this
  ok = ok && n >= 0 && uLong(n) <= compressBound(ZOR_MAX) + ZOR_KOPF &&
       std::fseek(f, 0, SEEK_SET) == 0;
  if (ok) {
    bytes.assign(size_t(n), '\0');
    ok = n == 0 || std::fread(&bytes[0], 1, size_t(n), f) == size_t(n);
  }
  std::fclose(f);
  return ok;
}

}  // namespace

bool ZorDateiEntpacken(const std::string& container, const std::string& ziel) {
  std::string bytes;
  bool gelesen = leseGanz(container, bytes);
  // Stands before the first return, so the container also goes when reading or unpacking fails.
  // The target is opened only after unpacking, so until then an old one stays untouched.
  std::remove(container.c_str());
  if (!gelesen) return false;
  uint8_t* out = nullptr;
  uint32_t n = 0;
  if (!ZorEntpacken(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &out, &n))
    return false;
  bool ok = false;
  if (FILE* f = std::fopen(ziel.c_str(), "wb")) {
    ok = std::fwrite(out, 1, n, f) == n;
    // fclose writes out what is still buffered, so a full disk may show only here. It stands first
    // in the condition so that the file is closed after a failed write too.
    ok = std::fclose(f) == 0 && ok;
    if (!ok) std::remove(ziel.c_str());
  }
  std::free(out);
  return ok;
}
