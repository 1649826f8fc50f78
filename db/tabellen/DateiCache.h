// The process-wide cache of table files: each file's bytes as last seen,
// known by device and inode, and trusted only while the file's size and
// modification and change times (in nanoseconds) are what they were. Our own
// writes go through the table layer and patch the cached bytes; a change by
// anything else shows in the times and makes the next operation read the
// file again.
//
// File times advance in steps (the kernel's coarse clock, whole seconds on
// some file systems), so a change right after we took the bytes may leave
// size and times as they were. As version-control tools do with their
// "racy" entries, an entry whose file's modification or change time is not
// older than the moment the bytes were taken, by at least one step of the
// file system's clock, is never trusted: the next operation reads the file
// again (and keeps what it derived from the bytes when they are the same). On top of the bytes, for one slot size: the free slots, the
// used count, the slots whose id word does not hold their number, and owner
// indexes built on demand (the used slots by one signed 32-bit field).
// Used by one thread at a time, like the tables.
#pragma once
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "db/tabellen/Feld.h"
#include "platform/FileState.h"

class DateiInhalt {
 public:
  uint64_t laenge() const { return bytes_.size(); }
  uint32_t plaetze() const {
    return groesse_ ? static_cast<uint32_t>(bytes_.size() / groesse_) : 0;
  }
  // Slot platz (from 1), groesse bytes; platz must be at most plaetze().
  const uint8_t* platz(uint32_t p) const {
    return bytes_.data() + static_cast<size_t>(p - 1) * groesse_;
  }
  const uint8_t* daten() const { return bytes_.data(); }

  // The derived data below belong to slots of this size; another size
  // rebuilds them.
  void fuerGroesse(uint32_t groesse);
  uint32_t groesse() const { return groesse_; }
  // The free slots in ascending order.
  const std::vector<uint32_t>& frei();
  const std::vector<uint32_t>& beschaedigt() {
    baue();
    return beschaedigt_;
  }
  int32_t belegt() {
    baue();
    return belegt_;
  }

  // f(platz, bytes) for every used slot whose field at byte versatz holds
  // wert (above 0), in slot order. versatz + 4 must lie within a slot.
  template <class F>
  void jederMit(uint32_t versatz, int32_t wert, F&& f);
  // f(platz, bytes) for every used slot whose text field of laenge bytes at
  // byte versatz may hold text (case folded as plat::foldCase when falten),
  // in slot order: the slots of the text's key, which other texts may
  // share, so the caller compares. Nothing for an empty text.
  template <class F>
  void jederMitText(uint32_t versatz, uint32_t laenge, bool falten, const char* text, F&& f);
  // The key of a text under which jederMitText finds it (above 0; 0 for an
  // empty text).
  static int32_t textSchluessel(const uint8_t* text, size_t laenge, bool falten);

  // Our own write of n bytes at pos, already in the file.
  void schreibe(uint64_t pos, const uint8_t* quelle, size_t n);

  size_t speicher() const;

 private:
  friend class DateiCache;
  // Used slots by key: the first slot of each key, and for every slot the
  // next one with the same key (0 ends), so each list runs in slot order.
  // The key is the signed 32-bit field at versatz, or (laenge above 0) the
  // textSchluessel of the text field of laenge bytes there.
  struct Index {
    uint32_t versatz = 0, laenge = 0;
    bool falten = false;
    std::unordered_map<int32_t, uint32_t> kopf;
    std::vector<uint32_t> naechster;
    int32_t schluessel(const uint8_t* platz) const;
  };
  void baue();
  Index& index(uint32_t versatz, uint32_t laenge = 0, bool falten = false);
  void nimmHeraus(uint32_t p);
  void fuegeEin(uint32_t p);
  static void sortiertEinfuegen(std::vector<uint32_t>& v, uint32_t p);
  static void sortiertEntfernen(std::vector<uint32_t>& v, uint32_t p);
  void setzeFrei(uint32_t p, bool frei);

  std::vector<uint8_t> bytes_;
  uint32_t groesse_ = 0;
  bool gebaut_ = false;
  // The free slots as one bit per slot (bit p), so that taking and
  // returning one costs the same whatever their number; frei_ is their
  // ascending list, made again from the bits when asked after a change.
  std::vector<uint64_t> freiBits_;
  std::vector<uint32_t> frei_;
  bool freiListeAktuell_ = false;
  std::vector<uint32_t> beschaedigt_;
  int32_t belegt_ = 0;
  std::map<uint64_t, Index> indexe_;
};

