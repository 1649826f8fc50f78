// A saved search ("Suche.asc"): every criterion read holds four
// non-negative numbers and a data text without TAB or line end; the chain
// written back reads again as it was; the texts of its codes never fail.
#include <cstdlib>
#include <cstring>

#include "exchange/Suchdatei.h"
#include "fuzz/FuzzHilfe.h"
#include "ui_kern/Suchkriterien.h"

using namespace std::string_literals;

// The first seed is a chain of three criteria put through the writer itself; the others are
// literal texts with odd line ends, empty fields, a bare version line and a data text of 1100
// asterisks.
std::vector<std::string> fuzzSaat() {
  SuchKriterium* k = suchkriterien::neu(3, 7, 1, 2, "Deutsch");
  k->pNext = suchkriterien::neu(3, 8, 2, 1, "DD*");
  k->pNext->pNext = suchkriterien::neu(2, 2, 4, 3, "2005");
  std::vector<std::string> saat = {suchdatei::schreibe(k), "@V1.0\r\n1\t1\t1\t2\tx\t\r\n",
                                   "1\t2\t1\t2\t4012\t\n#\n9\t-1\t\t\t\t", "@V1.1",
                                   "3\t1\t1\t2\t"s + std::string(1100, '*') + "\t\r\n"};
  suchkriterien::freiKette(k);
  return saat;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  std::string bytes(reinterpret_cast<const char*>(daten), groesse);
  std::string pfad = fuzzhilfe::ordner() + "Suche.asc";
  fuzzhilfe::schreibe(pfad, bytes);
  suchdatei::Ergebnis e = suchdatei::lade(pfad);
  // After a version error the chain must be null, so the loop below does nothing.
  if (e.versionsFehler && e.kette) std::abort();
  bool lang = false;
  for (const SuchKriterium* k = e.kette; k; k = k->pNext) {
    if (k->lObjekt < 0 || k->lKriterium < 0 || k->lOperator < 0 || k->lVerknuepfung < 0)
      std::abort();
    // Null and empty are ruled out before strlen; 1024 characters pass, 1025 abort.
    if (!k->pDaten || !*k->pDaten || std::strlen(k->pDaten) > 1024) std::abort();
    if (std::strpbrk(k->pDaten, "\t\n")) std::abort();
    if (k->pPartner) std::abort();
    suchkriterien::ZeilenTexte t = suchkriterien::zeilenTexte(*k);
    if (t.daten != k->pDaten) std::abort();
    // The result is dropped: the call only has to return for whatever codes were read.
    suchkriterien::operatoren(k->lObjekt, k->lKriterium);
    // a line written longer than a piece is not read back whole
    std::string zeile = std::to_string(k->lObjekt) + std::to_string(k->lKriterium) +
                        std::to_string(k->lOperator) + std::to_string(k->lVerknuepfung) + "....." +
                        k->pDaten;
    // With four one-digit codes and the five dots, a text of 1015 characters gives 1024 and is
    // still compared; 1016 sets the flag.
    if (zeile.size() > 1024) lang = true;
  }
  suchdatei::Ergebnis wieder = suchdatei::lies(suchdatei::schreibe(e.kette));
  if (wieder.versionsFehler) std::abort();
  // One long line skips the comparison for the whole chain, but both chains still have to be
  // freed.
  if (lang) {
    suchkriterien::freiKette(e.kette);
    suchkriterien::freiKette(wieder.kette);
    return 0;
  }
  // Separate pointers walk the chains, so the heads remain for freeing.
  const SuchKriterium* a = e.kette;
  const SuchKriterium* b = wieder.kette;
  for (; a && b; a = a->pNext, b = b->pNext)
    if (a->lObjekt != b->lObjekt || a->lKriterium != b->lKriterium ||
        a->lOperator != b->lOperator || a->lVerknuepfung != b->lVerknuepfung ||
        std::strcmp(a->pDaten, b->pDaten) != 0)
      std::abort();
  // The loop ends with the shorter chain; a pointer left over means the entry counts differ.
  if (a || b) std::abort();
  suchkriterien::freiKette(e.kette);
  suchkriterien::freiKette(wieder.kette);
  return 0;
}
