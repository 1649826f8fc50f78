// Table shape 2, 14 bytes a slot, and its record class.
#pragma once
#include <cstdint>

#include "db/tabellen/Tabelle.h"

// A link of an object to its owner at a position.
class Datensatz2 : public Datensatz {
 public:
  Datensatz2() = default;
  explicit Datensatz2(Undekodiert u) : Datensatz(u) {}

  int32_t DVD_Id = 0;
  int32_t Objekt1_Id = 0;
  uint16_t Pos = 0;
};

// Slot: 0 id word, 4 DVD_Id, 8 Objekt1_Id, 12 Pos.
class Tabelle2 : public Tabelle, public Datensatz2 {
 public:
  Tabelle2();
  // The slot layout, for readers that walk a whole file themselves.
  static void dekodiere(const uint8_t* platz, Datensatz2& s);
  ~Tabelle2() override;

  uint32_t recordSize() const override;
  ListenElement* selectAll() override;
  bool del(int32_t id, bool bReinit) override;
  void init() override;
  ListenElement* select(int32_t id) override;

  int32_t insert(Datensatz2 s);
  bool update(Datensatz2 s);
  ListenElement* select(Datensatz2 obj);

  uint8_t cpPuffer[14] = {};
};
