// The name rules of the person editor: normalising a typed full name,
// counting its blanks and splitting it into first names and last name, and
// the instance number of a person as the editor reads it.
#pragma once
#include <cstdint>
#include <string>

namespace namen {

// White space trimmed at both ends, every run of blanks inside one blank.
std::string normalisiereName(const std::string& name);
// After the n-th blank: the text before it the first names, the rest the
// last name. n = 0: no first name; fewer than n blanks: no last name; a
// negative n or an empty name leaves both outputs as they were.
void trenneName(const std::string& name, int n, std::string& vorname, std::string& nachname);
// The number of blank characters.
int zaehleLeerzeichen(const std::string& name);

// The highest instance number the record holds.
constexpr int32_t INSTANZ_MAX = 65535;
// The typed instance as a number: leading and trailing blanks ignored, an
// empty text or one below 1 is 1; -1 when it is no number or above
// INSTANZ_MAX.
int32_t leseInstanz(const std::string& text);

}  // namespace namen
