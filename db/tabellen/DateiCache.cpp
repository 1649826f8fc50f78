/*
 * Keeps the bytes of table files in memory and derives slot data from them on demand. A reader
 * asks gueltig for the entry; on null it reads the file and hands the bytes to neu. After a write
 * of its own the caller patches the copy with schreibe and then has bestaetige record the new file
 * state. The free slots, the used count, the damaged slots and the key indexes are built on first
 * request and afterwards adjusted slot by slot. Pointers to an entry's content die with the entry,
 * which gueltig, neu, bestaetige, verwirf and begrenze can all drop.
 */
#include "db/tabellen/DateiCache.h"

#include <algorithm>
#include <cstring>
#include <ctime>

#include "platform/Charset.h"

// --- derived data of one slot size ----------------------------------------------

void DateiInhalt::fuerGroesse(uint32_t groesse) {
  // Derived data exist for one slot size at a time, so alternating between two sizes rebuilds
  // everything at each switch.
  if (groesse == groesse_) return;
  groesse_ = groesse;
  gebaut_ = false;
  freiBits_.clear();
  frei_.clear();
  freiListeAktuell_ = false;
  beschaedigt_.clear();
  belegt_ = 0;
  indexe_.clear();
}

// One pass over all whole slots; a cut slot at the end is not counted by plaetze() and stays out.
// A size of 0 builds nothing and leaves gebaut_ false.
void DateiInhalt::baue() {
  if (gebaut_ || !groesse_) return;
  gebaut_ = true;
  frei_.clear();
  beschaedigt_.clear();
  belegt_ = 0;
  uint32_t n = plaetze();
  // Slots count from 1 and slot k uses bit k, so the last slot needs word n / 64. With n = 64 that
  // is bit 0 of word 1, hence two words.
  freiBits_.assign(static_cast<size_t>(n) / 64 + 1, 0);
  const uint8_t* p = bytes_.data();
  for (uint32_t k = 1; k <= n; ++k, p += groesse_) {
    uint32_t wort = feld::hole32(p);
    // A damaged slot is still counted as used or free by its in-use bit; the list only reports it.
    if ((wort & ~feld::BELEGT) != k) beschaedigt_.push_back(k);
    if (wort & feld::BELEGT) {
      ++belegt_;
    } else {
      frei_.push_back(k);
      freiBits_[k / 64] |= uint64_t{1} << (k % 64);
    }
  }
  freiListeAktuell_ = true;
}

const std::vector<uint32_t>& DateiInhalt::frei() {
  baue();
  // Taking or returning a slot touches only the bits; the list is made again here. Clearing the
  // lowest set bit each round yields ascending order, on which the binary search in
  // Tabelle::istFrei relies. Bit 3 of word 1 gives slot 67.
  if (!freiListeAktuell_) {
    frei_.clear();
    for (size_t w = 0; w < freiBits_.size(); ++w)
      for (uint64_t bits = freiBits_[w]; bits; bits &= bits - 1)
        frei_.push_back(static_cast<uint32_t>(w * 64 + static_cast<size_t>(__builtin_ctzll(bits))));
    freiListeAktuell_ = true;
  }
  return frei_;
}

void DateiInhalt::setzeFrei(uint32_t k, bool frei) {
  size_t w = k / 64;
  if (w >= freiBits_.size()) freiBits_.resize(w + 1, 0);
  uint64_t bit = uint64_t{1} << (k % 64);
  if (frei)
    freiBits_[w] |= bit;
  else
    freiBits_[w] &= ~bit;
  freiListeAktuell_ = false;
}

// Stops at the first zero or at laenge, so a text filling its field without a terminator gets the
// same key as the terminated search text. The remainder lies in 0 to 2147483646; adding 1 keeps
// the key positive and leaves 0 for the empty text.
int32_t DateiInhalt::textSchluessel(const uint8_t* text, size_t laenge, bool falten) {
  // FNV-1a over the bytes up to the first zero
  uint32_t h = 2166136261u;
  size_t n = 0;
  for (; n < laenge && text[n]; ++n) {
    unsigned char c = text[n];
    h = (h ^ (falten ? plat::foldCase(c) : c)) * 16777619u;
  }
  if (n == 0) return 0;
  return static_cast<int32_t>(h % 0x7FFFFFFFu) + 1;
}

