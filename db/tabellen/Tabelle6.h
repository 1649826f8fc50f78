// Table shape 6, 18 bytes a slot, and its record class.
#pragma once
#include <cstdint>

#include "db/tabellen/Tabelle.h"

// A spoken language of a film with its audio format.
class Datensatz6 : public Datensatz {
 public:
  Datensatz6() = default;
  explicit Datensatz6(Undekodiert u) : Datensatz(u) {}

  int32_t Film_Id = 0;
  int32_t Sprachen_Id = 0;
  int32_t Tonformat_Id = 0;
  uint16_t Pos = 0;
};

// Slot: 0 id word, 4 Film_Id, 8 Sprachen_Id, 12 Tonformat_Id, 16 Pos.
class Tabelle6 : public Tabelle, public Datensatz6 {
 public:
  Tabelle6();
  // The slot layout, for readers that walk a whole file themselves.
  static void dekodiere(const uint8_t* platz, Datensatz6& s);
  ~Tabelle6() override;

  uint32_t recordSize() const override;
  ListenElement* selectAll() override;
  bool del(int32_t id, bool bReinit) override;
  void init() override;
  ListenElement* select(int32_t id) override;

  int32_t insert(Datensatz6 s);
  ListenElement* select(Datensatz6 obj);

  uint8_t cpPuffer[18] = {};
};
