// Texts the program keeps scrambled in its file; built at compile time with the
// same routine that restores them (CApplikation::entschluesseln).
#pragma once
#include <cstddef>
#include <string>

constexpr unsigned char VERSCHL_OFFSET = 0x3B;
constexpr unsigned char VERSCHL_SCHLUESSEL = 0x5C;

constexpr char verschluesselZeichen(char c, size_t i) {
  unsigned char b = static_cast<unsigned char>(c);
  b = static_cast<unsigned char>(b - VERSCHL_OFFSET);
  b = static_cast<unsigned char>(b ^ VERSCHL_SCHLUESSEL ^ static_cast<unsigned char>(i & 0xFF));
  return static_cast<char>(static_cast<unsigned char>(b + VERSCHL_OFFSET));
}

template <size_t N>
struct Verschluesselt {
  char daten[N] = {};
  consteval Verschluesselt(const char (&klar)[N]) {
    for (size_t i = 0; i + 1 < N; ++i) {
      daten[i] = verschluesselZeichen(klar[i], i);
      // the stored form is read up to its NUL, so no byte may become 0
      if (daten[i] == 0) throw "verschluesselter Text enthaelt 0";
    }
  }
  // A restored copy; the stored form stays scrambled.
  std::string klartext() const;
};

void entschluesselnText(char* text);

template <size_t N>
std::string Verschluesselt<N>::klartext() const {
  char puffer[N];
  for (size_t i = 0; i < N; ++i) puffer[i] = daten[i];
  entschluesselnText(puffer);
  return std::string(puffer);
}
