// A watch-list exchange file (".vml") read from its file into a collection of
// one box with a DVD and a film: every list made has a name line of its own,
// every entry made belongs to a list of this run and names an object of the
// collection; a file above the limit of a list file is not read at all.
#include <cstdlib>
#include <cstring>
#include <set>

#include "app/CApplikation.h"
#include "db/datenbank/Datenbank.h"
#include "exchange/VormerkDatei.h"
#include "fuzz/FuzzHilfe.h"
#include "platform/RegularFile.h"
#include "platform/TextFile.h"

namespace {
template <size_t N>
void setze(char (&feld)[N], const char* text) {
  std::memset(feld, 0, N);
  std::strncpy(feld, text, N - 1);
}

void sammlung() {
  static bool fertig = false;
  if (fertig) return;
  fertig = true;
  fuzzhilfe::app();
  datenbank.erzeugen();
  Datensatz12 b;
  b.id = datenbank.insertBox();
  setze(b.cpText, "Alien");
  setze(b.cpEAN, "4001");
  datenbank.updateBox(b);
  Datensatz9 d;
  d.id = datenbank.insertDvd();
  setze(d.cpText, "Alien Disc");
  datenbank.updateDvd(d);
  datenbank.insertDvdBox(b.id, d.id, 1);
  int32_t f = datenbank.insertFilm();
  datenbank.insertDvdFilm(d.id, f, 1);
  datenbank.insertTitel(f, TITEL_HAUPT, 1, "Der Weg");
}

void leereListen() {
  ListenElement* namen = datenbank.getVormerkNamenListe();
  for (ListenElement* n = namen; n; n = n->pNext) datenbank.delVormerkName(n->pObjekt->id);
  datenbank.FreeVormerkNamenListe(namen);
  ListenElement* alle = datenbank.getAlleVormerkEintraege();
  for (ListenElement* e = alle; e; e = e->pNext) datenbank.delVormerkEintrag(e->pObjekt->id, true);
  datenbank.FreeVormerkListe(alle);
}
}  // namespace

std::vector<std::string> fuzzSaat() {
  return {"@V1.1\n# N=<Bezeichner>\n# <Typ>\t<Box-EAN>\t<Titel>\nN=Kino\n1\t4001\tAlien\n"
          "2\t4001\tAlien Disc\n3\t4001\tDer Weg\n3\t9\tFremd %s%n\n",
          "@V1.1\r\nN=a\r\n2\tAlien Disc\r\nN=\r\n@V1.0\r\nN=b\r\n",
          "1\t4001\tAlien\nN=x\n@V1.1", std::string(1500, 'N') + "\n1\t\t\n",
          // no line feed at all: pieces of 1023 characters
          "N=" + std::string(3000, 'x'),
          // at the limit of a list file and one byte above it (not read)
          "@V1.1\r\nN=Gross\r\n#" + std::string(plat::kLimitList - 17, 'x'),
          "@V1.1\r\nN=Gross\r\n#" + std::string(plat::kLimitList - 16, 'x')};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  sammlung();
  const std::string pfad = fuzzhilfe::ordner() + "eingabe.vml";
  fuzzhilfe::schreibe(pfad, std::string(reinterpret_cast<const char*>(daten), groesse));
  vormerkdatei::ImportErgebnis r =
      vormerkdatei::importiere(datenbank, pfad, fuzzhilfe::ordner() + "Meldungen/");
  if (r.geoeffnet != (groesse <= plat::kLimitList)) std::abort();
  // what the import read: the file in text mode
  std::string text = r.geoeffnet ? plat::fromCrLf(std::string(
                                       reinterpret_cast<const char*>(daten), groesse))
                                 : std::string();
  size_t namensZeilen = 0;
  for (size_t p = 0; p < text.size(); p = text.find('\n', p) == std::string::npos ? text.size() : text.find('\n', p) + 1)
    if (text[p] == 'N') ++namensZeilen;
  std::set<int32_t> listen;
  ListenElement* namen = datenbank.getVormerkNamenListe();
  for (ListenElement* n = namen; n; n = n->pNext) {
    listen.insert(n->pObjekt->id);
    if (std::strlen(static_cast<Datensatz1*>(n->pObjekt)->cpText) > 128) std::abort();
  }
  datenbank.FreeVormerkNamenListe(namen);
  // pieces of a long line may start with "N" too
  if (listen.size() > namensZeilen + text.size() / 1023) std::abort();
  if (r.listeErzeugt != !listen.empty()) std::abort();
  ListenElement* alle = datenbank.getAlleVormerkEintraege();
  for (ListenElement* e = alle; e; e = e->pNext) {
    auto* s = static_cast<Datensatz15*>(e->pObjekt);
    if (!listen.count(s->Vormerk_Id) || s->Objekt_Typ < 1 || s->Objekt_Typ > 3 || s->Objekt_Id < 1)
      std::abort();
  }
  datenbank.FreeVormerkListe(alle);
  leereListen();
  return 0;
}
