// Table shape 4, 75 bytes a slot, and its record class.
#pragma once
#include <cstdint>

#include "db/tabellen/Tabelle.h"

// A title of a film: kind 1 main, 2 original, 3 alternative title.
class Datensatz4 : public Datensatz {
 public:
  Datensatz4() : cpTitel() {}
  explicit Datensatz4(Undekodiert u) : Datensatz(u) {}

  int32_t Fremd_Id = 0;
  uint8_t Typ = 0;
  char cpTitel[65];
  uint16_t Pos = 0;
};

// Slot: 0 id word, 4 Fremd_Id, 8 Typ, 9 cpTitel, 73 Pos.
class Tabelle4 : public Tabelle, public Datensatz4 {
 public:
  Tabelle4();
  // The slot layout, for readers that walk a whole file themselves.
  static void dekodiere(const uint8_t* platz, Datensatz4& s);
  ~Tabelle4() override;

  uint32_t recordSize() const override;
  ListenElement* selectAll() override;
  bool del(int32_t id, bool bReinit) override;
  void init() override;
  ListenElement* select(int32_t id) override;

  int32_t insert(Datensatz4 s);
  ListenElement* select(Datensatz4 obj);

  uint8_t cpPuffer[75] = {};
};
