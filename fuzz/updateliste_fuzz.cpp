// The update-list parser and the web import's site list and database parser
// on any bytes: every entry is complete, the names it yields stay plain file
// names, and everything is freed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "exchange/Update.h"
#include "exchange/WebImport.h"
#include "fuzz/FuzzHilfe.h"

std::vector<std::string> fuzzSaat() {
  return {
      "# Liste\r\nquillor;1;2;0;17;2008.03.24;2;3;v12/;quillor.zor;info.txt;liesmich.txt;"
      "ab;cd;ef;\r\n\r\n",
      "quillor;0;0;0;0;\n", "1;http://127.0.0.1/a/;\r\n\r\n-1;x;\r\n",
      "4006680012345;12;567;0;\"Beispiel\";\r\n1;2;3;4;\";\r\n",
      // many entries, and one line of several pieces
      "x;1;\n" + std::string(400, 'a') + "\n" + std::string(2500, 'q') + "\n"};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  std::string bytes(reinterpret_cast<const char*>(daten), groesse);
  UpdateEintrag* liste = parseUpdateListe(bytes);
  for (UpdateEintrag* e = liste; e; e = e->pNext) {
    getEinheit(e->einheit);
    for (const char* n : {e->cpDownload, e->cpInfo, e->cpLiesMich}) {
      std::string p = updateDateiName(n);
      if (p.find('/') != std::string::npos || p.find('\\') != std::string::npos || p == "." ||
          p == "..")
        std::abort();
    }
  }
  findeUpdateEintrag("quillor", liste);
  freeUpdateListe(liste);

  for (const SeitenEintrag& s : parseLinks(bytes))
    if (s.lNummer == -1 && !s.basis.empty() && bytes.find(';') == std::string::npos) std::abort();
  ImpDbEintrag* db = parseImpDb(bytes);
  for (ImpDbEintrag* e = db; e; e = e->pNext)
    if (e->cpTitel && std::string(e->cpTitel).find(';') != std::string::npos) std::abort();
  freeImpDbListe(db);
  return 0;
}
