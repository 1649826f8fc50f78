// Table shape 14, 16 bytes a slot, and its record class.
#pragma once
#include <cstdint>

#include "db/tabellen/Tabelle.h"

// A row of the old watch-list table, read only when old data are migrated.
class Datensatz14 : public Datensatz {
 public:
  Datensatz14() = default;
  explicit Datensatz14(Undekodiert u) : Datensatz(u) {}

  int32_t Vormerk_Id = 0;
  int32_t Objekt_Typ = 0;
  int32_t Objekt_Id = 0;
};

// Slot: 0 id word, 4 Vormerk_Id, 8 Objekt_Typ, 12 Objekt_Id.
class Tabelle14 : public Tabelle, public Datensatz14 {
 public:
  Tabelle14();
  ~Tabelle14() override;

  uint32_t recordSize() const override;
  ListenElement* selectAll() override;
  bool del(int32_t id, bool bReinit) override;
  void init() override;
  ListenElement* select(int32_t id) override;

  ListenElement* select(Datensatz14 obj);

  uint8_t cpPuffer[16] = {};
};
