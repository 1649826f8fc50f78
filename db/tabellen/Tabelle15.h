// Table shape 15, 18 bytes a slot, and its record class.
#pragma once
#include <cstdint>

#include "db/tabellen/Tabelle.h"

// A watch-list entry: its list, the object kind (1 box, 2 DVD, 3 film), the
// object's id and its position in the list.
class Datensatz15 : public Datensatz {
 public:
  Datensatz15() = default;
  explicit Datensatz15(Undekodiert u) : Datensatz(u) {}

  int32_t Vormerk_Id = 0;
  int32_t Objekt_Typ = 0;
  int32_t Objekt_Id = 0;
  uint16_t Pos = 0;
};

// Slot: 0 id word, 4 Vormerk_Id, 8 Objekt_Typ, 12 Objekt_Id, 16 Pos.
class Tabelle15 : public Tabelle, public Datensatz15 {
 public:
  Tabelle15();
  // The slot layout, for readers that walk a whole file themselves.
  static void dekodiere(const uint8_t* platz, Datensatz15& s);
  ~Tabelle15() override;

  uint32_t recordSize() const override;
  ListenElement* selectAll() override;
  bool del(int32_t id, bool bReinit) override;
  void init() override;
  ListenElement* select(int32_t id) override;

  int32_t insert(Datensatz15 s);
  ListenElement* select(Datensatz15 obj);

  uint8_t cpPuffer[18] = {};
};
