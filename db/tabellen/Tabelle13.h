// Table shape 13, 141 bytes a slot, and its record class.
#pragma once
#include <cstdint>

#include "db/tabellen/Tabelle.h"

// A filter entry: its filter, the filter type, the catalogue object and
// the name to use for it outside.
class Datensatz13 : public Datensatz {
 public:
  Datensatz13() : cpExtern() {}
  explicit Datensatz13(Undekodiert u) : Datensatz(u) {}

  int32_t lFilterId = 0;
  uint8_t Typ = 0;
  int32_t lIntern = 0;
  char cpExtern[129];
};

// Slot: 0 id word, 4 lFilterId, 8 Typ, 9 lIntern, 13 cpExtern.
class Tabelle13 : public Tabelle, public Datensatz13 {
 public:
  Tabelle13();
  ~Tabelle13() override;

  uint32_t recordSize() const override;
  ListenElement* selectAll() override;
  bool del(int32_t id, bool bReinit) override;
  void init() override;
  ListenElement* select(int32_t id) override;

  int32_t insert(Datensatz13 s);
  ListenElement* select(Datensatz13 obj);

  uint8_t cpPuffer[141] = {};
};
