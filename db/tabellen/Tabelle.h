// The table engine: one file of fixed-size slots per table, no header. The
// first four bytes of a slot are its id word: the slot number, with bit 31
// set while the slot is in use. Every operation takes the file's lock and
// gives it up again before it returns (the descriptor itself is kept, see
// TabellenDatei.h); between calls the table object keeps only its free-slot
// list, and the file cache (DateiCache.h) the bytes it may reuse once the
// file shows it unchanged. Used by one thread at a time (the
// UI thread, or the status dialog's worker while the UI thread waits), so
// there are no locks.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <new>
#include <string>
#include <vector>

#include "app/Listen.h"
#include "app/Log.h"
#include "db/tabellen/Datensatz.h"
#include "db/tabellen/Feld.h"
#include "db/tabellen/TabellenDatei.h"

// Node of every result list. The node owns its record: a query's record
// copy lives exactly as long as its node (they may share one block), so a
// caller keeps a copy of the record, never its pointer beyond delListe.
struct ListenElement {
  Datensatz* pObjekt = nullptr;
  ListenElement* pPrev = nullptr;
  ListenElement* pNext = nullptr;
  uint8_t nStatus = 0;     // 0 unchanged, 1 changed, 2 removed, 4 new
  uint8_t reserviert = 0;  // the table layer's: how pObjekt shares the node's memory
  uint16_t Pos = 0;
  int32_t lWert = 0;  // the caller's
};

// What the table engine takes from its user: the folder of the table files
// (ending in the path separator) and the comparison of a stored text with a
// query pattern (trailing blanks ignored, case as the user's setting says).
// Unset, the files are in the current folder and texts compare exactly.
struct TabellenUmgebung {
  std::string (*datenOrdner)() = nullptr;
  bool (*passtMuster)(const char* text, const char* muster) = nullptr;
};
void setTabellenUmgebung(const TabellenUmgebung& umgebung);

// Order of two result nodes by Pos: two pointers to array slots.
int vergleicheUrObjekt(const void* a, const void* b);

// Query by example: which fields of the example take part, and how they
// compare with a stored row.
namespace abfrage {
// The id and signed 32-bit numbers take part when above 0.
inline bool passtId(int32_t beispiel, int32_t wert) { return beispiel <= 0 || beispiel == wert; }
// 8-bit, 16-bit and unsigned 32-bit numbers take part when not 0.
template <class T>
inline bool passtZahl(T beispiel, T wert) {
  return beispiel == 0 || beispiel == wert;
}
// A text takes part when not empty: the example is the pattern, trailing
// blanks of the stored text ignored, case as the application's setting says.
// The comparison itself, for an example text that is not empty.
bool passtMuster(const char* gespeichert, const char* beispiel);
inline bool passtText(const char* gespeichert, const char* beispiel) {
  return !beispiel[0] || passtMuster(gespeichert, beispiel);
}
}  // namespace abfrage

class Tabelle {
 public:
  Tabelle() = default;
  virtual ~Tabelle();
  Tabelle(const Tabelle&) = delete;
  Tabelle& operator=(const Tabelle&) = delete;

  virtual int32_t count();
  virtual uint32_t recordSize() const;
  virtual ListenElement* selectAll();
  virtual bool del(int32_t id, bool bReinit);
  virtual void init();
  virtual ListenElement* select(int32_t id);

  bool create();
  bool open(TabellenDatei& datei);

  // del of many rows in one operation, ids ascending: the same bytes as one
  // del per id, each run of adjacent slots written at once (cut where a slot
  // crosses a page boundary, so that no write holds a partly written slot
  // in its middle). Free slots of the last init are left alone, ids past the
  // end ignored. -1 when the file cannot be opened, else how many of the ids
  // are free now; the caller re-initialises.
  int loescheMehrere(const std::vector<int32_t>& ids);

  // While alive, the selects of this table object are served by one open
  // of its file: one lock and one check of the file for the many
  // lookups of a join. Nothing may write to the file meanwhile. When the
  // file cannot be opened, each select tries on its own, as without it.
  class Sitzung {
   public:
    explicit Sitzung(Tabelle& t);
    ~Sitzung();
    Sitzung(const Sitzung&) = delete;
    Sitzung& operator=(const Sitzung&) = delete;

