// Fixture of the table tests: an application object whose data folder is a
// fresh temporary folder, hand-made slot bytes and the trace lines.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/CApplikation.h"
#include "app/Log.h"
#include "db/tabellen/DateiCache.h"
#include "db/tabellen/Tabelle.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "tests/support/TestUmgebung.h"

namespace dbtest {

// Little-endian fields of a slot, built by hand from the documented layout.
inline std::string le16(uint16_t v) {
  return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}
inline std::string le32(uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}
inline std::string byte(uint8_t v) { return std::string(1, static_cast<char>(v)); }
// A text field of breite bytes, zero-padded.
inline std::string text(const std::string& s, size_t breite) {
  EXPECT_LE(s.size(), breite);
  std::string f = s.substr(0, breite);
  f.resize(breite, '\0');
  return f;
}
inline std::string belegt(uint32_t id) { return le32(id | 0x80000000u); }
inline std::string frei(uint32_t id, size_t groesse) {
  return le32(id) + std::string(groesse - 4, '\0');
}

inline std::string hex(const std::string& bytes) {
  static const char* z = "0123456789abcdef";
  std::string h;
  for (unsigned char c : bytes) {
    h += z[c >> 4];
    h += z[c & 15];
  }
  return h;
}

template <size_t N>
void setze(char (&feld)[N], const std::string& wert) {
  ASSERT_LT(wert.size(), N);
  std::memset(feld, 0, N);
  std::memcpy(feld, wert.data(), wert.size());
}

// The ids of a result list, in order.
inline std::vector<int32_t> ids(ListenElement* e) {
  std::vector<int32_t> v;
  for (; e; e = e->pNext) v.push_back(e->pObjekt->id);
  return v;
}

// Runs a query, returns its ids and frees the list.
template <class Q>
std::vector<int32_t> idsVon(Q&& abfrage) {
  ListenElement* l = abfrage();
  std::vector<int32_t> v = ids(l);
  Tabelle::delListe(l);
  return v;
}

class TabellenTest : public testhilfe::AppOrdnerTest {
 protected:
  std::string datei(const std::string& name) const { return app->datenPfad + name + ".dat"; }
  std::string bytes(const std::string& name) const { return testhilfe::leseDatei(datei(name)); }
  void schreibe(const std::string& name, const std::string& inhalt) const {
    testhilfe::schreibeDatei(datei(name), inhalt);
  }

  // Trace lines since the last call, without their time stamps.
  std::vector<std::string> spur() {
    std::vector<std::string> zeilen, ohne;
    plat::readLines(logDatei, zeilen);
    plat::deleteFile(logDatei);
    for (const std::string& z : zeilen) {
      size_t p = z.find(">: ");
      ohne.push_back(p == std::string::npos ? z : z.substr(p + 3));
    }
    return ohne;
  }
};

// Each test with the file cache (GetParam() true) and with every file read
// from disk.
class MitUndOhneCacheTest : public TabellenTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    TabellenTest::SetUp();
    if (!GetParam()) DateiCache::einzeln() = 0;
  }
  void TearDown() override {
    DateiCache::einzeln() = 32u << 20;
    TabellenTest::TearDown();
  }
};

}  // namespace dbtest
