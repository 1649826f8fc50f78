// Reading the fields of a text line one after another: each field ends with
// its separator; a field without a separator behind it is not read, and the
// reading position stays where it was.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The decimal value of the next field (leading blanks, a sign, digits; no
// digits give 0; wider values keep their low 32 bits), or -1 when no
// separator follows.
inline int32_t getNextInt(const std::string& zeile, size_t& pos, char trenner) {
  size_t ende = zeile.find(trenner, pos);
  if (ende == std::string::npos) return -1;
  size_t i = pos;
  while (i < ende && (zeile[i] == ' ' || zeile[i] == '\t')) ++i;
  bool minus = false;
  if (i < ende && (zeile[i] == '+' || zeile[i] == '-')) minus = zeile[i++] == '-';
  uint64_t wert = 0;
  for (; i < ende && zeile[i] >= '0' && zeile[i] <= '9'; ++i)
    wert = wert * 10 + uint64_t(zeile[i] - '0');
  pos = ende + 1;
  uint32_t unten = uint32_t(wert & 0xFFFFFFFFu);
  if (minus) unten = 0u - unten;
  return static_cast<int32_t>(unten);
}

// The text of the next field; false (and no text) when no separator follows.
// An empty field gives true and an empty text.
inline bool getNextString(const std::string& zeile, size_t& pos, char trenner, std::string& text) {
  text.clear();
  size_t ende = zeile.find(trenner, pos);
  if (ende == std::string::npos) return false;
  text = zeile.substr(pos, ende - pos);
  pos = ende + 1;
  return true;
}

// The lines of a text file as the program reads them: CR LF and LF end a
// line, and a line longer than 1023 characters continues as the next one.
inline std::vector<std::string> leseZeilen1024(const std::string& bytes) {
  std::vector<std::string> zeilen;
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t lf = bytes.find('\n', pos);
    size_t ende = lf == std::string::npos ? bytes.size() : lf;
    std::string z = bytes.substr(pos, ende - pos);
    if (!z.empty() && z.back() == '\r') z.pop_back();
    if (z.empty()) zeilen.push_back(z);
    for (size_t a = 0; a < z.size(); a += 1023) zeilen.push_back(z.substr(a, 1023));
    pos = lf == std::string::npos ? bytes.size() : lf + 1;
  }
  return zeilen;
}
