// Table shape 11, 133 bytes a slot, and its record class.
#pragma once
#include <cstdint>

#include "db/tabellen/Tabelle.h"

// A stamp tag: the object kinds it applies to (bits 1 box, 2 DVD, 4 film)
// and its text.
class Datensatz11 : public Datensatz {
 public:
  Datensatz11() : cpText() {}
  explicit Datensatz11(Undekodiert u) : Datensatz(u) {}

  uint8_t Typ = 0;
  char cpText[129];
};

// Slot: 0 id word, 4 Typ, 5 cpText.
class Tabelle11 : public Tabelle, public Datensatz11 {
 public:
  Tabelle11();
  ~Tabelle11() override;

  uint32_t recordSize() const override;
  ListenElement* selectAll() override;
  bool del(int32_t id, bool bReinit) override;
  void init() override;
  ListenElement* select(int32_t id) override;

  int32_t insert(Datensatz11 s);
  bool update(Datensatz11 s);
  ListenElement* select(Datensatz11 obj);

  uint8_t cpPuffer[133] = {};
};
