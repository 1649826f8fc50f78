// A tag file ("Tags/<kind>_<id>.txt"): read as lines, as texts and as a list
// of elements; the texts written back read again as they were.
#include <cstdlib>

#include "app/CApplikation.h"
#include "db/datenbank/Datenbank.h"
#include "fuzz/FuzzHilfe.h"
#include "platform/RegularFile.h"

using namespace std::string_literals;

std::vector<std::string> fuzzSaat() {
  return {"", "\n", "Lieblingsfilm\r\nWeihnachten\r\n", "nur LF\nzweite",
          std::string(200, 'x') + "\r\n" + std::string(128, 'y'), "a\r\r\n\x00\xFC\r"s,
          // one byte above the limit of a tag file: read as no lines
          std::string(plat::kLimitText - 1, 'z') + "\r\n"};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  CApplikation& app = fuzzhilfe::app();
  std::string bytes(reinterpret_cast<const char*>(daten), groesse);
  fuzzhilfe::schreibe(app.getTagDatei(3, 42), bytes);

  TagZeile* zeilen = app.leseTagZeilen(3, 42);
  size_t anzahl = 0;
  for (TagZeile* z = zeilen; z; z = z->pNext) {
    if (z->art != 3 || z->id != 42 || !z->text) std::abort();
    ++anzahl;
  }
  CApplikation::freeTagZeilen(zeilen);
  if (zeilen) std::abort();

  std::vector<std::string> texte = app.leseTagTexte(3, 42);
  if (texte.size() != anzahl) std::abort();
  for (const std::string& t : texte)
    if (t.size() > 128) std::abort();

  ObjektElement* liste = app.leseTags<ObjektElement>(3, 42);
  size_t n = 0;
  // A text with a zero byte ends there in the record.
  for (ObjektElement* e = liste; e; e = e->pNext, ++n)
    if (n >= texte.size() || std::string(texte[n].c_str()) != e->pObjekt1->cpText) std::abort();
  if (n != texte.size()) std::abort();

  if (!app.schreibeTags(3, 42, liste)) std::abort();
  FreeObjektListe(liste);
  std::vector<std::string> wieder = app.leseTagTexte(3, 42);
  if (wieder.size() != texte.size()) std::abort();
  for (size_t i = 0; i < texte.size(); ++i)
    if (wieder[i] != std::string(texte[i].c_str())) std::abort();
  app.loescheTags(3, 42);
  return 0;
}