int32_t DateiInhalt::Index::schluessel(const uint8_t* p) const {
  if (laenge == 0) return feld::holeI32(p + versatz);
  return textSchluessel(p + versatz, laenge, falten);
}

DateiInhalt::Index& DateiInhalt::index(uint32_t versatz, uint32_t laenge, bool falten) {
  // Packs the three properties into one map key: offset in the low 32 bits, length from bit 32,
  // folding in bit 63. Lengths must stay below 2^31 to leave that bit alone.
  uint64_t art = versatz | (static_cast<uint64_t>(laenge) << 32) | (falten ? uint64_t{1} << 63 : 0);
  auto it = indexe_.find(art);
  if (it != indexe_.end()) return it->second;
  Index& ix = indexe_[art];
  ix.versatz = versatz;
  ix.laenge = laenge;
  ix.falten = falten;
  uint32_t n = plaetze();
  ix.naechster.assign(static_cast<size_t>(n) + 1, 0);
  // Backwards, so that each key's list ends up in ascending slot order.
  for (uint32_t k = n; k >= 1; --k) {
    const uint8_t* p = platz(k);
    if (!(feld::hole32(p) & feld::BELEGT)) continue;
    int32_t wert = ix.schluessel(p);
    // Keys of 0 or below are not indexed; jederMit refuses to search for them too.
    if (wert <= 0) continue;
    auto [kopf, neu] = ix.kopf.try_emplace(wert, k);
    // With slots 2, 5 and 9 sharing a key, 9 becomes the head first, then 5 points to 9, then 2 to
    // 5.
    if (!neu) {
      ix.naechster[k] = kopf->second;
      kopf->second = k;
    }
  }
  return ix;
}

void DateiInhalt::sortiertEinfuegen(std::vector<uint32_t>& v, uint32_t p) {
  auto it = std::lower_bound(v.begin(), v.end(), p);
  if (it == v.end() || *it != p) v.insert(it, p);
}

void DateiInhalt::sortiertEntfernen(std::vector<uint32_t>& v, uint32_t p) {
  auto it = std::lower_bound(v.begin(), v.end(), p);
  if (it != v.end() && *it == p) v.erase(it);
}

// Must run while the slot's old bytes are still in place, because the key to unlink is computed
// from them. fuegeEin is the counterpart for the new bytes.
void DateiInhalt::nimmHeraus(uint32_t k) {
  const uint8_t* p = platz(k);
  uint32_t wort = feld::hole32(p);
  bool benutzt = (wort & feld::BELEGT) != 0;
  if (gebaut_) {
    if (benutzt)
      --belegt_;
    else
      setzeFrei(k, false);
    if ((wort & ~feld::BELEGT) != k) sortiertEntfernen(beschaedigt_, k);
  }
  // Free slots are in no index.
  if (!benutzt) return;
  for (auto& [art, ix] : indexe_) {
    int32_t wert = ix.schluessel(p);
    if (wert <= 0) continue;
    auto it = ix.kopf.find(wert);
    if (it == ix.kopf.end()) continue;
    if (it->second == k) {
      if (ix.naechster[k])
        it->second = ix.naechster[k];
      else
        ix.kopf.erase(it);
    } else {
      // Singly linked, so the predecessor is found by walking from the head; the cost grows with
      // the number of slots sharing the key.
      uint32_t q = it->second;
      while (ix.naechster[q] && ix.naechster[q] != k) q = ix.naechster[q];
      if (ix.naechster[q] == k) ix.naechster[q] = ix.naechster[k];
    }
    ix.naechster[k] = 0;
  }
}

