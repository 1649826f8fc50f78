// Table shape 5, 9 bytes a slot, and its record class.
#pragma once
#include <cstdint>

#include "db/tabellen/Tabelle.h"

// A film: age rating, running time in minutes, year.
class Datensatz5 : public Datensatz {
 public:
  Datensatz5() = default;
  explicit Datensatz5(Undekodiert u) : Datensatz(u) {}

  uint8_t FSK = 0;
  uint16_t Laenge = 0;
  uint16_t Jahr = 0;
};

// Slot: 0 id word, 4 FSK, 5 Laenge, 7 Jahr.
class Tabelle5 : public Tabelle, public Datensatz5 {
 public:
  Tabelle5();
  // The slot layout, for readers that walk a whole file themselves.
  static void dekodiere(const uint8_t* platz, Datensatz5& s);
  ~Tabelle5() override;

  uint32_t recordSize() const override;
  ListenElement* selectAll() override;
  bool del(int32_t id, bool bReinit) override;
  void init() override;
  ListenElement* select(int32_t id) override;

  int32_t insert(Datensatz5 s);
  bool update(Datensatz5 s);
  ListenElement* select(Datensatz5 obj);

  uint8_t cpPuffer[9] = {};
};
