// One pass over a whole table file into records held by value, for the search
// and the cascades, which read entire link tables at once: the file object and
// block reads of the table engine, the slot layouts of the shapes, and no
// allocation per row.
#pragma once
#include <vector>

#include "db/tabellen/Feld.h"
#include "db/tabellen/Tabellen.h"

namespace rohlesen {

inline void dekodiere(const uint8_t* p, Datensatz2& s) {
  s.DVD_Id = feld::holeI32(p + 4);
  s.Objekt1_Id = feld::holeI32(p + 8);
  s.Pos = feld::hole16(p + 12);
}
inline void dekodiere(const uint8_t* p, Datensatz10& s) {
  s.Film_Id = feld::holeI32(p + 4);
  s.Objekt1_Id = feld::holeI32(p + 8);
  s.Pos = feld::hole16(p + 12);
}
inline void dekodiere(const uint8_t* p, Datensatz3& s) {
  s.Film_Id = feld::holeI32(p + 4);
  s.Person_Id = feld::holeI32(p + 8);
  s.Funktion = feld::holeI32(p + 12);
  s.Pos = feld::hole16(p + 16);
}
inline void dekodiere(const uint8_t* p, Datensatz6& s) {
  s.Film_Id = feld::holeI32(p + 4);
  s.Sprachen_Id = feld::holeI32(p + 8);
  s.Tonformat_Id = feld::holeI32(p + 12);
  s.Pos = feld::hole16(p + 16);
}
inline void dekodiere(const uint8_t* p, Datensatz7& s) {
  s.Box_Id = feld::holeI32(p + 4);
  s.DVD_Id = feld::holeI32(p + 8);
  s.Sammelbox_Id = feld::holeI32(p + 12);
  s.Pos = feld::hole16(p + 16);
}
inline void dekodiere(const uint8_t* p, Datensatz4& s) {
  s.Fremd_Id = feld::holeI32(p + 4);
  s.Typ = p[8];
  feld::holeText(p + 9, s.cpTitel, 64);
  s.Pos = feld::hole16(p + 73);
}
inline void dekodiere(const uint8_t* p, Datensatz5& s) {
  s.FSK = p[4];
  s.Laenge = feld::hole16(p + 5);
  s.Jahr = feld::hole16(p + 7);
}
inline void dekodiere(const uint8_t* p, Datensatz9& s) {
  s.Jahr = feld::hole16(p + 4);
  s.RC = p[6];
  s.Opt = p[7];
  feld::holeText(p + 8, s.cpText, 64);
  s.Formate_Id = feld::holeI32(p + 72);
  s.SN = feld::hole32(p + 76);
  s.Laenge = feld::hole16(p + 80);
  s.BytesLow = feld::hole32(p + 82);
  s.BytesHigh = feld::hole32(p + 86);
}
inline void dekodiere(const uint8_t* p, Datensatz12& s) {
  feld::holeText(p + 4, s.cpEAN, 16);
  feld::holeText(p + 20, s.cpText, 64);
  s.Verpackungs_Id = feld::holeI32(p + 84);
  s.Zusatz_Id = feld::holeI32(p + 88);
}
inline void dekodiere(const uint8_t* p, Datensatz15& s) {
  s.Vormerk_Id = feld::holeI32(p + 4);
  s.Objekt_Typ = feld::holeI32(p + 8);
  s.Objekt_Id = feld::holeI32(p + 12);
  s.Pos = feld::hole16(p + 16);
}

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

// The used rows whose field at byte versatz holds wert (above 0), in slot
// order, through the table's owner index. false when the file cannot be
// opened.
template <class S>
bool mit(Tabelle& tab, uint32_t versatz, int32_t wert, std::vector<S>& zeilen) {
  return tab.jedeZeileMit(versatz, wert, [&](uint32_t platz, const uint8_t* p) {
    S s;
    dekodiere(p, s);
    s.id = static_cast<int32_t>(platz);
    zeilen.push_back(s);
  });
}

}  // namespace rohlesen
