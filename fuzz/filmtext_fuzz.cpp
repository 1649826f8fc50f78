// A film text file ("Inhalt/<id>.txt") as another editor may have left it:
// read, written back and read again gives the same text.
#include <cstdlib>

#include "app/CApplikation.h"
#include "fuzz/FuzzHilfe.h"
#include "platform/RegularFile.h"

using namespace std::string_literals;

std::vector<std::string> fuzzSaat() {
  return {"", "Eine Zeile", "Zwei\r\r\nZeilen\r\r\n", "Unix\nZeilen\n", "Windows\r\nZeilen\r\n",
          "\r\r\r\n\n\r\x00\xE4"s,
          // at the limit of a text file and one byte above it (read as no text)
          std::string(plat::kLimitText, 'a'), std::string(plat::kLimitText + 1, 'a')};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  CApplikation& app = fuzzhilfe::app();
  std::string bytes(reinterpret_cast<const char*>(daten), groesse);
  fuzzhilfe::schreibe(app.getInhaltPfad() + "7.txt", bytes);
  if (!app.existiertInhalt(7)) std::abort();
  std::string text = app.getInhalt(7);
  // Every line end of the text is CR LF, whatever the file held.
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) std::abort();
  if (!app.setInhalt(7, text)) std::abort();
  if (app.getInhalt(7) != text) std::abort();
  if (!app.loescheInhalt(7) || app.existiertInhalt(7)) std::abort();
  return 0;
}
