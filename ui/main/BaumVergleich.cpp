/*
 * Orders box titles by comparing Windows-1252 bytes after expanding umlauts and lowering case.
 * Different spellings can therefore be equal: "Ärger" and "Aerger" give 0.
 */
#include "ui/main/BaumVergleich.h"


namespace {
std::string umlauteAus(const std::string& t) {
  std::string r;
  r.reserve(t.size() + 8);
  for (char c : t) {
    switch (static_cast<unsigned char>(c)) {
      case 0xC4: r += "Ae"; break;
      case 0xD6: r += "Oe"; break;
      case 0xDC: r += "Ue"; break;
      case 0xDF: r += "ss"; break;
      case 0xE4: r += "ae"; break;
      case 0xF6: r += "oe"; break;
      case 0xFC: r += "ue"; break;
      default: r += c;
    }
  }
  return r;
}
// Lower case of a Windows-1252 letter; every other byte stays.
unsigned char klein(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  if (u >= 'A' && u <= 'Z') return u + 32;
  // 0xD7 is the multiplication sign in the middle of the capitals and has no lower case.
  if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return u + 32;
  if (u == 0x8A || u == 0x8C || u == 0x8E) return u + 16;
  if (u == 0x9F) return 0xFF;
  return u;
}
}  // namespace

int vergleicheBaumTitel(const std::string& a0, const std::string& b0) {
  // Expansion comes first because it changes lengths: one byte "ß" turns into "ss".
  std::string a = umlauteAus(a0), b = umlauteAus(b0);
  size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = klein(a[i]);
    unsigned char y = klein(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  // With an equal beginning the shorter title comes first: "Box" before "Box 2".
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}