void DateiInhalt::fuegeEin(uint32_t k) {
  const uint8_t* p = platz(k);
  uint32_t wort = feld::hole32(p);
  bool benutzt = (wort & feld::BELEGT) != 0;
  if (gebaut_) {
    if (benutzt)
      ++belegt_;
    else
      setzeFrei(k, true);
    if ((wort & ~feld::BELEGT) != k) sortiertEinfuegen(beschaedigt_, k);
  }
  if (!benutzt) return;
  for (auto& [art, ix] : indexe_) {
    int32_t wert = ix.schluessel(p);
    if (wert <= 0) continue;
    auto [it, neu] = ix.kopf.try_emplace(wert, k);
    // naechster must already reach slot k; schreibe enlarges it before calling.
    ix.naechster[k] = 0;
    if (neu) continue;
    if (k < it->second) {
      ix.naechster[k] = it->second;
      it->second = k;
      continue;
    }
    // Stops at the last slot below k. Inserting 5 into 2, 9 stops at 2, then links 5 to 9 and 2 to
    // 5.
    uint32_t q = it->second;
    while (ix.naechster[q] && ix.naechster[q] < k) q = ix.naechster[q];
    ix.naechster[k] = ix.naechster[q];
    ix.naechster[q] = k;
  }
}

void DateiInhalt::schreibe(uint64_t pos, const uint8_t* quelle, size_t n) {
  if (n == 0) return;
  uint64_t ende = pos + n;
  // Only a write of whole slots on slot boundaries can be followed slot by slot.
  bool ganzePlaetze = groesse_ && pos % groesse_ == 0 && n % groesse_ == 0;
  bool abgeleitet = gebaut_ || !indexe_.empty();
  if (!ganzePlaetze && abgeleitet) {
    // Not a slot write: build again when asked.
    gebaut_ = false;
    indexe_.clear();
    abgeleitet = false;
  }
  uint32_t alt = plaetze();
  uint32_t erster = 0, letzter = 0;
  if (abgeleitet) {
    // With slots of 100 bytes, 200 bytes written at 200 cover slots 3 to 4.
    erster = static_cast<uint32_t>(pos / groesse_) + 1;
    letzter = static_cast<uint32_t>(ende / groesse_);
    for (uint32_t k = erster; k <= letzter && k <= alt; ++k) nimmHeraus(k);
  }
  // Past the end the file reads as zeros up to the written bytes.
  if (ende > bytes_.size()) bytes_.resize(static_cast<size_t>(ende), 0);
  std::memcpy(bytes_.data() + pos, quelle, n);
  if (!abgeleitet) return;
  uint32_t neu = plaetze();
  for (auto& [art, ix] : indexe_) ix.naechster.resize(static_cast<size_t>(neu) + 1, 0);
  for (uint32_t k = erster; k <= letzter && k <= alt; ++k) fuegeEin(k);
  // A write past the end also creates the slots in between. With 3 old slots and a write to slot
  // 6, slots 4 and 5 are entered as zeros: free, and damaged because their id word is 0.
  for (uint32_t k = alt + 1; k <= neu; ++k) fuegeEin(k);
}

size_t DateiInhalt::speicher() const {
  // An estimate by reserved capacity, with a flat 32 bytes for each key of an index.
  size_t s = bytes_.capacity() + 4 * (frei_.capacity() + beschaedigt_.capacity()) +
             8 * freiBits_.capacity();
  for (const auto& [art, ix] : indexe_) s += 4 * ix.naechster.capacity() + 32 * ix.kopf.size();
  return s;
}

// --- the entries --------------------------------------------------------------------

bool DateiCache::Eintrag::racy() const { return kennung.racy(genommen); }

// Entries sit behind unique_ptr, so the address of a content stays fixed while other entries come
// and go.
std::map<DateiCache::Schluessel, std::unique_ptr<DateiCache::Eintrag>>& DateiCache::eintraege() {
  static std::map<Schluessel, std::unique_ptr<Eintrag>> e;
  return e;
}

size_t& DateiCache::einzeln() {
  static size_t grenze = 32u << 20;
  return grenze;
}

size_t& DateiCache::gesamt() {
  static size_t grenze = 96u << 20;
  return grenze;
}

size_t DateiCache::anzahl() { return eintraege().size(); }

uint64_t& DateiCache::eingelesen() {
  static uint64_t n = 0;
  return n;
}

// A counter, not a time: each use of an entry takes the next number, and begrenze drops the
// smallest.
uint64_t& DateiCache::uhr() {
  static uint64_t u = 0;
  return u;
}

