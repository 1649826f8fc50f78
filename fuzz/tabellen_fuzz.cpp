// A table file of any of the fifteen shapes, with every query of the table
// engine and, if the input asks, an insert, an update and a delete. The same
// operations run twice, once from the file cache and once reading the file
// every time: results, counts and the bytes of the file must agree.
//
// Input: shape, flags, three ids, the program of writes, the bytes of one
// slot that serves as the example (its own table file), then the table file.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "app/CApplikation.h"
#include "db/tabellen/DateiCache.h"
#include "db/tabellen/Tabelle1.h"
#include "db/tabellen/Tabelle10.h"
#include "db/tabellen/Tabelle11.h"
#include "db/tabellen/Tabelle12.h"
#include "db/tabellen/Tabelle13.h"
#include "db/tabellen/Tabelle14.h"
#include "db/tabellen/Tabelle15.h"
#include "db/tabellen/Tabelle2.h"
#include "db/tabellen/Tabelle3.h"
#include "db/tabellen/Tabelle4.h"
#include "db/tabellen/Tabelle5.h"
#include "db/tabellen/Tabelle6.h"
#include "db/tabellen/Tabelle7.h"
#include "db/tabellen/Tabelle8.h"
#include "db/tabellen/Tabelle9.h"
#include "fuzz/FuzzHilfe.h"
#include "platform/Paths.h"

using fuzzhilfe::le32;

