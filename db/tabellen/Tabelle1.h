// Table shape 1, 132 bytes a slot, and its record class.
#pragma once
#include <cstdint>

#include "db/tabellen/Tabelle.h"

// A single name: a catalogue object, a filter or a watch list.
class Datensatz1 : public Datensatz {
 public:
  Datensatz1() : cpText() {}
  explicit Datensatz1(Undekodiert u) : Datensatz(u) {}

  char cpText[129];
};

// Slot: 0 id word, 4 cpText.
class Tabelle1 : public Tabelle, public Datensatz1 {
 public:
  Tabelle1();
  ~Tabelle1() override;

  uint32_t recordSize() const override;
  ListenElement* selectAll() override;
  bool del(int32_t id, bool bReinit) override;
  void init() override;
  ListenElement* select(int32_t id) override;

  int32_t insert(Datensatz1 s);
  bool update(Datensatz1 s);
  ListenElement* select(Datensatz1 obj);

  uint8_t cpPuffer[132] = {};
};
