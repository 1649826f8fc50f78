// The box file reader on any bytes as a whole file: the checks of header and
// blocks, the preview, a walk over every token, and the import's parse of
// the body into its records.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "exchange/BoxDatei.h"
#include "exchange/BoxImport.h"
#include "fuzz/FuzzHilfe.h"

std::vector<std::string> fuzzSaat() {
  BoxDateiKoerper k;
  k.zahl(IMP_EXP_BOX, 1);
  k.text(IMP_EXP_BOX_TITEL, "Box A", 64);
  k.text(IMP_EXP_BOX_EAN, "4006680012345", 16);
  k.text(IMP_EXP_BOX_VERP, "Amaray", 128);
  k.text(IMP_EXP_BOX_EXTRAS, "Booklet", 128);
  k.text(IMP_EXP_BOX_TAGS, "Tag", 0xFFFF);
  k.zahl(IMP_EXP_DVD, 1);
  k.text(IMP_EXP_DVD_TITEL, "Disc 1", 64);
  k.zahl(IMP_EXP_DVD_RC, 2);
  k.zahl(IMP_EXP_DVD_SN, 0x12345678);
  k.zahl(IMP_EXP_DVD_JAHR, 2008);
  k.text(IMP_EXP_DVD_FORMAT, "DVD-9", 128);
  k.marker(IMP_EXP_FILM);
  k.text(IMP_EXP_FILM_TITEL, "Film", 64);
  k.zahl(IMP_EXP_FILM_FSK, 12);
  k.text(IMP_EXP_FILM_GENRE, "Krimi", 128);
  k.text(IMP_EXP_FILM_SPRACHE, "Deutsch", 128);
  k.text(IMP_EXP_FILM_TONFORMAT, "DTS", 128);
  k.paar(IMP_EXP_FILM_SPRACHEN_TONFORMAT, 1, 1);
  k.text(IMP_EXP_FILM_FUNKTION, "Regie", 128);
  k.person("Muster", "Max", 1);
  k.paar(IMP_EXP_FILM_PERSON_FUNKTION, 1, 1);
  k.alias(1, "Maxi");
  k.text(IMP_EXP_FILM_INHALT, "Inhalt\r\nZeile", 0xFFFF);
  k.marker(IMP_EXP_ENDE_TOKEN);
  BoxDateiKopf kopf;
  std::string cover = "GIF89a" + std::string(40, 'g');
  std::string ganz = baueBoxDatei(kopf, 0, "", k.bytes(), false, false);
  BoxDateiKoerper lang;
  lang.zahl(IMP_EXP_BOX, 1);
  return {ganz,
          baueBoxDatei(kopf, 0, "", k.bytes(), false, true),
          baueBoxDatei(kopf, 2, cover, k.bytes(), true, true),
          // without its end token, cut inside the last token, a cut header,
          // a title whose length runs past the end
          ganz.substr(0, ganz.size() - 3), ganz.substr(0, ganz.size() - 10), ganz.substr(0, 30),
          baueBoxDatei(kopf, 0, "", lang.bytes() + "\x10\xC8" "Box", false, false)};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  BoxDatei datei;
  bool ok = datei.ladeBytes(std::string(reinterpret_cast<const char*>(daten), groesse));
  if (ok != datei.hatBody()) std::abort();
  // a refused file always has its cause, an accepted one none
  if (ok != (datei.getFehler() == BoxDateiFehler::keiner)) std::abort();
  if (!ok && BoxImport::ablehnungsGrund(datei).empty()) std::abort();
  BoxDateiInfo info;
  if (datei.getBoxDateiInfo(&info) && !ok) std::abort();
  if (!ok) return 0;
  size_t pos = 0;
  std::string text;
  while (pos < datei.getBody().size()) {
    size_t vorher = pos;
    size_t n = datei.readImpExpToken(pos, text);
    if (n == 0 || pos != vorher + n || pos > datei.getBody().size()) std::abort();
    if (datei.getLetzterCode() == IMP_EXP_ENDE_TOKEN) break;
  }
  ImportBox box;
  parseBoxKoerper(datei, box);
  return 0;
}
