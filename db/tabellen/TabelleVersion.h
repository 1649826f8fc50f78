// The shape of the data-version table: one record in slot 1, the version of
// the stored data. Only readVersion and writeVersion touch the file; the
// other operations keep the base's "nothing".
#pragma once
#include <cstdint>
#include <string>

#include "db/tabellen/Tabelle.h"

// The four parts of the data version, most significant first, and the date
// of that version as eight digits ("20070406").
class DatensatzVersion : public Datensatz {
 public:
  int32_t a = 0;
  int32_t b = 0;
  int32_t c = 0;
  int32_t d = 0;
  char cpDatum[9] = {};
};

// Slot: 0 id word, 4 a, 8 b, 12 c, 16 d, 20 date (8 bytes).
class TabelleVersion : public Tabelle, public DatensatzVersion {
 public:
  TabelleVersion();
  ~TabelleVersion() override;

  uint32_t recordSize() const override;

  // True when slot 1 holds a version; the outputs are untouched otherwise.
  bool readVersion(int32_t* a, int32_t* b, int32_t* c, int32_t* d, std::string* datum);
  bool writeVersion(int32_t a, int32_t b, int32_t c, int32_t d, const std::string& datum);

  uint8_t cpPuffer[28] = {};
};
