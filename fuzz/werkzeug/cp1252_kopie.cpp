// cp1252_kopie EIN AUS: copies a UTF-8 source file and turns the characters
// of its narrow string and character literals into their Windows-1252 bytes,
// which is what -fexec-charset=CP1252 does for gcc. clang has no such flag,
// so the fuzz build compiles these copies. Comments, code and prefixed
// literals (L, u, U, u8) keep their bytes. A literal character without a
// Windows-1252 byte is an error, as it is for gcc.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// Windows-1252 bytes 0x80 to 0x9F; 0 where the code page has none.
const unsigned kOberhalb[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

int cp1252Byte(unsigned cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (int i = 0; i < 32; ++i)
    if (kOberhalb[i] && kOberhalb[i] == cp) return 0x80 + i;
  return -1;
}

bool istBezeichner(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

struct Kopie {
  const std::string& ein;
  const std::string& name;
  std::string aus;
  size_t i = 0;
  int zeile = 1;
  bool fehler = false;

  void kopiere() {
    if (ein[i] == '\n') ++zeile;
    aus += ein[i++];
  }

  // One character of a narrow literal: ASCII as it is, a UTF-8 sequence as
  // its Windows-1252 byte.
  void wandle() {
    unsigned char c = static_cast<unsigned char>(ein[i]);
    if (c < 0x80) {
      kopiere();
      return;
    }
    int n = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    unsigned cp = n == 3 ? c & 0x07 : n == 2 ? c & 0x0F : c & 0x1F;
    bool gut = n > 0 && i + n < ein.size();
    for (int k = 1; gut && k <= n; ++k) {
      unsigned char f = static_cast<unsigned char>(ein[i + k]);
      if ((f & 0xC0) != 0x80) gut = false;
      cp = (cp << 6) | (f & 0x3F);
    }
    int b = gut ? cp1252Byte(cp) : -1;
    if (b < 0) {
      std::cerr << name << ":" << zeile << ": literal character without a Windows-1252 byte\n";
      fehler = true;
      aus += '?';
      ++i;
      return;
    }
    aus += static_cast<char>(b);
    i += static_cast<size_t>(n) + 1;
  }

  // A quoted literal from its opening quote; narrow ones are converted.
  void literal(char quote, bool schmal) {
    kopiere();
    while (i < ein.size() && ein[i] != quote && ein[i] != '\n') {
      if (ein[i] == '\\' && i + 1 < ein.size()) kopiere();
      if (schmal)
        wandle();
      else
        kopiere();
    }
    if (i < ein.size() && ein[i] == quote) kopiere();
  }

  // R"delim( ... )delim" from its opening quote.
  void rohLiteral(bool schmal) {
    kopiere();
    std::string ende = ")";
    while (i < ein.size() && ein[i] != '(') ende += ein[i], kopiere();
    ende += '"';
    while (i < ein.size() && ein.compare(i, ende.size(), ende) != 0) {
      if (schmal)
        wandle();
      else
        kopiere();
    }
    for (size_t k = 0; k < ende.size() && i < ein.size(); ++k) kopiere();
  }

  void lauf() {
    size_t wortAnfang = 0;  // start of the identifier or number before i
    while (i < ein.size()) {
      char c = ein[i];
      if (c == '/' && i + 1 < ein.size() && ein[i + 1] == '/') {
        while (i < ein.size() && ein[i] != '\n') kopiere();
        continue;
      }
      if (c == '/' && i + 1 < ein.size() && ein[i + 1] == '*') {
        kopiere();
        kopiere();
        while (i < ein.size() && ein.compare(i, 2, "*/") != 0) kopiere();
        if (i < ein.size()) kopiere(), kopiere();
        continue;
      }
      if (istBezeichner(c)) {
        if (i == 0 || !istBezeichner(ein[i - 1])) wortAnfang = i;
        kopiere();
        continue;
      }
      std::string wort =
          i > 0 && istBezeichner(ein[i - 1]) ? ein.substr(wortAnfang, i - wortAnfang) : "";
      bool praefix = wort == "L" || wort == "u" || wort == "U" || wort == "u8";
      if (c == '"') {
        if (!wort.empty() && wort.back() == 'R') {
          std::string vor = wort.substr(0, wort.size() - 1);
          if (vor.empty() || vor == "L" || vor == "u" || vor == "U" || vor == "u8") {
            rohLiteral(vor.empty());
            continue;
          }
        }
        literal('"', !praefix);
        continue;
      }
      if (c == '\'') {
        // After a number it separates digits.
        if (!wort.empty() && wort[0] >= '0' && wort[0] <= '9') {
          kopiere();
          wortAnfang = i;
          continue;
        }
        literal('\'', !praefix);
        continue;
      }
      kopiere();
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: cp1252_kopie IN OUT\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << argv[1] << ": cannot be read\n";
    return 1;
  }
  std::stringstream puffer;
  puffer << in.rdbuf();
  std::string ein = puffer.str();
  std::string name = argv[1];
  Kopie k{ein, name, {}};
  k.lauf();
  if (k.fehler) return 1;
  // Rewrite only a changed copy, so that its users are not compiled again.
  std::ifstream alt(argv[2], std::ios::binary);
  if (alt) {
    std::stringstream a;
    a << alt.rdbuf();
    if (a.str() == k.aus) return 0;
  }
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(argv[2]).parent_path(), ec);
  std::string tmp = std::string(argv[2]) + ".neu";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << k.aus;
    if (!out) {
      std::cerr << tmp << ": cannot be written\n";
      return 1;
    }
  }
  if (std::rename(tmp.c_str(), argv[2]) != 0) {
    std::cerr << argv[2] << ": cannot be written\n";
    return 1;
  }
  return 0;
}
