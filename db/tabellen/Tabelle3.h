// Table shape 3, 18 bytes a slot, and its record class.
#pragma once
#include <cstdint>

#include "db/tabellen/Tabelle.h"

// A person of a film with the person's function in it.
class Datensatz3 : public Datensatz {
 public:
  Datensatz3() = default;
  explicit Datensatz3(Undekodiert u) : Datensatz(u) {}

  int32_t Film_Id = 0;
  int32_t Person_Id = 0;
  int32_t Funktion = 0;
  uint16_t Pos = 0;
};

// Slot: 0 id word, 4 Film_Id, 8 Person_Id, 12 Funktion, 16 Pos.
class Tabelle3 : public Tabelle, public Datensatz3 {
 public:
  Tabelle3();
  // The slot layout, for readers that walk a whole file themselves.
  static void dekodiere(const uint8_t* platz, Datensatz3& s);
  ~Tabelle3() override;

  uint32_t recordSize() const override;
  ListenElement* selectAll() override;
  bool del(int32_t id, bool bReinit) override;
  void init() override;
  ListenElement* select(int32_t id) override;

  int32_t insert(Datensatz3 s);
  ListenElement* select(Datensatz3 obj);

  uint8_t cpPuffer[18] = {};
};