namespace {

constexpr uint32_t BELEGT = 0x80000000u;
const size_t CACHE_GRENZE = DateiCache::einzeln();

struct Befehle {
  bool schreiben = false;
  int32_t ids[3] = {};
  uint32_t programm = 0;
};

// What a run of the operations saw: ids of every result, counts, success.
using Spur = std::vector<int64_t>;

void merke(Spur& spur, ListenElement* liste) {
  int64_t vorher = 0;
  size_t n = 0;
  for (ListenElement* e = liste; e; e = e->pNext, ++n) {
    if (!e->pObjekt || (e->pNext && e->pNext->pPrev != e)) std::abort();
    int64_t id = e->pObjekt->id;
    // Results come in slot order, each slot once.
    if (id <= vorher) std::abort();
    vorher = id;
    spur.push_back(id);
  }
  spur.push_back(-static_cast<int64_t>(n) - 1);
  Tabelle::delListe(liste);
}

// Slot platz (from 1) of the file, when whole.
const uint8_t* platz(const std::string& datei, uint32_t groesse, int64_t p) {
  if (p < 1 || static_cast<uint64_t>(p) * groesse > datei.size()) return nullptr;
  return reinterpret_cast<const uint8_t*>(datei.data()) + (p - 1) * groesse;
}

template <class T, class S>
Spur lauf(const std::string& name, const std::string& datei, const S& beispiel, const Befehle& b,
          bool cache) {
  CApplikation& app = fuzzhilfe::app();
  DateiCache::leeren();
  DateiCache::einzeln() = cache ? CACHE_GRENZE : 0;
  fuzzhilfe::schreibe(app.getDatenPfad() + name + ".dat", datei);
  T t;
  t.strName = name;
  uint32_t g = t.recordSize();
  int64_t plaetze = static_cast<int64_t>(datei.size() / g);
  Spur spur;

  int32_t anzahl = t.count();
  spur.push_back(anzahl);
  int64_t belegt = 0;
  for (int64_t p = 1; p <= plaetze; ++p)
    if (feld::hole32(platz(datei, g, p)) & BELEGT) ++belegt;
  if (anzahl != belegt || static_cast<int64_t>(t.arrFreieIds.size()) != plaetze - belegt)
    std::abort();
  ListenElement* alle = t.selectAll();
  size_t n = 0;
  for (ListenElement* e = alle; e; e = e->pNext) ++n;
  if (static_cast<int64_t>(n) != anzahl) std::abort();
  merke(spur, alle);

  for (int64_t id : {int64_t(b.ids[0]), int64_t(b.ids[1]), int64_t(b.ids[2]), int64_t(0),
                     int64_t(1), plaetze, plaetze + 1}) {
    ListenElement* e = t.select(static_cast<int32_t>(id));
    const uint8_t* p = id <= INT32_MAX ? platz(datei, g, id) : nullptr;
    if ((e != nullptr) != (p && (feld::hole32(p) & BELEGT))) std::abort();
    if (e && (e->pObjekt->id != id || e->pNext || e->pPrev)) std::abort();
    merke(spur, e);
  }

  // By example: as given (its id from the input), without the id (an owner
  // field picks the rows), and every stored row of the first few as example.
  S s = beispiel;
  s.id = b.ids[0];
  merke(spur, t.select(s));
  s.id = 0;
  merke(spur, t.select(s));
  ListenElement* einige = t.selectAll();
  int k = 0;
  for (ListenElement* e = einige; e && k < 4; e = e->pNext, ++k) {
    S zeile = *static_cast<S*>(e->pObjekt);
    merke(spur, t.select(zeile));
    zeile.id = 0;
    merke(spur, t.select(zeile));
  }
  Tabelle::delListe(einige);

  // The rows of one owner, against the file's own bytes.
  uint32_t versatz = 4 + static_cast<uint32_t>(b.ids[1] & 0xFF) % (g - 7);
  int32_t wert = b.ids[2];
  if (versatz + 4 <= g) {
    if (wert <= 0 && plaetze > 0)
      wert = feld::holeI32(platz(datei, g, 1 + (uint32_t(b.ids[2]) & 0x7FFFFFFF) % plaetze) + versatz);
    std::vector<int64_t> soll, ist;
    for (int64_t p = 1; wert > 0 && p <= plaetze; ++p) {
      const uint8_t* q = platz(datei, g, p);
      if ((feld::hole32(q) & BELEGT) && feld::holeI32(q + versatz) == wert) soll.push_back(p);
    }
    bool ok = t.jedeZeileMit(versatz, {wert}, [&](uint32_t p, const uint8_t* q) {
      if (!(feld::hole32(q) & BELEGT) || feld::holeI32(q + versatz) != wert) std::abort();
      ist.push_back(p);
    });
    if (!ok || ist != soll) std::abort();
  }

  // A sequence of writes and keyed reads, each op three bits of the program:
  // the cache's patches of bytes, free list and owner indexes must give what
  // reading the file gives.
  uint32_t programm = b.programm;
  for (int k = 0; b.schreiben && k < 10; ++k, programm >>= 3) {
    int64_t basis = b.ids[k % 3];
    int32_t id = static_cast<int32_t>(basis > 0 ? std::min<int64_t>(basis + k, INT32_MAX) : basis);
    ListenElement* zeilen = t.selectAll();
    // A stored row as the record to write or to look for.
    S zeile = beispiel;
    int i = 0, ziel = static_cast<int>(b.ids[(k + 1) % 3] & 0xFF);
    ListenElement* e = zeilen;
    for (; e && i < ziel; e = e->pNext, ++i) {
    }
    if (!e) e = zeilen;
    if (e) zeile = *static_cast<S*>(e->pObjekt);
    Tabelle::delListe(zeilen);
    switch (programm & 7) {
      case 0:
      case 1:
        if constexpr (requires { t.insert(beispiel); }) {
          S neu = (programm & 7) == 0 ? beispiel : zeile;
          neu.id = 0;
          int32_t neueId = t.insert(neu);
          if (neueId < 1) std::abort();
          spur.push_back(neueId);
          merke(spur, t.select(neueId));
        }
        break;
      case 2:
      case 3:
        if constexpr (requires { t.update(beispiel); }) {
          S geaendert = (programm & 7) == 2 ? zeile : beispiel;
          geaendert.id = id;
          spur.push_back(t.update(geaendert));
        }
        break;
      case 4:
      case 5:
        spur.push_back(t.del(id, (programm & 7) == 5));
        break;
      case 6:
        zeile.id = 0;
        merke(spur, t.select(zeile));
        break;
      case 7: {
        std::string jetzt = fuzzhilfe::leseDatei(app.getDatenPfad() + name + ".dat");
        const uint8_t* q = platz(jetzt, g, zeile.id);
        int32_t wert = q ? feld::holeI32(q + versatz) : b.ids[2];
        std::vector<int64_t> ist;
        t.jedeZeileMit(versatz, {wert}, [&](uint32_t p, const uint8_t*) { ist.push_back(p); });
        spur.insert(spur.end(), ist.begin(), ist.end());
        spur.push_back(t.count());
        break;
      }
    }
  }
  if (b.schreiben) {
    int32_t danach = t.count();
    spur.push_back(danach);
    alle = t.selectAll();
    n = 0;
    for (ListenElement* e = alle; e; e = e->pNext) ++n;
    if (static_cast<int64_t>(n) != danach) std::abort();
    merke(spur, alle);
  }
  return spur;
}

template <class T, class S>
void pruefe(fuzzhilfe::Eingabe& ein) {
  CApplikation& app = fuzzhilfe::app();
  uint8_t flags = ein.u8();
  Befehle b;
  b.schreiben = flags & 1;
  for (int32_t& id : b.ids) id = ein.i32();
  b.programm = ein.u32();
  // Small ids name slots that exist more often.
  if (flags & 4)
    for (int32_t& id : b.ids) id = static_cast<int32_t>(static_cast<uint32_t>(id) % 40) - 1;

  T beispielTabelle;
  beispielTabelle.strName = "Beispiel";
  uint32_t g = beispielTabelle.recordSize();
  std::string slot = le32(1 | BELEGT) + ein.bytes(g - 4);
  slot.resize(g, '\0');
  DateiCache::leeren();
  fuzzhilfe::schreibe(app.getDatenPfad() + "Beispiel.dat", slot);
  ListenElement* e = beispielTabelle.select(1);
  if (!e) std::abort();
  S beispiel = *static_cast<S*>(e->pObjekt);
  Tabelle::delListe(e);

  std::string datei = ein.rest();
  Spur mitCache = lauf<T, S>("Fuzz", datei, beispiel, b, true);
  std::string nachher = fuzzhilfe::leseDatei(app.getDatenPfad() + "Fuzz.dat");
  Spur ohneCache = lauf<T, S>("Fuzz", datei, beispiel, b, false);
  std::string nachherOhne = fuzzhilfe::leseDatei(app.getDatenPfad() + "Fuzz.dat");
  DateiCache::einzeln() = CACHE_GRENZE;
  if (mitCache != ohneCache || nachher != nachherOhne) std::abort();
}

using Pruefung = void (*)(fuzzhilfe::Eingabe&);
const Pruefung FORMEN[] = {
    pruefe<Tabelle1, Datensatz1>,   pruefe<Tabelle2, Datensatz2>,   pruefe<Tabelle3, Datensatz3>,
    pruefe<Tabelle4, Datensatz4>,   pruefe<Tabelle5, Datensatz5>,   pruefe<Tabelle6, Datensatz6>,
    pruefe<Tabelle7, Datensatz7>,   pruefe<Tabelle8, Datensatz8>,   pruefe<Tabelle9, Datensatz9>,
    pruefe<Tabelle10, Datensatz10>, pruefe<Tabelle11, Datensatz11>, pruefe<Tabelle12, Datensatz12>,
    pruefe<Tabelle13, Datensatz13>, pruefe<Tabelle14, Datensatz14>, pruefe<Tabelle15, Datensatz15>};
constexpr uint32_t GROESSEN[] = {132, 14, 18, 75, 9, 18, 18, 134, 90, 14, 133, 92, 141, 16, 18};

}  // namespace

