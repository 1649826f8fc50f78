// An overview from outside: a settings file, a template and a loop file
// (the input's three parts) with a title from the input. The settings load
// all or nothing; the page is written into the target, no file outside the
// templates folder is read into it, and every line stays within the cap. A
// template above the limit of its kind is refused, a loop file above it is
// left out. The template and the loop file have 32-bit lengths.
#include <cstdlib>
#include <filesystem>

#include "exchange/CVorlagenParser.h"
#include "exchange/Uebersicht.h"
#include "fuzz/FuzzHilfe.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/TextFile.h"

std::vector<std::string> fuzzSaat() {
  auto teil = [](const std::string& s) { return fuzzhilfe::le16(uint16_t(s.size())) + s; };
  auto datei = [](const std::string& s) { return fuzzhilfe::le32(uint32_t(s.size())) + s; };
  const std::string schleife = "<td>%BOXLFDNR% %BOXTITEL%</td>\n";
  const std::string vorlage = "%LOOP=schleife%\n";
  return {teil("@V1.0\nVorlage=\"t\"\nZiel=\"z\"\nTitel=\"a\"b\"\nUeberschrift=x\nHintergrund=\"\"\n") +
              datei("<h1>%LISTENTITEL%</h1>%BOXANZAHL% %%\n%COLORFILE=f%\n%LOOP=schleife%\n%LOOP=schleife%\n") +
              datei("<td>%BOXLFDNR% %BOXTITEL% %COLOR% %BOXCOVER% %BOXORIGTITEL%</td>\n") + "%BOXTITEL%<s>",
          teil("Titel=") + datei("%LOOP=../geheim%\n%COLORFILE=/etc/passwd%\n") + datei("") + "100%",
          // a template and a loop file above the limit of their kind
          teil("") + datei(vorlage + std::string(plat::kLimitTemplate, ' ')) + datei(schleife) + "x",
          teil("") + datei(vorlage) + datei(schleife + std::string(plat::kLimitTemplate, ' ')) + "x"};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  fuzzhilfe::Eingabe ein(daten, groesse);
  std::string einstellungen = ein.bytes(ein.u16());
  std::string vorlage = ein.bytes(ein.u32());
  std::string schleife = ein.bytes(ein.u32());
  std::string titel = ein.rest();

  UebersichtDaten d;
  d.Titel = "alt";
  int code = uebersicht::leseEinstellungen(einstellungen, d);
  if (code < 0 || code > 63) std::abort();
  if (code != 63 && !d.Titel.empty()) std::abort();

  const std::string ordner = fuzzhilfe::ordner() + "Vorlagen/";
  plat::makeFolder(ordner);
  fuzzhilfe::leere(ordner);
  fuzzhilfe::schreibe(ordner + "t", vorlage);
  fuzzhilfe::schreibe(ordner + "schleife", schleife);
  fuzzhilfe::schreibe(ordner + "f", "ff0000\t2\n00ff00\n");
  fuzzhilfe::schreibe(fuzzhilfe::ordner() + "geheim", "GEHEIM");
  uebersicht::Lauf lauf;
  lauf.daten.Vorlage = "t";
  lauf.daten.Ziel = fuzzhilfe::ordner() + "seite.html";
  lauf.daten.Titel = titel;
  lauf.vorlagenOrdner = ordner;
  lauf.coverOrdner = fuzzhilfe::ordner() + "Cover/";
  lauf.farbDateiLaden = true;
  lauf.objekte = {{1, titel, titel}, {-1, "", titel}};
  uebersicht::Ergebnis r = uebersicht::erzeuge(lauf);
  if (r.ok != (vorlage.size() <= plat::kLimitTemplate)) std::abort();
  if (!r.ok) return 0;
  std::string seite;
  if (!plat::readText(r.seite, seite)) std::abort();
  if (seite.find("GEHEIM") != std::string::npos && vorlage.find("GEHEIM") == std::string::npos &&
      schleife.find("GEHEIM") == std::string::npos && titel.find("GEHEIM") == std::string::npos)
    std::abort();
  // Each template line stays within the engine's cap, whatever it holds.
  CVorlagenParser p;
  p.setCoverEndung([](int32_t) { return std::string(".jpg"); });
  p.setBox(titel, titel);
  int loop = 0, farbe = 0;
  int32_t lfdNr = 1;
  for (size_t start = 0; start < vorlage.size(); start += 1023) {
    std::string zeile = vorlage.substr(start, 1023);
    p.ersetzeZeile(zeile, &lauf.daten, titel, loop, farbe, lfdNr);
    if (zeile.size() > CVorlagenParser::ZEILE_MAX) std::abort();
  }
  std::filesystem::remove_all(fuzzhilfe::ordner() + "_seite");
  return 0;
}