// What must not have changed for the cached bytes to be the file's.
using DateiKennung = plat::FileState;

class DateiCache {
 public:
  // Files above einzeln() bytes (32 MiB) are not kept; all entries together
  // stay below gesamt() bytes (96 MiB; the least recently used go first).
  // Tests lower both.
  static size_t& einzeln();
  static size_t& gesamt();
  static size_t anzahl();
  // How many times a file's bytes were taken in anew (tests).
  static uint64_t& eingelesen();

  // Now, on the clock of the file times, in nanoseconds since 1970: taken
  // before the bytes are read or written, it is the moment of neu and
  // bestaetige.
  static int64_t jetzt() { return plat::FileState::now(); }
  // One step of the file system's clock for a file with this state
  // (plat::FileState::step).
  static int64_t schritt(const DateiKennung& k) { return k.step(); }
  // Tests: a file system whose times advance in steps of this many
  // nanoseconds (the times are cut to them); 0 for the times as they are.
  static int64_t& testRaster() { return plat::FileState::testRaster(); }

  // The entry of the file with this state, or null when there is none, it
  // is stale (then dropped) or it is racy (then kept for neu to compare).
  // sperreSeither: the caller has held the file's lock since the entry's
  // state was confirmed, so that no holder of the lock can have changed it.
  static DateiInhalt* gueltig(const struct stat& st, bool sperreSeither = false);
  // The entry of the file with the bytes read at the moment genommen
  // (replacing any other of the same file); the same entry, with what was
  // derived from its bytes, when the file's state and bytes are unchanged;
  // null when the file is too large.
  static DateiInhalt* neu(const struct stat& st, std::vector<uint8_t> bytes, int64_t genommen);
  // After our own write, begun at the moment genommen, or after the file
  // was read at that moment and found to hold the bytes of e: the new state
  // of the file; the entry, or null when it was dropped.
  static DateiInhalt* bestaetige(DateiInhalt* e, const struct stat& st, int64_t genommen);
  // The racy entry of the file with this state, kept by gueltig for the
  // caller to compare with the file; null when there is none.
  static DateiInhalt* racy(const struct stat& st);
  static void verwirf(const struct stat& st);
  static void verwirf(DateiInhalt* e);
  // Everything (tests).
  static void leeren();
  // Open table files: entries are dropped for room only while no other
  // file than the one being read is open, so no entry in use goes away.
  static int& offeneDateien();

 private:
  struct Eintrag {
    DateiKennung kennung;
    DateiInhalt inhalt;
    uint64_t zuletzt = 0;
    // When the bytes were taken; racy while the file's times are not a
    // step older.
    int64_t genommen = 0;
    bool racy() const;
  };
  using Schluessel = std::pair<dev_t, ino_t>;
  static std::map<Schluessel, std::unique_ptr<Eintrag>>& eintraege();
  static uint64_t& uhr();
  static void begrenze(const Eintrag* behalten);
};

template <class F>
void DateiInhalt::jederMit(uint32_t versatz, int32_t wert, F&& f) {
  if (wert <= 0 || !groesse_ || versatz + 4 > groesse_) return;
  Index& ix = index(versatz);
  auto it = ix.kopf.find(wert);
  if (it == ix.kopf.end()) return;
  for (uint32_t p = it->second; p; p = ix.naechster[p]) f(p, platz(p));
}

template <class F>
void DateiInhalt::jederMitText(uint32_t versatz, uint32_t laenge, bool falten, const char* text,
                               F&& f) {
  if (!text || !text[0] || !groesse_ || laenge == 0 || versatz + laenge > groesse_) return;
  int32_t wert = textSchluessel(reinterpret_cast<const uint8_t*>(text), laenge, falten);
  Index& ix = index(versatz, laenge, falten);
  auto it = ix.kopf.find(wert);
  if (it == ix.kopf.end()) return;
  for (uint32_t p = it->second; p; p = ix.naechster[p]) f(p, platz(p));
}
