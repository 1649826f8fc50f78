/*
 * Splits a writable C line in place: a zero goes over the separator's first byte, and the position
 * skips the whole separator.
 */
#include "exchange/Feldlesen.h"

#include <climits>
#include <cstdlib>
#include <cstring>

int getNextInt(char** pos, const char* trenner) {
  if (!pos || !*pos || !trenner || !*trenner) return -1;
  char* ende = std::strstr(*pos, trenner);
  if (!ende) return -1;
  *ende = '\0';
  const char* p = *pos;
  while (*p == ' ' || *p == '\t') ++p;
  bool minus = false;
  if (*p == '+' || *p == '-') minus = *p++ == '-';
  long long wert = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    wert = wert * 10 + (*p - '0');
    // Held at INT_MAX + 1, so that any number of digits fits and -2147483648 stays exact; a
    // positive value is lowered below.
    if (wert > static_cast<long long>(INT_MAX) + 1) wert = static_cast<long long>(INT_MAX) + 1;
  }
  if (minus) wert = -wert;
  if (wert > INT_MAX) wert = INT_MAX;
  *pos = ende + std::strlen(trenner);
  return static_cast<int>(wert);
}

void getNextString(char** text, char** pos, const char* trenner) {
  if (!text) return;
  // Freed before the other checks, so a failed read leaves no old text behind.
  std::free(*text);
  *text = nullptr;
  if (!pos || !*pos || !trenner || !*trenner) return;
  char* ende = std::strstr(*pos, trenner);
  if (!ende) return;
  *ende = '\0';
  if (**pos) *text = strdup(*pos);
  *pos = ende + std::strlen(trenner);
}
