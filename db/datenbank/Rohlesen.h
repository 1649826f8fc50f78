// One pass over a whole table file into records held by value, for the search
// and the cascades, which read entire link tables at once: the file object and
// block reads of the table engine, the shapes' own slot decoders, and no
// allocation per row.
#pragma once
#include <vector>

#include "db/tabellen/Feld.h"
#include "db/tabellen/Tabellen.h"

namespace rohlesen {

// The shapes' own slot layouts.
inline void dekodiere(const uint8_t* p, Datensatz2& s) { Tabelle2::dekodiere(p, s); }
inline void dekodiere(const uint8_t* p, Datensatz3& s) { Tabelle3::dekodiere(p, s); }
inline void dekodiere(const uint8_t* p, Datensatz4& s) { Tabelle4::dekodiere(p, s); }
inline void dekodiere(const uint8_t* p, Datensatz5& s) { Tabelle5::dekodiere(p, s); }
inline void dekodiere(const uint8_t* p, Datensatz6& s) { Tabelle6::dekodiere(p, s); }
inline void dekodiere(const uint8_t* p, Datensatz7& s) { Tabelle7::dekodiere(p, s); }
inline void dekodiere(const uint8_t* p, Datensatz9& s) { Tabelle9::dekodiere(p, s); }
inline void dekodiere(const uint8_t* p, Datensatz10& s) { Tabelle10::dekodiere(p, s); }
inline void dekodiere(const uint8_t* p, Datensatz12& s) { Tabelle12::dekodiere(p, s); }
inline void dekodiere(const uint8_t* p, Datensatz15& s) { Tabelle15::dekodiere(p, s); }

// Byte offsets of the owner fields in the slot layouts, for the keyed reads.
namespace versatz {
constexpr uint32_t D2_DVD_ID = 4, D2_OBJEKT1_ID = 8;
constexpr uint32_t D3_FILM_ID = 4;
constexpr uint32_t D4_FREMD_ID = 4;
constexpr uint32_t D6_FILM_ID = 4;
constexpr uint32_t D7_BOX_ID = 4, D7_DVD_ID = 8;
constexpr uint32_t D10_FILM_ID = 4;
constexpr uint32_t D15_OBJEKT_ID = 12;
}  // namespace versatz

// Every used row in slot order; the id is the slot's position. A file that
// cannot be opened gives no rows.
template <class S>
std::vector<S> alle(Tabelle& tab) {
  std::vector<S> zeilen;
  TabellenDatei datei;
  if (!tab.open(datei)) return zeilen;
  datei.durchlaufe(tab.recordSize(), [&](uint32_t platz, const uint8_t* p) {
    if (!(feld::hole32(p) & feld::BELEGT)) return;
    S s;
    dekodiere(p, s);
    s.id = static_cast<int32_t>(platz);
    zeilen.push_back(s);
  });
  return zeilen;
}

// Opens the file and closes it again, as a read would: false (and the
// trace's error line) when it cannot be opened.
inline bool oeffne(Tabelle& tab) {
  TabellenDatei datei;
  return tab.open(datei);
}

// The used rows whose field at byte versatz holds one of werte (each above
// 0), in one operation through the table's owner index: the rows of each
// wert in turn, in the order of werte, each in slot order. false when the
// file cannot be opened.
template <class S>
bool mitJedem(Tabelle& tab, uint32_t versatz, const std::vector<int32_t>& werte,
              std::vector<S>& zeilen) {
  return tab.jedeZeileMit(versatz, werte, [&](uint32_t platz, const uint8_t* p) {
    S s;
    dekodiere(p, s);
    s.id = static_cast<int32_t>(platz);
    zeilen.push_back(s);
  });
}

}  // namespace rohlesen
