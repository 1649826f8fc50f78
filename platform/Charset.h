// Windows-1252, the program's texts, against what is not: Unicode, the file
// system's names (UTF-8 here), and comparisons that ignore case. Every place
// where a program text becomes a path, or a path becomes a program text, goes
// through pathFromText / textFromPath.
#pragma once
#include <string>

namespace plat {

// The Unicode code point of a Windows-1252 byte; the five undefined codes
// (0x81 0x8D 0x8F 0x90 0x9D) map to themselves, as in Windows.
char32_t unicodeOf1252(unsigned char c);
// The Windows-1252 byte of a code point; false when it has none.
bool to1252(char32_t u, unsigned char& c);
inline bool has1252Form(char32_t u) {
  unsigned char c;
  return to1252(u, c);
}

std::string utf8From1252(const std::string& cp1252);
// UTF-8 to Windows-1252: false when a letter has no Windows-1252 form or a
// byte is no part of a UTF-8 sequence; each of those becomes '?' in out.
bool cp1252FromUtf8(const std::string& utf8, std::string& out);

// A program text as a file-system path, and back. textFromPath shows a
// path as well as a program text can: a letter without a Windows-1252 form
// becomes '?'; such a path is kept as a path by whoever holds it.
std::string pathFromText(const std::string& cp1252);
std::string textFromPath(const std::string& path);
// textFromPath gives a text that pathFromText turns back into the path.
bool hasTextForm(const std::string& path);

// Lower case of a Windows-1252 letter that has a case pair: A-Z, À-Þ but ×,
// Š Œ Ž Ÿ; every other byte stays. The one fold of every comparison that
// ignores case.
unsigned char foldCase(unsigned char c);
inline char foldCase(char c) {
  return static_cast<char>(foldCase(static_cast<unsigned char>(c)));
}
std::string foldCase(std::string text);
bool equalNoCase(const std::string& a, const std::string& b);
// <0, 0, >0 by folded bytes; a text that is a prefix of the other sorts first.
int compareNoCase(const std::string& a, const std::string& b);

}  // namespace plat
