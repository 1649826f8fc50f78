#include "ui_kern/TagSuche.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "app/CApplikation.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/TextFile.h"
#include "ui_kern/Spaltensortierung.h"

void freeTagTreffer(TagTreffer*& liste) {
  while (liste) {
    TagTreffer* n = liste->pNext;
    std::free(liste->text);
    delete liste;
    liste = n;
  }
}

int zaehleTagTreffer(const TagTreffer* liste) {
  int n = 0;
  for (; liste; liste = liste->pNext) ++n;
  return n;
}

namespace {
// The decimal value at p as atoi reads it (blanks, sign, digits); false when
// there is no digit or the value leaves 32 bits.
bool zahl(const std::string& s, size_t p, int32_t& wert) {
  while (p < s.size() && (s[p] == ' ' || s[p] == '\t')) ++p;
  bool minus = false;
  if (p < s.size() && (s[p] == '+' || s[p] == '-')) minus = s[p++] == '-';
  long long v = 0;
  size_t start = p;
  while (p < s.size() && s[p] >= '0' && s[p] <= '9') {
    v = v * 10 + (s[p++] - '0');
    if (v > INT32_MAX) return false;
  }
  if (p == start) return false;
  wert = static_cast<int32_t>(minus ? -v : v);
  return true;
}

// The names of the regular files of a folder, sorted, so that the hits come
// in the same order on every file system.
std::vector<std::string> dateiNamen(const std::string& ordner) {
  std::vector<std::string> namen;
  std::error_code fehler;
  std::filesystem::directory_iterator it(ordner, fehler), ende;
  for (; !fehler && it != ende; it.increment(fehler)) {
    std::error_code f2;
    // a FIFO would block the read; a folder named "x.txt" is no tag file
    if (it->is_regular_file(f2)) namen.push_back(it->path().filename().string());
  }
  std::sort(namen.begin(), namen.end());
  return namen;
}
}  // namespace

bool tagDateiObjekt(const std::string& name, int32_t& art, int32_t& id) {
  int32_t a = 0, i = 0;
  if (!zahl(name, 0, a) || a <= 0) return false;
  size_t strich = name.find('_');
  if (strich == std::string::npos || !zahl(name, strich + 1, i) || i <= 0) return false;
  art = a;
  id = i;
  return true;
}

TagTreffer* sucheTags(const CApplikation& app, int art, const std::string& suchText) {
  if (suchText.empty()) return nullptr;
  std::string muster = "*" + suchText + "*";
  std::string filter = art >= 1 && art <= 3 ? formatiere("%d_*.%s", art, "txt") : "*.txt";
  std::string ordner = app.getTagsPfad();
  CApplikation::addBackslash(ordner);
  TagTreffer* erster = nullptr;
  TagTreffer** ende = &erster;
  for (const std::string& name : dateiNamen(ordner)) {
    if (!app.passtMuster(name, filter, true)) continue;
    std::string bytes;
    // a refused tag file (too large, no regular file) holds no hit
    if (!plat::readRegularFile(ordner + name, plat::kLimitText, bytes).ok()) continue;
    std::string text = plat::fromCrLf(bytes);
    // whole lines with their line feed, untrimmed
    bool passt = false;
    for (size_t p = 0; p < text.size() && !passt;) {
      size_t lf = text.find('\n', p);
      size_t n = lf == std::string::npos ? text.size() - p : lf - p + 1;
      passt = app.passtMuster(text.substr(p, n), muster, false);
      p += n;
    }
    int32_t a = 0, id = 0;
    if (!passt || !tagDateiObjekt(name, a, id)) continue;
    bool doppelt = false;
    for (TagTreffer* t = erster; t && !doppelt; t = t->pNext) doppelt = t->art == a && t->id == id;
    if (doppelt) continue;
    *ende = new TagTreffer{a, id, nullptr, nullptr};
    ende = &(*ende)->pNext;
  }
  return erster;
}

std::string tagObjektText(int art) {
  switch (art) {
    case 1: return "Box";
    case 2: return "Dvd";
    case 3: return "Film";
    default: return "???";
  }
}

std::string tagTrefferZeile(int art, const std::string& name, const std::string& boxTitel) {
  std::string box;
  if (art != 1 && vergleicheOhneFall(boxTitel, name) != 0)
    box = formatiere(" {%s}", boxTitel.c_str());
  return formatiere("[%s] \t%s%s\r\n", tagObjektText(art).c_str(), name.c_str(), box.c_str());
}
