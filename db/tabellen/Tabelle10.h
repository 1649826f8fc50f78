// Table shape 10, 14 bytes a slot, and its record class.
#pragma once
#include <cstdint>

#include "db/tabellen/Tabelle.h"

// A link of a film to a catalogue object at a position.
class Datensatz10 : public Datensatz {
 public:
  Datensatz10() = default;
  explicit Datensatz10(Undekodiert u) : Datensatz(u) {}

  int32_t Film_Id = 0;
  int32_t Objekt1_Id = 0;
  uint16_t Pos = 0;
};

// Slot: 0 id word, 4 Film_Id, 8 Objekt1_Id, 12 Pos.
class Tabelle10 : public Tabelle, public Datensatz10 {
 public:
  Tabelle10();
  // The slot layout, for readers that walk a whole file themselves.
  static void dekodiere(const uint8_t* platz, Datensatz10& s);
  ~Tabelle10() override;

  uint32_t recordSize() const override;
  ListenElement* selectAll() override;
  bool del(int32_t id, bool bReinit) override;
  void init() override;
  ListenElement* select(int32_t id) override;

  int32_t insert(Datensatz10 s);
  ListenElement* select(Datensatz10 obj);

  uint8_t cpPuffer[14] = {};
};
