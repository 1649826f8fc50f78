// Table shape 12, 92 bytes a slot, and its record class.
#pragma once
#include <cstdint>

#include "db/tabellen/Tabelle.h"

// A box: packaging id, a further id carried with the box, EAN and title.
// On disk the two texts come first.
class Datensatz12 : public Datensatz {
 public:
  Datensatz12() : cpEAN(), cpText() {}
  explicit Datensatz12(Undekodiert u) : Datensatz(u) {}

  int32_t Verpackungs_Id = 0;
  int32_t Zusatz_Id = 0;
  char cpEAN[17];
  char cpText[65];
};

// Slot: 0 id word, 4 cpEAN, 20 cpText, 84 Verpackungs_Id, 88 Zusatz_Id.
class Tabelle12 : public Tabelle, public Datensatz12 {
 public:
  Tabelle12();
  // The slot layout, for readers that walk a whole file themselves.
  static void dekodiere(const uint8_t* platz, Datensatz12& s);
  ~Tabelle12() override;

  uint32_t recordSize() const override;
  ListenElement* selectAll() override;
  bool del(int32_t id, bool bReinit) override;
  void init() override;
  ListenElement* select(int32_t id) override;

  int32_t insert(Datensatz12 s);
  bool update(Datensatz12 s);
  ListenElement* select(Datensatz12 obj);

  uint8_t cpPuffer[92] = {};
};
