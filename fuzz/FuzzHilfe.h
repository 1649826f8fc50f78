// What every fuzz target shares: a program folder of its own for the whole
// run, the application object with its folders in it, a reader of the input
// from the front, and the seeds a target makes itself.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class CApplikation;

namespace fuzzhilfe {

// The program folder below the temporary folder, with the program's folders
// ("Daten/", "Tags/", ...); made at the first call, removed at exit.
const std::string& ordner();
// The application object; its folder paths point into ordner(), the settings
// store is ordner() + "QUILLOR.reg".
CApplikation& app();

// Writes the file with exactly these bytes (in place, no temporary file).
void schreibe(const std::string& pfad, const std::string& bytes);
// The whole file; empty when it cannot be read.
std::string leseDatei(const std::string& pfad);
// Removes every file of a folder (not the folder).
void leere(const std::string& ordner);

// The input, taken from the front; past its end every read yields zeros
// and empty texts.
class Eingabe {
 public:
  Eingabe(const uint8_t* daten, size_t groesse) : p_(daten), n_(groesse) {}
  uint8_t u8() { return n_ ? (--n_, *p_++) : 0; }
  uint16_t u16() { return static_cast<uint16_t>(u8() | (u8() << 8)); }
  uint32_t u32() { return u16() | (static_cast<uint32_t>(u16()) << 16); }
  int32_t i32() { return static_cast<int32_t>(u32()); }
  std::string bytes(size_t n) {
    n = n < n_ ? n : n_;
    std::string s(reinterpret_cast<const char*>(p_), n);
    p_ += n;
    n_ -= n;
    return s;
  }
  std::string rest() { return bytes(n_); }
  size_t uebrig() const { return n_; }

 private:
  const uint8_t* p_;
  size_t n_;
};

// The bytes of an input, written in the order Eingabe reads them.
inline std::string le16(uint16_t v) {
  return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}
inline std::string le32(uint32_t v) { return le16(v & 0xFFFF) + le16(v >> 16); }

}  // namespace fuzzhilfe

// A target may define its seeds: the inputs written by
// "PROGRAM --saat=FOLDER" (libFuzzer ignores flags that begin with "--"),
// made with the program's own writers so that they follow its formats.
std::vector<std::string> fuzzSaat();