   private:
    Tabelle& t_;
    TabellenDatei datei_;
  };

  // f(platz, bytes) for every used slot whose signed 32-bit field at byte
  // versatz of the slot holds one of werte (each above 0): the rows of each
  // owner in turn, in the order of werte, each in slot order, from the owner
  // index of the cached file. One operation; false when the file cannot be
  // opened.
  template <class F>
  bool jedeZeileMit(uint32_t versatz, const std::vector<int32_t>& werte, F&& f);

  // f(platz, bytes) for every used slot whose text field of laenge bytes at
  // byte versatz may hold text (case folded when falten), in slot order,
  // from the text index of the cached file: a superset of the slots that
  // hold it, so the caller compares. One operation; false when the file
  // cannot be opened.
  template <class F>
  bool jedeZeileMitText(uint32_t versatz, uint32_t laenge, bool falten, const char* text, F&& f);

  // List operations; they use nothing of the table object.
  static ListenElement* firstElement(ListenElement* p);
  static ListenElement* lastElement(ListenElement* p);
  // Sorts the list by Pos; returns its first node.
  static ListenElement* sortNachPos(ListenElement* p);
  static void delListe(ListenElement* p);
  static ListenElement* newElement(Datensatz* pObjekt);
  static ListenElement* addElement(Datensatz* pObjekt, ListenElement* pVorher);

  // Set for a table found damaged at start until the user was told: its
  // writes are refused (strFehler "gesperrt"), so that nothing changes the
  // bytes before the user knows.
  bool bSchreibGesperrt = false;
  bool bInitialisiert = false;
  std::string strName;
  std::string strFehler;
  int32_t lAnzahl = 0;
  // Free slots found by the last init, less those taken since; ascending,
  // as init finds them in file order and insert takes the first.
  std::deque<uint32_t> arrFreieIds;

 protected:
  std::string datenOrdner() const;
  std::string pfad() const;
  // True (with strFehler and a trace line) while writes are refused.
  bool gesperrt();
  bool istFrei(int32_t id) const;

  // The algorithms every shape shares; puffer is the shape's cpPuffer with
  // the record encoded from byte 4 on.
  void initPlaetze();
  int32_t einfuegen(uint8_t* puffer);
  bool aendern(uint8_t* puffer, int32_t id);
  bool loesche(uint8_t* puffer, int32_t id, bool bReinit);

  // F is a shape's form: Satz, GROESSE, MIT_POS, kodiere, dekodiere, passt
  // and the trace lines of the two selects.
  template <class F>
  static void kodiereIn(uint8_t* puffer, const typename F::Satz& s);
  template <class F>
  ListenElement* holeId(uint8_t* puffer, int32_t id);
  template <class F>
  ListenElement* holeBeispiel(const typename F::Satz& beispiel);

  static bool spurAn(int32_t level) { return (level & logMaske) == level; }

  TabellenDatei* sitzung_ = nullptr;  // the file of a Sitzung, while one is open
  // The file of one query: the Sitzung's while one is open, else eigene
  // opened; null when it cannot be opened.
  TabellenDatei* dateiDerAbfrage(TabellenDatei& eigene) {
    if (sitzung_) return sitzung_;
    return open(eigene) ? &eigene : nullptr;
  }

