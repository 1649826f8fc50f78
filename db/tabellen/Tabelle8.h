// Table shape 8, 134 bytes a slot, and its record class.
#pragma once
#include <cstdint>

#include "db/tabellen/Tabelle.h"

// A person: instance number (persons of the same name), surname, first name.
class Datensatz8 : public Datensatz {
 public:
  Datensatz8() : cpName(), cpVorname() {}
  explicit Datensatz8(Undekodiert u) : Datensatz(u) {}

  uint16_t Instanz = 0;
  char cpName[65];
  char cpVorname[65];
};

// Slot: 0 id word, 4 Instanz, 6 cpName, 70 cpVorname.
class Tabelle8 : public Tabelle, public Datensatz8 {
 public:
  Tabelle8();
  ~Tabelle8() override;

  uint32_t recordSize() const override;
  ListenElement* selectAll() override;
  bool del(int32_t id, bool bReinit) override;
  void init() override;
  ListenElement* select(int32_t id) override;

  int32_t insert(Datensatz8 s);
  bool update(Datensatz8 s);
  ListenElement* select(Datensatz8 obj);

  uint8_t cpPuffer[134] = {};
};
