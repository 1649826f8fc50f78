// The file object of one table operation: opened for reading and writing,
// held without sharing (an exclusive lock), closed when it goes out of scope.
// Errors after a successful open throw plat::FileError and end the command.
// Reads are served from the process-wide cache of file contents once it has
// been checked against the open file; writes patch it.
//
// The descriptor outlives the operation: closing only gives up the lock, and
// the next operation on the same path takes the lock again and asks for the
// path's state. When that is the state our last operation left (same inode,
// size and times), it goes on with the descriptor it has; anything else (a
// change, a replacement, a removal, another owner or mode) opens the path
// afresh, as the first operation did. So the lock still makes a second
// holder fail, is never held between operations, and the next operation sees
// what happened to the file in the meantime.
//
// One command that runs many operations on a few tables (loading a box's
// level, a film's sub-lists, a cascading delete) may bundle them: while a
// Buendel is alive, an operation's lock is kept when the operation ends, and
// the next operation on that file goes on with it, taking neither lock nor
// state again, since no holder that honours the lock can have changed the
// file meanwhile. The locks go when the outermost Buendel goes, so never
// later than the command, never while the program waits for the user.
#pragma once
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "db/tabellen/DateiCache.h"

class TabellenDatei {
 public:
  TabellenDatei() = default;
  ~TabellenDatei();
  TabellenDatei(const TabellenDatei&) = delete;
  TabellenDatei& operator=(const TabellenDatei&) = delete;

  // 0 when open, else the cause (errno; EWOULDBLOCK when another holds it,
  // KEINE_DATEI for a path that is not a regular file, such as a FIFO). A
  // file we may not write is opened for reading: its writes are refused.
  int oeffnen(const std::string& pfad, bool erzeugen);
  static constexpr int KEINE_DATEI = 4096;
  // Why writes are refused (EACCES, EPERM, EROFS), 0 when they are not.
  int nurLesen() const { return nurLesen_; }
  void schliessen();
  bool offen() const { return fd_ >= 0; }
  // Closes the descriptors that outlive their operations (tests).
  static void schliesseAlle();

  class Buendel {
   public:
    Buendel();
    ~Buendel();
    Buendel(const Buendel&) = delete;
    Buendel& operator=(const Buendel&) = delete;
    // Whether one is alive (tests).
    static bool aktiv();
  };

  uint64_t laenge();
  // Up to n bytes from pos; fewer only at the end of the file.
  size_t lese(uint64_t pos, void* ziel, size_t n);
  void schreibe(uint64_t pos, const void* quelle, size_t n);

  // f(platz, bytes) for every whole slot from the start (platz counts from
  // 1); a truncated last slot is left out. From the cache, or read in large
  // blocks, so that a scan costs one pass over the file and not one call per
  // slot.
  template <class F>
  void durchlaufe(uint32_t groesse, F&& f);

  // The file's content for slots of groesse bytes, checked against the file
  // at the first call of this operation and kept up to date by schreibe;
  // null when the file is too large for the cache (then read it).
  DateiInhalt* inhalt(uint32_t groesse);

  // f(platz, bytes) for every used slot whose signed 32-bit field at byte
  // versatz holds wert, in slot order (nothing for a wert below 1).
  template <class F>
  void durchlaufeMit(uint32_t groesse, uint32_t versatz, int32_t wert, F&& f);

 private:
  static constexpr size_t BLOCK = 1u << 20;
  // The scan buffer of the calling thread, kept between scans: a large
  // allocation per scan would make the allocator merge all the small blocks
  // that the last result list freed, which costs more than the scan itself.
  static uint8_t* lesePuffer(size_t n);
  // The file's state, asked once per operation and kept up to date by our
  // own writes.
  const struct stat& zustand();
  // Takes the lock of a kept descriptor of pfad and checks the path's
  // state: 0 when it can go on with it, -1 when the path must be opened
  // afresh, else the cause.
  int nimmBehaltene(const std::string& pfad);
  // Checks this operation's cache entry against the file (once): trusted,
  // or racy and found the same as the file, or taken in anew.
  void pruefe();
  // Whether the file holds the bytes of e, read block by block.
  bool gleicheBytes(const DateiInhalt& e);
  int fd_ = -1;
  std::string pfad_;
  bool behalten_ = false;  // fd_ is a kept descriptor
  // This operation's cache entry, once checked (null: none, or too large).
  bool geprueft_ = false;
  DateiInhalt* inhalt_ = nullptr;
  bool zustandBekannt_ = false;
  struct stat zustand_ {};
  // Gone on with a lock held since our last operation (a Buendel): the
  // cached bytes are trusted without the racy rule of DateiCache.h.
  bool sperreSeither_ = false;
  int nurLesen_ = 0;
};

template <class F>
void TabellenDatei::durchlaufe(uint32_t groesse, F&& f) {
  if (groesse == 0) return;
  if (DateiInhalt* in = inhalt(groesse)) {
    const uint8_t* p = in->daten();
    uint32_t n = in->plaetze();
    for (uint32_t platz = 1; platz <= n; ++platz, p += groesse) f(platz, p);
    return;
  }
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

template <class F>
void TabellenDatei::durchlaufeMit(uint32_t groesse, uint32_t versatz, int32_t wert, F&& f) {
  if (wert < 1 || groesse == 0 || versatz + 4 > groesse) return;
  if (DateiInhalt* in = inhalt(groesse)) {
    in->jederMit(versatz, wert, f);
    return;
  }
  durchlaufe(groesse, [&](uint32_t platz, const uint8_t* p) {
    if ((feld::hole32(p) & feld::BELEGT) && feld::holeI32(p + versatz) == wert) f(platz, p);
  });
}