  // A query's node and its record copy share one block: half the
  // allocations of a large result. delListe knows such nodes by their
  // reserved byte; a record that a caller put in their place is released
  // as any other.
  static constexpr size_t SATZ_VERSATZ =
      (sizeof(ListenElement) + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
  template <class S>
  static ListenElement* neuerKnoten();
  static Datensatz* eigenerSatz(ListenElement* e);
  // Releases one node with its record, however it was made.
  static void gibKnotenFrei(ListenElement* e);

  // The nodes of a query's result, each with its record, come from blocks
  // of many: a block goes when the last of its nodes goes, wherever the
  // caller moved them. Each node finds its block through the word before it.
  // A block counts all its places as alive from the start; the places the
  // query did not use are given up when it ends. A query's blocks grow from
  // 8 nodes to GROSSER_BLOCK bytes; freed blocks of that size are kept for
  // the next queries of the thread (up to BEHALTENE_BLOCKE of them): handed
  // back, a large result's memory would go back to the system, and the next
  // large query would fault every page of it in again.
  struct KnotenBlock {
    size_t lebendig = 0;
    KnotenBlock* naechster = nullptr;  // among the kept blocks
    bool gross = false;                // of GROSSER_BLOCK bytes
  };
  static constexpr size_t GROSSER_BLOCK = 16384;
  static constexpr size_t BEHALTENE_BLOCKE = 4096;  // 64 MiB
  struct BlockLager;
  static BlockLager& blockLager() noexcept;
  // A block of GROSSER_BLOCK bytes, kept or new; null without memory.
  static void* nimmGrossenBlock() noexcept;
  // Releases a block none of whose nodes is alive.
  static void gibBlockFrei(KnotenBlock* b) noexcept;
  static constexpr size_t WORT = alignof(ListenElement);
  static constexpr size_t BLOCK_KOPF = (sizeof(KnotenBlock) + WORT - 1) & ~(WORT - 1);
  static constexpr size_t RUECKVERWEIS = (sizeof(KnotenBlock*) + WORT - 1) & ~(WORT - 1);
  template <class S>
  class KnotenVorrat {
   public:
    KnotenVorrat() = default;
    ~KnotenVorrat();
    KnotenVorrat(const KnotenVorrat&) = delete;
    KnotenVorrat& operator=(const KnotenVorrat&) = delete;
    // A node whose record is left to the decoder (Datensatz::Undekodiert),
    // not in a list; null without memory.
    ListenElement* neu() noexcept;

   private:
    static_assert(alignof(S) <= WORT && SATZ_VERSATZ % WORT == 0);
    static constexpr size_t PLATZ =
        (RUECKVERWEIS + SATZ_VERSATZ + sizeof(S) + WORT - 1) & ~(WORT - 1);
    static constexpr size_t IM_GROSSEN = (GROSSER_BLOCK - BLOCK_KOPF) / PLATZ;
    static_assert(IM_GROSSEN >= 16);
    KnotenBlock* block_ = nullptr;
    char* naechster_ = nullptr;
    size_t uebrig_ = 0;
    size_t anzahl_ = 8;  // of the next block; doubles up to IM_GROSSEN
    // Gives up the places of the current block that were not handed out
    // (the block goes when none of its nodes is alive).
    void schliesseBlock() noexcept;
  };
  // Writes the node's memory line, as newElement does.
  static void spurKnoten(ListenElement* e);
};

template <class F>
void Tabelle::kodiereIn(uint8_t* puffer, const typename F::Satz& s) {
  std::memset(puffer + 4, 0, F::GROESSE - 4);
  F::kodiere(s, puffer);
}

template <class S>
ListenElement* Tabelle::neuerKnoten() {
  static_assert(alignof(S) <= alignof(std::max_align_t));
  void* block = ::operator new(SATZ_VERSATZ + sizeof(S), std::nothrow);
  if (!block) return nullptr;
  auto* e = new (block) ListenElement();
  e->pObjekt = new (static_cast<char*>(block) + SATZ_VERSATZ) S(Datensatz::Undekodiert{});
  e->reserviert = 1;
  return e;
}

template <class S>
Tabelle::KnotenVorrat<S>::~KnotenVorrat() {
  schliesseBlock();
}

template <class S>
void Tabelle::KnotenVorrat<S>::schliesseBlock() noexcept {
  if (!block_) return;
  block_->lebendig -= uebrig_;
  if (block_->lebendig == 0) gibBlockFrei(block_);
  block_ = nullptr;
  uebrig_ = 0;
}

template <class S>
inline ListenElement* Tabelle::KnotenVorrat<S>::neu() noexcept {
  if (uebrig_ == 0) {
    bool gross = anzahl_ >= IM_GROSSEN;
    size_t n = gross ? IM_GROSSEN : anzahl_;
    void* b = gross ? nimmGrossenBlock() : ::operator new(BLOCK_KOPF + n * PLATZ, std::nothrow);
    if (!b) return nullptr;
    block_ = new (b) KnotenBlock();
    block_->lebendig = n;
    block_->gross = gross;
    naechster_ = static_cast<char*>(b) + BLOCK_KOPF;
    uebrig_ = n;
    if (!gross) anzahl_ *= 2;
  }
  char* p = naechster_;
  naechster_ += PLATZ;
  *reinterpret_cast<KnotenBlock**>(p) = block_;
  // A block handed out whole is the business of its nodes alone.
  if (--uebrig_ == 0) block_ = nullptr;
  p += RUECKVERWEIS;
  S* satz = new (p + SATZ_VERSATZ) S(Datensatz::Undekodiert{});
  return new (p) ListenElement{satz, nullptr, nullptr, 0, 2, 0, 0};
}

template <class F>
ListenElement* Tabelle::holeId(uint8_t* puffer, int32_t id) {
  if (id < 1) return nullptr;
  TabellenDatei eigene;
  TabellenDatei* d = dateiDerAbfrage(eigene);
  if (!d) return nullptr;
  TabellenDatei& datei = *d;
  if (DateiInhalt* in = datei.inhalt(F::GROESSE)) {
    if (static_cast<uint64_t>(id) > in->plaetze()) return nullptr;
    std::memcpy(puffer, in->platz(static_cast<uint32_t>(id)), F::GROESSE);
  } else {
    uint64_t plaetze = datei.laenge() / F::GROESSE;
    if (static_cast<uint64_t>(id) > plaetze) return nullptr;
    if (datei.lese(static_cast<uint64_t>(id - 1) * F::GROESSE, puffer, F::GROESSE) < F::GROESSE)
      return nullptr;
  }
  if (!(feld::hole32(puffer) & feld::BELEGT)) return nullptr;
  ListenElement* e = neuerKnoten<typename F::Satz>();
  if (!e) return nullptr;
  auto* kopie = static_cast<typename F::Satz*>(e->pObjekt);
  if (spurAn(LOG_SPEICHER)) {
    F::spurId(kopie);
    spurKnoten(e);
  }
  F::dekodiere(puffer, *kopie);
  kopie->id = id;  // the slot's position, whatever its id word says
  return e;
}

template <class F>
ListenElement* Tabelle::holeBeispiel(const typename F::Satz& beispiel) {
  using S = typename F::Satz;
  TabellenDatei eigene;
  TabellenDatei* d = dateiDerAbfrage(eigene);
  if (!d) return nullptr;
  TabellenDatei& datei = *d;
  // The example as a slot: a field takes part exactly when its bytes are
  // not all zero (numbers above 0 or not 0, texts not empty), so an example
  // without id whose bytes are all zero matches every used slot.
  uint8_t kodiert[F::GROESSE];
  std::memset(kodiert, 0, sizeof kodiert);
  F::kodiere(beispiel, kodiert);
  bool alle = beispiel.id <= 0;
  for (uint32_t i = 4; alle && i < F::GROESSE; ++i) alle = kodiert[i] == 0;
  ListenElement* erstes = nullptr;
  ListenElement* letztes = nullptr;
  // Each used slot is decoded straight into a new node's record; a node
  // whose record does not match takes the next slot.
  ListenElement* vorrat = nullptr;
  KnotenVorrat<S> knoten;
  const char* name = strName.c_str();
  // Asked once: nothing in a query changes the trace levels.
  const bool spurSpeicher = spurAn(LOG_SPEICHER);
  const bool spurTabelle = spurAn(LOG_TABELLE);
  auto nimm = [&](ListenElement* e, S& s) {
    if (spurSpeicher) {
      F::spurBeispiel(&s, s);
      spurKnoten(e);
    }
    liste::haengeAn(erstes, letztes, e);
    if constexpr (F::MIT_POS) e->Pos = s.Pos;
    if (spurTabelle) F::spurTreffer(s, name);
  };
  // A file error ends the command; the list built so far must not leak.
  try {
    if (alle) {
      // Every used slot, in slot order.
      DateiInhalt* in = datei.inhalt(F::GROESSE);
      if (in && !spurSpeicher && !spurTabelle) {
        // The common case, kept free of calls: the list's ends stay in
        // registers (nothing in the loop throws).
        const uint8_t* p = in->daten();
        const uint32_t n = in->plaetze();
        ListenElement* kopf = nullptr;
        ListenElement* ende = nullptr;
        for (uint32_t platz = 1; platz <= n; ++platz, p += F::GROESSE) {
          if (!(feld::hole32(p) & feld::BELEGT)) continue;
          ListenElement* e = knoten.neu();
          if (!e) continue;  // no memory: the row is left out
          auto& s = *static_cast<S*>(e->pObjekt);
          F::dekodiere(p, s);
          s.id = static_cast<int32_t>(platz);
          if constexpr (F::MIT_POS) e->Pos = s.Pos;
          e->pPrev = ende;
          if (ende)
            ende->pNext = e;
          else
            kopf = e;
          ende = e;
        }
        return kopf;
      }
      datei.durchlaufe(F::GROESSE, [&](uint32_t platz, const uint8_t* p) {
        if (!(feld::hole32(p) & feld::BELEGT)) return;
        ListenElement* e = knoten.neu();
        if (!e) return;  // no memory: the row is left out
        auto& s = *static_cast<S*>(e->pObjekt);
        F::dekodiere(p, s);
        s.id = static_cast<int32_t>(platz);
        nimm(e, s);
      });
      return erstes;
    }
    auto zeile = [&](uint32_t platz, const uint8_t* p) {
      if (!(feld::hole32(p) & feld::BELEGT)) return;
      if (!vorrat) vorrat = knoten.neu();
      if (!vorrat) return;  // no memory: the row is left out
      auto& s = *static_cast<S*>(vorrat->pObjekt);
      F::dekodiere(p, s);
      s.id = static_cast<int32_t>(platz);
      if (!F::passt(beispiel, s)) return;
      ListenElement* e = vorrat;
      vorrat = nullptr;
      nimm(e, s);
    };
    // Only the slots that can match, in slot order: the one an id names, or
    // those of the first owner field that takes part; else all of them.
    int32_t schluessel = 0;
    uint32_t versatz = 0;
    if constexpr (requires { F::SCHLUESSEL; }) {
      if (beispiel.id <= 0) {
        for (uint32_t v : F::SCHLUESSEL) {
          int32_t w = feld::holeI32(kodiert + v);
          if (w > 0) {
            schluessel = w;
            versatz = v;
            break;
          }
        }
      }
    }
    DateiInhalt* in = beispiel.id > 0 || schluessel > 0 ? datei.inhalt(F::GROESSE) : nullptr;
    if (in && beispiel.id > 0) {
      if (static_cast<uint64_t>(beispiel.id) <= in->plaetze())
        zeile(static_cast<uint32_t>(beispiel.id), in->platz(static_cast<uint32_t>(beispiel.id)));
    } else if (in) {
      in->jederMit(versatz, schluessel, zeile);
    } else {
      datei.durchlaufe(F::GROESSE, zeile);
    }
  } catch (...) {
    if (vorrat) gibKnotenFrei(vorrat);
    delListe(erstes);
    throw;
  }
  if (vorrat) gibKnotenFrei(vorrat);
  return erstes;
}

template <class F>
bool Tabelle::jedeZeileMit(uint32_t versatz, const std::vector<int32_t>& werte, F&& f) {
  TabellenDatei datei;
  if (!open(datei)) return false;
  for (int32_t wert : werte) datei.durchlaufeMit(recordSize(), versatz, wert, f);
  return true;
}

template <class F>
bool Tabelle::jedeZeileMitText(uint32_t versatz, uint32_t laenge, bool falten, const char* text,
                               F&& f) {
  TabellenDatei eigene;
  TabellenDatei* d = dateiDerAbfrage(eigene);
  if (!d) return false;
  const uint32_t groesse = recordSize();
  if (DateiInhalt* in = d->inhalt(groesse)) {
    in->jederMitText(versatz, laenge, falten, text, f);
    return true;
  }
  const int32_t wert =
      DateiInhalt::textSchluessel(reinterpret_cast<const uint8_t*>(text), laenge, falten);
  if (wert <= 0 || versatz + laenge > groesse) return true;
  d->durchlaufe(groesse, [&](uint32_t platz, const uint8_t* p) {
    if ((feld::hole32(p) & feld::BELEGT) &&
        DateiInhalt::textSchluessel(p + versatz, laenge, falten) == wert)
      f(platz, p);
  });
  return true;
}
