// The compressed container reader, on containers made here with zlib.
#include "exchange/ZorContainer.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <string>

#include "platform/Paths.h"
#include "tests/support/TestUmgebung.h"

namespace {

// Builds the nine-byte header: the magic, the reserved byte, the version and the declared size
// with its lowest byte first. A size of 3018, which is 0x0BCA, ends the header with CA 0B 00 00.
std::string kopf(uint32_t groesse, char reserviert = 0, char version = 1) {
  return std::string{'Z',
                     'O',
                     'R',
                     reserviert,
                     version,
                     char(groesse & 0xFF),
                     char(groesse >> 8 & 0xFF),
                     char(groesse >> 16 & 0xFF),
                     char(groesse >> 24 & 0xFF)};
}

// compressBound gives the worst-case length, so compress2 has room for any input. n goes in as the
// capacity and comes back as the length used, and the resize cuts the string to it.
std::string zlibStrom(const std::string& s) {
  uLongf n = compressBound(uLong(s.size()));
  std::string aus(n, '\0');
  compress2(reinterpret_cast<Bytef*>(&aus[0]), &n, reinterpret_cast<const Bytef*>(s.data()),
            uLong(s.size()), Z_DEFAULT_COMPRESSION);
  aus.resize(n);
  return aus;
}

// The result of the reader as a text, or "<false>".
std::string entpacke(const std::string& c) {
  uint8_t* out = nullptr;
  uint32_t n = 0;
  if (!ZorEntpacken(reinterpret_cast<const uint8_t*>(c.data()), c.size(), &out, &n)) {
    EXPECT_EQ(out, nullptr);
    return "<false>";
  }
  std::string s(reinterpret_cast<char*>(out), n);
  // The caller owns the buffer after a success and releases it with free, here once its bytes are
  // copied.
  std::free(out);
  return s;
}

const std::string inhalt = "Zeile 1;Zeile 2;\r\n" + std::string(3000, 'x');

}  // namespace

TEST(ZorContainer, DeclaredSizeDecidesWithinBounds) {
  std::string strom = zlibStrom(inhalt);
  uint32_t n = uint32_t(inhalt.size());
  EXPECT_EQ(entpacke(kopf(n) + strom), inhalt);
  EXPECT_EQ(entpacke(kopf(n + 100) + strom), inhalt);  // larger: the true length
  // One byte too few, 3017 for 3018, fails as a whole instead of giving a shortened text.
  EXPECT_EQ(entpacke(kopf(n - 1) + strom), "<false>");
  EXPECT_EQ(entpacke(kopf(n, 7, 9) + strom), inhalt);  // reserved and version not checked
  // An empty content is a success with no bytes, which the marker "<false>" keeps apart from a
  // refusal.
  EXPECT_EQ(entpacke(kopf(0) + zlibStrom("")), "");
}

TEST(ZorContainer, RefusesBadHeadersAndStreams) {
  std::string strom = zlibStrom(inhalt);
  uint32_t n = uint32_t(inhalt.size());
  std::string klein = kopf(n) + strom;
  // Size and stream stay valid, so only the lower-case magic can cause the refusal.
  klein[0] = 'z', klein[1] = 'o', klein[2] = 'r';
  EXPECT_EQ(entpacke(klein), "<false>");
  EXPECT_EQ(entpacke(std::string("ZOR\0\1", 5)), "<false>");                    // five bytes only
  EXPECT_EQ(entpacke(kopf(n)), "<false>");                                      // no stream at all
  EXPECT_EQ(entpacke(kopf(n) + strom.substr(0, strom.size() - 6)), "<false>");  // cut off
  std::string kaputt = kopf(n) + strom;
  // This byte lies in the four-byte Adler-32 at the end, so the data before it still inflates in
  // full.
  kaputt[kaputt.size() - 2] ^= 0x55;  // checksum trailer
  EXPECT_EQ(entpacke(kaputt), "<false>");
  // a declared size over the bound is refused before anything is allocated
  EXPECT_EQ(entpacke(kopf(ZOR_MAX + 1) + strom), "<false>");
  EXPECT_EQ(entpacke(kopf(0xFFFFFFFFu) + strom), "<false>");
}

TEST(ZorContainer, WriterRoundTripsAndFileIsAlwaysDeleted) {
  testhilfe::TempOrdner tmp;
  std::string c = ZorPacken(inhalt);
  ASSERT_EQ(c.substr(0, 5), std::string("ZOR\0\1", 5));
  EXPECT_EQ(entpacke(c), inhalt);

  std::string quelle = tmp.pfad() + "ImpDB.zor", ziel = tmp.pfad() + "ImpDB.ini";
  testhilfe::schreibeDatei(quelle, c);
  EXPECT_TRUE(ZorDateiEntpacken(quelle, ziel));
  EXPECT_EQ(testhilfe::leseDatei(ziel), inhalt);
  EXPECT_FALSE(plat::isFile(quelle));

  testhilfe::schreibeDatei(quelle, c.substr(0, c.size() / 2));
  // The target of the first run has to go, or its presence would hide whether the failed run
  // leaves one.
  std::remove(ziel.c_str());
  EXPECT_FALSE(ZorDateiEntpacken(quelle, ziel));
  EXPECT_FALSE(plat::isFile(quelle));
  EXPECT_FALSE(plat::isFile(ziel));
  // a target that cannot be written
  testhilfe::schreibeDatei(quelle, c);
  EXPECT_FALSE(ZorDateiEntpacken(quelle, tmp.pfad() + "fehlt/ImpDB.ini"));
  EXPECT_FALSE(plat::isFile(quelle));
}
