// Table shape 7, 18 bytes a slot, and its record class.
#pragma once
#include <cstdint>

#include "db/tabellen/Tabelle.h"

// A DVD in a box at its position.
class Datensatz7 : public Datensatz {
 public:
  Datensatz7() = default;
  explicit Datensatz7(Undekodiert u) : Datensatz(u) {}

  int32_t Box_Id = 0;
  int32_t DVD_Id = 0;
  int32_t Sammelbox_Id = 0;
  uint16_t Pos = 0;
};

// Slot: 0 id word, 4 Box_Id, 8 DVD_Id, 12 Sammelbox_Id, 16 Pos.
class Tabelle7 : public Tabelle, public Datensatz7 {
 public:
  Tabelle7();
  // The slot layout, for readers that walk a whole file themselves.
  static void dekodiere(const uint8_t* platz, Datensatz7& s);
  ~Tabelle7() override;

  uint32_t recordSize() const override;
  ListenElement* selectAll() override;
  bool del(int32_t id, bool bReinit) override;
  void init() override;
  ListenElement* select(int32_t id) override;

  int32_t insert(Datensatz7 s);
  bool update(Datensatz7 s);
  ListenElement* select(Datensatz7 obj);

  uint8_t cpPuffer[18] = {};
};
