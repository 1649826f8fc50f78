// Bytes written as hex in the tests ("81 02 01 00 ..."), and the worked
// example of the box file layout.
#pragma once
#include <cctype>
#include <cstdint>
#include <string>

namespace boxtest {

inline std::string hex(const char* text) {
  std::string b;
  int hoch = -1;
  for (const char* p = text; *p; ++p) {
    if (!std::isxdigit(static_cast<unsigned char>(*p))) continue;
    int w = std::isdigit(static_cast<unsigned char>(*p)) ? *p - '0' : (std::tolower(*p) - 'a' + 10);
    if (hoch < 0) {
      hoch = w;
    } else {
      b.push_back(static_cast<char>(hoch * 16 + w));
      hoch = -1;
    }
  }
  return b;
}

inline std::string alsHex(const std::string& b) {
  static const char z[] = "0123456789ABCDEF";
  std::string t;
  for (unsigned char c : b) {
    if (!t.empty()) t.push_back(' ');
    t.push_back(z[c >> 4]);
    t.push_back(z[c & 15]);
  }
  return t;
}

inline std::string le32(uint32_t w) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((w >> (8 * i)) & 0xFF));
  return s;
}

// The public, uncompressed body of the worked example: box "Box A", one DVD
// "Disc 1", one film "Film" with two audio formats of one language and one
// person with an alias.
inline const char* BEISPIEL_BODY =
    "81 02 01 00"
    "10 05 42 6F 78 20 41"
    "11 0D 34 30 30 36 36 38 30 30 31 32 33 34 35"
    "12 06 41 6D 61 72 61 79"
    "13 07 42 6F 6F 6B 6C 65 74"
    "83 02 01 00"
    "30 06 44 69 73 63 20 31"
    "31 01 02"
    "32 01 00"
    "33 04 78 56 34 12"
    "34 04 00 00 00 80"
    "35 04 01 00 00 00"
    "38 02 D8 07"
    "36 05 44 56 44 2D 39"
    "85 01 00"
    "50 04 46 69 6C 6D"
    "53 01 0C"
    "54 02 D7 07"
    "55 02 78 00"
    "59 07 44 65 75 74 73 63 68"
    "5A 06 44 44 20 35 2E 31"
    "5A 03 44 54 53"
    "5B 03 31 23 31"
    "5B 03 31 23 32"
    "5C 05 52 65 67 69 65"
    "5D 0C 4D 75 73 74 65 72 09 4D 61 78 09 31"
    "5E 03 31 23 31"
    "5F 06 31 09 4D 61 78 69"
    "80 01 00";

// A header: version 4.0.1.0, no OS fields, the given date and time digits,
// flags and body start.
inline std::string kopf(const char* datum, const char* zeit, uint8_t flags, uint32_t body,
                        uint32_t cover = 64) {
  std::string k = "KAVEX4.0";
  k += le32(0x00040000);
  k += le32(0x00010000);
  k += std::string(16, '\0');
  k += std::string(8, '\0');
  k += std::string(datum, 8);
  k += std::string(zeit, 6);
  k.push_back(static_cast<char>(flags));
  k.push_back('\0');
  k += le32(cover);
  k += le32(body);
  return k;
}

}  // namespace boxtest