DateiInhalt* DateiCache::gueltig(const struct stat& st, bool sperreSeither) {
  auto& m = eintraege();
  auto it = m.find({st.st_dev, st.st_ino});
  if (it == m.end()) return nullptr;
  if (!(it->second->kennung == DateiKennung::of(st))) {
    m.erase(it);
    return nullptr;
  }
  // sperreSeither waives only this test; the comparison of the file state above applies in either
  // case.
  if (!sperreSeither && it->second->racy()) return nullptr;
  it->second->zuletzt = ++uhr();
  return &it->second->inhalt;
}

DateiInhalt* DateiCache::neu(const struct stat& st, std::vector<uint8_t> bytes, int64_t genommen) {
  auto& m = eintraege();
  Schluessel s{st.st_dev, st.st_ino};
  auto alt = m.find(s);
  // The cheap tests of size and state come before the comparison of all bytes.
  if (alt != m.end() && bytes.size() <= einzeln() &&
      alt->second->kennung == DateiKennung::of(st) && alt->second->inhalt.bytes_ == bytes) {
    // A racy entry read again and found the same: what was derived from it
    // stays.
    alt->second->genommen = genommen;
    alt->second->zuletzt = ++uhr();
    return &alt->second->inhalt;
  }
  // Dropped before the size test, so a file that has grown too large leaves no old entry behind.
  if (alt != m.end()) m.erase(alt);
  if (bytes.size() > einzeln()) return nullptr;
  auto e = std::make_unique<Eintrag>();
  e->kennung = DateiKennung::of(st);
  e->genommen = genommen;
  ++eingelesen();
  e->inhalt.bytes_ = std::move(bytes);
  e->zuletzt = ++uhr();
  Eintrag* roh = e.get();
  m.emplace(s, std::move(e));
  begrenze(roh);
  return &roh->inhalt;
}

DateiInhalt* DateiCache::bestaetige(DateiInhalt* inhalt, const struct stat& st, int64_t genommen) {
  auto& m = eintraege();
  auto it = m.find({st.st_dev, st.st_ino});
  // Until this test passes, inhalt is only compared as an address and not read.
  if (it == m.end() || &it->second->inhalt != inhalt) {
    verwirf(inhalt);
    return nullptr;
  }
  if (inhalt->laenge() > einzeln()) {
    m.erase(it);
    return nullptr;
  }
  it->second->kennung = DateiKennung::of(st);
  it->second->genommen = genommen;
  it->second->zuletzt = ++uhr();
  // Writes grow an entry slowly; the bound is checked now and then.
  static unsigned schreibvorgaenge = 0;
  if (++schreibvorgaenge % 64 == 0) {
    begrenze(it->second.get());
    if (m.find({st.st_dev, st.st_ino}) == m.end()) return nullptr;
  }
  return inhalt;
}

DateiInhalt* DateiCache::racy(const struct stat& st) {
  auto& m = eintraege();
  auto it = m.find({st.st_dev, st.st_ino});
  if (it == m.end() || !(it->second->kennung == DateiKennung::of(st)) || !it->second->racy())
    return nullptr;
  return &it->second->inhalt;
}

void DateiCache::verwirf(const struct stat& st) { eintraege().erase({st.st_dev, st.st_ino}); }

void DateiCache::verwirf(DateiInhalt* inhalt) {
  auto& m = eintraege();
  for (auto it = m.begin(); it != m.end(); ++it)
    if (&it->second->inhalt == inhalt) {
      m.erase(it);
      return;
    }
}

void DateiCache::leeren() { eintraege().clear(); }

int& DateiCache::offeneDateien() {
  static int n = 0;
  return n;
}

void DateiCache::begrenze(const Eintrag* behalten) {
  if (offeneDateien() > 1) return;
  auto& m = eintraege();
  // Drops one entry per round and sums again. With a limit of 96 MiB, entries of 30, 30, 30 and 20
  // make 110; dropping an oldest one of 30 leaves 80. The entry to keep stays even if it alone
  // exceeds the limit.
  for (;;) {
    size_t summe = 0;
    auto aeltester = m.end();
    for (auto it = m.begin(); it != m.end(); ++it) {
      summe += it->second->inhalt.speicher();
      if (it->second.get() != behalten &&
          (aeltester == m.end() || it->second->zuletzt < aeltester->second->zuletzt))
        aeltester = it;
    }
    if (summe <= gesamt() || aeltester == m.end()) return;
    m.erase(aeltester);
  }
}
