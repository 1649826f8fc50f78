// Table shape 9, 90 bytes a slot, and its record class.
#pragma once
#include <cstdint>

#include "db/tabellen/Tabelle.h"

// A DVD: year, region bits, option byte, title, disc format, volume serial,
// running time, size in bytes as its low and high 32 bits.
class Datensatz9 : public Datensatz {
 public:
  Datensatz9() : cpText() {}
  explicit Datensatz9(Undekodiert u) : Datensatz(u) {}

  uint16_t Jahr = 0;
  uint8_t RC = 0;
  uint8_t Opt = 0;
  char cpText[65];
  int32_t Formate_Id = 0;
  uint32_t SN = 0;
  uint16_t Laenge = 0;
  uint32_t BytesLow = 0;
  uint32_t BytesHigh = 0;
};

// Slot: 0 id word, 4 Jahr, 6 RC, 7 Opt, 8 cpText, 72 Formate_Id, 76 SN, 80 Laenge, 82 BytesLow, 86
// BytesHigh.
class Tabelle9 : public Tabelle, public Datensatz9 {
 public:
  Tabelle9();
  // The slot layout, for readers that walk a whole file themselves.
  static void dekodiere(const uint8_t* platz, Datensatz9& s);
  ~Tabelle9() override;

  uint32_t recordSize() const override;
  ListenElement* selectAll() override;
  bool del(int32_t id, bool bReinit) override;
  void init() override;
  ListenElement* select(int32_t id) override;

  int32_t insert(Datensatz9 s);
  bool update(Datensatz9 s);
  ListenElement* select(Datensatz9 obj);

  uint8_t cpPuffer[90] = {};
};
