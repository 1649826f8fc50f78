// The wildcard matcher of table selections and searches.
#include "app/CApplikation.h"
#include "platform/Charset.h"

namespace {
bool istLeer(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return u == ' ' || (u >= '\t' && u <= '\r');
}
}  // namespace

// Every Windows-1252 letter with a case pair, umlauts too: "MÜLLER" is the
// "Müller" of a search, a filter and an import alike.
char CApplikation::kleinbuchstabe(char c) { return plat::foldCase(c); }

bool CApplikation::gleichesZeichen(char a, char b, unsigned char gk) {
  if (gk) return a == b;
  return kleinbuchstabe(a) == kleinbuchstabe(b);
}

bool CApplikation::passtMuster(std::string text, std::string muster, bool trimmen) const {
  size_t a = 0;
  while (a < muster.size() && istLeer(muster[a])) ++a;
  size_t e = muster.size();
  while (e > a && istLeer(muster[e - 1])) --e;
  muster = muster.substr(a, e - a);
  if (trimmen) {
    size_t t = text.size();
    while (t > 0 && istLeer(text[t - 1])) --t;
    text.resize(t);
  }
  if (muster.empty()) return text.empty();
  // Greedy match with backtracking to the last star: linear in most cases,
  // never worse than text length times pattern length.
  size_t ti = 0, mi = 0, stern = std::string::npos, merk = 0;
  while (ti < text.size()) {
    if (mi < muster.size() && muster[mi] != '*' &&
        (muster[mi] == '?' || gleichesZeichen(muster[mi], text[ti], grossKlein))) {
      ++ti;
      ++mi;
    } else if (mi < muster.size() && muster[mi] == '*') {
      stern = mi++;
      merk = ti;
    } else if (stern != std::string::npos) {
      mi = stern + 1;
      ti = ++merk;
    } else {
      return false;
    }
  }
  while (mi < muster.size() && muster[mi] == '*') ++mi;
  return mi == muster.size();
}
