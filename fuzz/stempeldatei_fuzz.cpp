// The stamp-tag exchange file: read from any bytes, the records written
// again read back as they were.
#include <cstdlib>

#include "app/CApplikation.h"
#include "exchange/StempelDatei.h"
#include "fuzz/FuzzHilfe.h"
#include "platform/TextFile.h"

std::vector<std::string> fuzzSaat() {
  std::vector<StempelSatz> s = {
      {6, "DVD und Film"}, {0, "ohne Ziel"}, {7, "zwei\tZeilen"}, {1, std::string(128, 'x')}};
  // The explicit 16 keeps the zero bytes inside the last binary seed.
  return {plat::toCrLf(stempelDateiText(s)), "@V1.0\r\n\tx\r\n", "@V1.1\r\nohne Tab\r\n\r\nFxB\ta\r\n",
          "ohne Versionszeile\r\nB\tx\r\n", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
          "@V1.1", "# Typ\tText\t\r\n"};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  CApplikation& app = fuzzhilfe::app();
  std::string pfad = app.getVorlagenPfad() + "Stempeltags.stg";
  fuzzhilfe::schreibe(pfad, std::string(reinterpret_cast<const char*>(daten), groesse));
  StempelLesung l;
  int fehler = 0;
  // Reading must succeed for any content; a bad version line is reported in versionsFehler
  // instead, and then no records may be returned.
  if (!leseStempelDatei(pfad, l, fehler)) std::abort();
  if (l.versionsFehler && !l.saetze.empty()) std::abort();
  for (const StempelSatz& s : l.saetze) {
    // Holds for each record whatever the file said: a bounded text without a line feed and a type
    // from 0 to 7.
    if (s.text.size() > STEMPEL_TEXT_MAX || s.typ > 7) std::abort();
    if (s.text.find('\n') != std::string::npos) std::abort();
  }
  // With a version error there are no records to write back.
  if (l.versionsFehler) return 0;
  // What was read, written and read again, is the same.
  StempelLesung wieder = leseStempelText(plat::fromCrLf(plat::toCrLf(stempelDateiText(l.saetze))));
  // Equal counts are checked first so that one index fits both lists in the loop below, which also
  // demands the same order and the same duplicates.
  if (wieder.versionsFehler || wieder.saetze.size() != l.saetze.size()) std::abort();
  for (size_t i = 0; i < l.saetze.size(); ++i) {
    if (!(wieder.saetze[i] == l.saetze[i])) std::abort();
  }
  return 0;
}
