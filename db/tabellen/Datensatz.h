// Root of the record classes: the in-memory form of one row of a table. The
// records own nothing and are copied by value; a result list's node releases
// its record through this root without knowing its shape.
#pragma once
#include <cstdint>

class Datensatz {
 public:
  Datensatz() = default;
  Datensatz(const Datensatz&) = default;
  Datensatz& operator=(const Datensatz&) = default;
  virtual ~Datensatz() = default;

  // The slot number of a stored row; 0 or below: not stored (-1 for new).
  int32_t id = 0;
};