std::vector<std::string> fuzzSaat() {
  std::vector<std::string> saat;
  for (uint8_t form = 0; form < 15; ++form) {
    uint32_t g = GROESSEN[form];
    // An example that names owner 1 in every field, and a file of a used,
    // a free and a used slot, the last with a damaged id word.
    std::string beispiel;
    for (uint32_t i = 4; i + 4 <= g; i += 4) beispiel += le32(1);
    beispiel.resize(g - 4, '\0');
    std::string datei;
    for (uint32_t p = 1; p <= 3; ++p) {
      std::string s = le32(p == 2 ? 2 : (p == 3 ? 7 : p) | BELEGT);
      for (uint32_t i = 4; i + 4 <= g; i += 4) s += le32(p == 2 ? 0 : 1);
      s.resize(g, p == 2 ? '\0' : 'A');
      datei += s;
    }
    for (uint8_t flags : {0, 7}) {
      std::string ein(1, static_cast<char>(form));
      ein += static_cast<char>(flags);
      ein += le32(1) + le32(3) + le32(2) + le32(flags ? 01234567 : 0) + beispiel + datei;
      saat.push_back(ein);
    }
    // A truncated last slot.
    saat.push_back(std::string(1, static_cast<char>(form)) + '\x01' + le32(4) + le32(0) + le32(9) +
                   le32(07654321) + beispiel + datei.substr(0, 2 * g + 3));
  }
  return saat;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  fuzzhilfe::Eingabe ein(daten, groesse);
  FORMEN[ein.u8() % 15](ein);
  return 0;
}
