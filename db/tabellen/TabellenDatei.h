// The file object of one table operation: opened for reading and writing,
// held without sharing (an exclusive lock), closed when it goes out of scope.
// Errors after a successful open throw plat::FileError and end the command.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

class TabellenDatei {
 public:
  TabellenDatei() = default;
  ~TabellenDatei();
  TabellenDatei(const TabellenDatei&) = delete;
  TabellenDatei& operator=(const TabellenDatei&) = delete;

  // 0 when open, else the cause (errno; EWOULDBLOCK when another holds it).
  int oeffnen(const std::string& pfad, bool erzeugen);
  void schliessen();
  bool offen() const { return fd_ >= 0; }

  uint64_t laenge();
  // Up to n bytes from pos; fewer only at the end of the file.
  size_t lese(uint64_t pos, void* ziel, size_t n);
  void schreibe(uint64_t pos, const void* quelle, size_t n);

  // f(platz, bytes) for every whole slot from the start (platz counts from
  // 1); a truncated last slot is left out. Reads in large blocks, so that a
  // scan costs one pass over the file and not one call per slot.
  template <class F>
  void durchlaufe(uint32_t groesse, F&& f);

 private:
  static constexpr size_t BLOCK = 1u << 20;
  // The scan buffer of the calling thread, kept between scans: a large
  // allocation per scan would make the allocator merge all the small blocks
  // that the last result list freed, which costs more than the scan itself.
  static uint8_t* lesePuffer(size_t n);
  int fd_ = -1;
  std::string pfad_;
};

template <class F>
void TabellenDatei::durchlaufe(uint32_t groesse, F&& f) {
  if (groesse == 0) return;
  uint64_t gesamt = laenge();
  size_t proBlock = BLOCK / groesse ? BLOCK / groesse : 1;
  uint64_t platzAnzahl = gesamt / groesse;
  // Small tables get a small buffer; one slot more catches a file that grew.
  if (platzAnzahl + 1 < proBlock) proBlock = static_cast<size_t>(platzAnzahl + 1);
  size_t blockBytes = proBlock * groesse;
  uint8_t* puffer = lesePuffer(blockBytes);
  uint64_t pos = 0;
  uint32_t platz = 0;
  for (;;) {
    size_t n = lese(pos, puffer, blockBytes);
    size_t ganze = n / groesse;
    const uint8_t* p = puffer;
    for (size_t k = 0; k < ganze; ++k, p += groesse) f(++platz, p);
    if (n < blockBytes) break;
    pos += n;
  }
}
