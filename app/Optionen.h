// The user's two option records and their registry words.
#pragma once
#include <cstdint>

struct Optionen {
  uint8_t flag[16] = {0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0};
  int32_t lFilmTitelSuche = 7;
  int32_t lFilter = -1;
  int32_t lXmlFilter = -1;
  int32_t lMaxFilmeAufklappen = 10;
};

struct Optionen2 {
  uint8_t flag[6] = {0, 0, 0, 1, 0, 0};
};

// Registry defaults when a word is missing.
constexpr int32_t OPTIONEN_VORGABE = 47118;
constexpr int32_t OPTIONEN2_VORGABE = 12;

// Flag numbers of Optionen by meaning.
enum OptionFlag {
  OPT_TOOLTIPS = 0,
  OPT_LEER_EINGABE_OK = 1,
  OPT_GITTERLINIEN = 2,
  OPT_ZEILENAUSWAHL = 3,
  OPT_NEUE_BOX_MIT_DVD = 4,
  OPT_KOPIERMODUS_ENDE = 5,
  OPT_PRIVATER_EXPORT = 6,
  OPT_IMPORT_OBJEKTE = 7,
  OPT_IMPORT_BOX = 8,
  OPT_IMPORT_PERSONEN = 9,
  OPT_COVER_KOMPRIMIEREN = 10,
  OPT_DATEN_KOMPRIMIEREN = 11,
  OPT_WEBIMPORT_EXAKT = 12,
  OPT_VOLLER_NAME = 13,
  OPT_SUCHE_SENSITIV = 14,
  OPT_DOPPELTE_FILME = 15,
};

// Flag numbers of Optionen2 by meaning (bit i of "Options2" is flag i).
enum Option2Flag {
  OPT2_IMPORT_OHNE_INFO = 0,   // import downloaded box files without the import-info question
  OPT2_EAN_MELDUNG_AUS = 1,    // no message about a box whose EAN is already stored
  OPT2_XML_MIT_COVER = 2,      // "Export mit Cover"
  OPT2_XML_UNTEROBJEKTE = 3,   // "Mit allen Unterobjekten (Box-Dvd-Film)"
  OPT2_TREFFER_MARKIEREN = 4,  // select all hits when the hit list opens
  OPT2_VORMERK_MARKIEREN = 5,  // select all rows when a watch list's content opens
};

// The bit of "Options" that holds each flag (the word is not in flag order).
constexpr int OPTIONEN_BIT[16] = {4, 3, 2, 1, 7, 5, 6, 8, 9, 10, 11, 12, 0, 13, 14, 15};

inline void unpackOptionenWort(Optionen& o, uint32_t wort) {
  for (int i = 0; i < 16; ++i) o.flag[i] = (wort >> OPTIONEN_BIT[i]) & 1u;
}
inline uint32_t packOptionenWort(const Optionen& o) {
  uint32_t w = 0;
  for (int i = 0; i < 16; ++i)
    if (o.flag[i]) w |= 1u << OPTIONEN_BIT[i];
  return w;
}
inline void unpackOptionen2Wort(Optionen2& o, uint32_t wort) {
  for (int i = 0; i < 6; ++i) o.flag[i] = (wort >> i) & 1u;
}
inline uint32_t packOptionen2Wort(const Optionen2& o) {
  uint32_t w = 0;
  for (int i = 0; i < 6; ++i)
    if (o.flag[i]) w |= 1u << i;
  return w;
}
