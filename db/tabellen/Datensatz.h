// Root of the record classes: the in-memory form of one row of a table. The
// records own nothing and are copied by value; a result list's node releases
// its record through this root without knowing its shape.
#pragma once
#include <cstdint>

class Datensatz {
 public:
  // Tag of the constructors that leave the fields of a record to the
  // table layer's decoder, which writes every one of them, every byte of a
  // text included. A record made without it has every field zero.
  struct Undekodiert {
    explicit Undekodiert() = default;
  };

  Datensatz() = default;
  explicit Datensatz(Undekodiert) {}
  Datensatz(const Datensatz&) = default;
  Datensatz& operator=(const Datensatz&) = default;
  virtual ~Datensatz() = default;

  // The slot number of a stored row; 0 or below: not stored (-1 for new).
  int32_t id = 0;
};
