// The data-version file at start: read, checked and migrated. The input holds
// DatenVersion.dat, the old watch list Vormerk.dat and Vormerk2.dat; after
// the start every old row that left the old file is in the new one.
#include <cstdlib>
#include <set>
#include <tuple>

#include "app/CApplikation.h"
#include "db/datenbank/Datenbank.h"
#include "db/tabellen/DateiCache.h"
#include "db/tabellen/Tabellen.h"
#include "fuzz/FuzzHilfe.h"
#include "platform/Paths.h"

namespace {
using Zeile = std::tuple<int32_t, int32_t, int32_t>;

// Reads the whole table through its own class and keeps the three numbers of each row as a tuple.
// Being a set, the result ignores row order and folds duplicates, so two tables can be compared by
// content alone. S must be the record type that T puts in pObjekt, since the cast is unchecked.
template <class T, class S>
std::set<Zeile> zeilen(T& tabelle) {
  std::set<Zeile> z;
  ListenElement* l = tabelle.selectAll();
  for (ListenElement* e = l; e; e = e->pNext) {
    auto* s = static_cast<S*>(e->pObjekt);
    z.insert({s->Vormerk_Id, s->Objekt_Typ, s->Objekt_Id});
  }
  Tabelle::delListe(l);
  return z;
}

// Counterpart of ein.bytes(ein.u16()) below: 16-bit length, then the bytes. A part must stay under
// 65536 bytes or its length wraps.
std::string teil(const std::string& s) { return fuzzhilfe::le16(uint16_t(s.size())) + s; }
}  // namespace

std::vector<std::string> fuzzSaat() {
  using fuzzhilfe::le32;
  // Five 32-bit words take 20 bytes and the date 8, so "20070406" fills the record to 28 exactly;
  // an empty date becomes eight zero bytes.
  auto version = [](int a, int b, int c, int d, const std::string& datum) {
    std::string s = le32(0x80000001u) + le32(a) + le32(b) + le32(c) + le32(d) + datum;
    s.resize(28, '\0');
    return s;
  };
  std::string alt = le32(0x80000001u) + le32(1) + le32(1) + le32(12) + le32(2) +
                    std::string(12, '\0') + le32(0x80000003u) + le32(2) + le32(3) + le32(7);
  // Goes in without a length, as the last part takes whatever the input has left.
  std::string neu = le32(0x80000001u) + le32(1) + le32(3) + le32(5) + fuzzhilfe::le16(1);
  return {teil(version(4, 0, 0, 1, "20070406")),
          teil(version(4, 0, 0, 0, "20061224")) + teil(alt) + neu,
          teil(version(4, 0, 0, 0, "20061224")) + teil(alt.substr(0, 20)),
          teil(version(3, 9, 0, 0, "")) + teil(alt),
          teil(std::string(27, '\x80')),
          ""};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  CApplikation& app = fuzzhilfe::app();
  fuzzhilfe::Eingabe ein(daten, groesse);
  std::string version = ein.bytes(ein.u16());
  std::string alt = ein.bytes(ein.u16());
  std::string neu = ein.rest();
  const std::string ordner = app.getDatenPfad();
  fuzzhilfe::leere(ordner);
  // Inputs share one process, so the cache is emptied along with the folder before new files are
  // written.
  DateiCache::leeren();
  if (!version.empty()) fuzzhilfe::schreibe(ordner + "DatenVersion.dat", version);
  if (!alt.empty()) fuzzhilfe::schreibe(ordner + "Vormerk.dat", alt);
  if (!neu.empty()) fuzzhilfe::schreibe(ordner + "Vormerk2.dat", neu);

  TabelleVormerk vormerk;
  // Has to be read before erzeugen(), after which the old file may be gone.
  std::set<Zeile> alteZeilen = zeilen<TabelleVormerk, Datensatz14>(vormerk);
  TabelleDatenVersion tabelle;
  int32_t a = 0, b = 0, c = 0, d = 0;
  std::string datum;
  tabelle.readVersion(&a, &b, &c, &d, &datum);
  if (datum.size() > 8) std::abort();

  datenbank.erzeugen();
  std::string text;
  bool lesbar = datenbank.getDatenVersion(&a, &b, &c, &d, &text);
  datenbank.getDatenVersionText();
  // A version file that cannot be read is named, not overwritten.
  if (lesbar != datenbank.getDatenVersionFehler().empty()) std::abort();
  if (!lesbar && fuzzhilfe::leseDatei(ordner + "DatenVersion.dat") != version) std::abort();
  datenbank.getUnlesbareTabellen();
  // The old file's absence counts as a finished migration. Only then must each old row be found in
  // the new table, which may hold further rows from the input.
  if (!plat::isFile(ordner + "Vormerk.dat")) {
    TabelleVormerk2 vormerk2;
    std::set<Zeile> neueZeilen = zeilen<TabelleVormerk2, Datensatz15>(vormerk2);
    for (const Zeile& z : alteZeilen)
      if (!neueZeilen.count(z)) std::abort();
  }
  datenbank.FreeUrObjektCache();
  return 0;
}
