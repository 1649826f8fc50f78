// Little-endian fields of a table slot, written and read one by one so that
// the file layout never depends on the compiler's struct layout.
#pragma once
#include <cstdint>
#include <cstring>

namespace feld {

constexpr uint32_t BELEGT = 0x80000000u;  // in-use bit of the id word

inline void setze16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
inline void setze32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}
inline void setzeI32(uint8_t* p, int32_t v) { setze32(p, static_cast<uint32_t>(v)); }

inline uint16_t hole16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t hole32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
inline int32_t holeI32(const uint8_t* p) { return static_cast<int32_t>(hole32(p)); }

// A text into a zeroed field of breite bytes: at most breite characters,
// no terminator when the text fills the field.
inline void setzeText(uint8_t* p, const char* text, size_t breite) {
  std::memcpy(p, text, strnlen(text, breite));
}
// A field of breite bytes into an array of breite + 1: up to the first zero
// byte, terminated, the rest of the array zeroed.
inline void holeText(const uint8_t* p, char* text, size_t breite) {
  size_t n = strnlen(reinterpret_cast<const char*>(p), breite);
  std::memcpy(text, p, n);
  std::memset(text + n, 0, breite + 1 - n);
}

}  // namespace feld
