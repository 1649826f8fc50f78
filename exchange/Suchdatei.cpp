// The saved-search file.
#include "exchange/Suchdatei.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "exchange/FeldLeser.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/TextFile.h"

namespace suchdatei {

namespace {
constexpr size_t STUECK = 1024;  // the characters of a line read at a time

void freiKette(SuchKriterium* k) {
  while (k) {
    SuchKriterium* n = k->pNext;
    std::free(k->pDaten);
    std::free(k);
    k = n;
  }
}
}  // namespace

std::string schreibe(const SuchKriterium* kette) {
  std::string t = "@";
  t += VERSION;
  t += "\n# Suchobjekt\tKriterium\tOperator\tVerknüpfung\tSuchdaten\t\n";
  for (const SuchKriterium* k = kette; k; k = k->pNext) {
    t += std::to_string(k->lObjekt) + '\t' + std::to_string(k->lKriterium) + '\t' +
         std::to_string(k->lOperator) + '\t' + std::to_string(k->lVerknuepfung) + '\t';
    if (k->pDaten) {
      t += k->pDaten;
      t += '\t';
    }
    t += '\n';
  }
  return plat::toCrLf(t);
}

bool speichere(const std::string& pfad, const SuchKriterium* kette) {
  return plat::replaceFile(pfad, schreibe(kette));
}

Ergebnis lies(const std::string& bytes) {
  Ergebnis e;
  SuchKriterium** ende = &e.kette;
  // Text mode first (CR LF to LF), then pieces of at most 1024 characters,
  // each ending at its line feed; a piece is a C text up to a zero byte.
  std::string text = plat::fromCrLf(bytes);
  std::vector<char> puffer(STUECK + 1);
  size_t pos = 0;
  while (pos < text.size()) {
    size_t n = 0;
    while (n < STUECK && pos + n < text.size()) {
      char c = text[pos + n++];
      if (c == '\n') break;
    }
    std::memcpy(puffer.data(), text.data() + pos, n);
    puffer[n] = '\0';
    pos += n;
    char* zeile = puffer.data();
    if (zeile[0] == '#') continue;
    if (zeile[0] == '@' && zeile[1] == 'V') {
      if (std::strcmp(zeile + 1, "V1.1\n") == 0) continue;
      freiKette(e.kette);
      e.kette = nullptr;
      e.versionsFehler = true;
      e.gefunden = zeile + 1;
      return e;
    }
    std::string z(zeile);  // the line ends at a zero byte
    size_t p = 0;
    int32_t werte[4];
    bool gut = true;
    for (int32_t& w : werte) {
      w = getNextInt(z, p, '\t');
      if (w < 0) {
        gut = false;
        break;
      }
    }
    std::string daten;
    if (!gut || !getNextString(z, p, '\t', daten) || daten.empty()) continue;
    auto* k = static_cast<SuchKriterium*>(std::calloc(1, sizeof(SuchKriterium)));
    if (!k) continue;  // no memory: the criterion is skipped
    k->lObjekt = werte[0];
    k->lKriterium = werte[1];
    k->lOperator = werte[2];
    k->lVerknuepfung = werte[3];
    k->pDaten = strdup(daten.c_str());
    if (!k->pDaten) {
      std::free(k);
      continue;
    }
    *ende = k;
    ende = &k->pNext;
  }
  return e;
}

Ergebnis lade(const std::string& pfad) {
  std::string bytes;
  Ergebnis e;
  if (!plat::readRegular(pfad, bytes, e.lesefehler, plat::kLimitList)) return e;
  return lies(bytes);
}

std::string versionsMeldung(const std::string& gefunden) {
  // the found text is data, never a format
  return "IST-Version:\t" + gefunden + "\rSOLL-Version:\t" + VERSION;
}

}  // namespace suchdatei
