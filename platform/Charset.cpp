/*
 * Converts between Windows-1252 and UTF-8 one code point at a time, and folds case byte by byte.
 * One table for 0x80-0x9F serves both directions: it is indexed to decode and searched to encode.
 * The path functions are thin wrappers over the two string conversions. Both comparisons rest on
 * the same foldCase, so equality and order agree on which letters match.
 */
#include "platform/Charset.h"

namespace plat {

namespace {
// Windows-1252 0x80-0x9F.
const char32_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The first byte carries the length mark and the top bits, each further byte six bits: U+20AC
// becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (u >> 18));
    out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

// The code point at s[i] and its length; length 0 for a byte that starts no
// well-formed sequence (overlong forms and surrogates included).
char32_t nextUtf8(const std::string& s, size_t i, size_t& len) {
  unsigned char b = static_cast<unsigned char>(s[i]);
  len = 0;
  if (b < 0x80) {
    len = 1;
    return b;
  }
  size_t n;
  char32_t u, min;
  // 0xC0 and 0xC1 could only start overlong forms of ASCII, and lead bytes above 0xF4 only code
  // points beyond U+10FFFF, so neither gets a branch.
  if (b >= 0xC2 && b <= 0xDF) {
    n = 2, u = b & 0x1F, min = 0x80;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3, u = b & 0x0F, min = 0x800;
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4, u = b & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the string is refused before its missing bytes are touched.
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    unsigned char f = static_cast<unsigned char>(s[i + k]);
    if ((f & 0xC0) != 0x80) return 0;
    u = (u << 6) | (f & 0x3F);
  }
  // Catches what the lead byte alone cannot: E0 80 80 decodes to 0, below min 0x800, and ED A0 80
  // to the surrogate 0xD800.
  if (u < min || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return 0;
  len = n;
  return u;
}
}  // namespace

char32_t unicodeOf1252(unsigned char c) { return (c >= 0x80 && c < 0xA0) ? kHigh[c - 0x80] : c; }

bool to1252(char32_t u, unsigned char& c) {
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
    c = static_cast<unsigned char>(u);
    return true;
  }
  // The position in the table is the byte: U+20AC at index 0 gives 0x80. U+0080 is not in the
  // table and so has no byte, while U+0081 is found at index 1.
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == u) {
      c = static_cast<unsigned char>(0x80 + i);
      return true;
    }
  return false;
}

std::string utf8From1252(const std::string& cp1252) {
  std::string out;
  out.reserve(cp1252.size() + cp1252.size() / 4);
  for (unsigned char c : cp1252) appendUtf8(out, unicodeOf1252(c));
  return out;
}

bool cp1252FromUtf8(const std::string& utf8, std::string& out) {
  out.clear();
  out.reserve(utf8.size());
  bool ganz = true;
  for (size_t i = 0; i < utf8.size();) {
    size_t len;
    char32_t u = nextUtf8(utf8, i, len);
    unsigned char c;
    // Skips one byte, not the length the lead byte claimed, so a good letter after a broken start
    // survives: E2 41 gives "?A".
    if (len == 0) {
      ganz = false;
      out += '?';
      ++i;
      continue;
    }
    i += len;
    if (to1252(u, c)) {
      out += static_cast<char>(c);
    } else {
      // A well-formed letter without a byte costs a single '?', however many bytes it took in
      // UTF-8.
      ganz = false;
      out += '?';
    }
  }
  return ganz;
}

std::string pathFromText(const std::string& cp1252) { return utf8From1252(cp1252); }

std::string textFromPath(const std::string& path) {
  std::string text;
  cp1252FromUtf8(path, text);
  return text;
}

bool hasTextForm(const std::string& path) {
  std::string text;
  return cp1252FromUtf8(path, text);
}

unsigned char foldCase(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  // 0xD7 is the multiplication sign; adding 32 would turn it into the division sign 0xF7.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
  if (c == 0x8A || c == 0x8C || c == 0x8E) return static_cast<unsigned char>(c + 16);
  // The lower case of this letter lies at 0xFF, outside the fixed distances used above.
  if (c == 0x9F) return 0xFF;
  return c;
}

std::string foldCase(std::string text) {
  for (char& c : text) c = foldCase(c);
  return text;
}

int compareNoCase(const std::string& a, const std::string& b) {
  size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    // Compared as unsigned bytes, so letters from 0x80 up sort after ASCII even where char is
    // signed.
    unsigned char x = foldCase(static_cast<unsigned char>(a[i]));
    unsigned char y = foldCase(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool equalNoCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && compareNoCase(a, b) == 0;
}

}  // namespace plat
