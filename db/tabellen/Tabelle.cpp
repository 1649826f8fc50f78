/*
 * Stores rows in files of equally large slots, where a row's id is its slot number counted from 1
 * and the top bit of the slot's first word marks it as used. Inserting takes the lowest known free
 * slot or appends, changing checks that the row still exists, and deleting writes back a zeroed
 * slot bearing only its number. The free list comes from init() and is not extended by a deletion,
 * so freed slots are reused only after the next init(). The second half manages the memory of
 * result lists, whose nodes may carry their record in place and may share large blocks that each
 * thread keeps for reuse.
 */
#include "db/tabellen/Tabelle.h"

#include <algorithm>
#include <cerrno>

#include "app/Listen.h"

namespace {
// Shared by all tables. Without a datenOrdner function the folder is empty, and without a
// passtMuster function patterns match by plain equality.
TabellenUmgebung umgebung;
}  // namespace

void setTabellenUmgebung(const TabellenUmgebung& u) { umgebung = u; }

Tabelle::~Tabelle() = default;

// Runs init() on each call, regardless of bInitialisiert, so a table whose init() uses initPlaetze
// counts from the file again.
int32_t Tabelle::count() {
  init();
  return lAnzahl;
}

// A table that inserts, changes or deletes single rows must return a size above 0, since those
// methods divide the file length by it.
uint32_t Tabelle::recordSize() const { return 0; }
ListenElement* Tabelle::selectAll() { return nullptr; }
bool Tabelle::del(int32_t, bool) { return false; }
void Tabelle::init() {}
ListenElement* Tabelle::select(int32_t) { return nullptr; }

std::string Tabelle::datenOrdner() const {
  return umgebung.datenOrdner ? umgebung.datenOrdner() : std::string();
}

// Nothing is put between folder and name, so the folder text must end with its separator.
std::string Tabelle::pfad() const { return datenOrdner() + strName + ".dat"; }

// The binary search needs arrFreieIds ascending; initPlaetze fills it in slot order and einfuegen
// removes only from the front.
bool Tabelle::istFrei(int32_t id) const {
  if (id < 1) return false;
  return std::binary_search(arrFreieIds.begin(), arrFreieIds.end(), static_cast<uint32_t>(id));
}

bool Tabelle::create() {
  strFehler.clear();
  std::string p = pfad();
  TabellenDatei datei;
  // Tried without creating first, so an existing file counts as success and keeps its content.
  if (datei.oeffnen(p, false) == 0) {
    datei.schliessen();
    schreibeLog(LOG_TABELLE, "%s%s%s existiert bereits.", datenOrdner().c_str(), strName.c_str(),
                ".dat");
    return true;
  }
  int fehler = datei.oeffnen(p, true);
  if (fehler == 0) {
    datei.schliessen();
    schreibeLog(LOG_TABELLE, "created %s", p.c_str());
    return true;
  }
  strFehler = std::to_string(fehler);
  schreibeLog(LOG_TABELLE, "Error [%s]", strFehler.c_str());
  return false;
}

bool Tabelle::open(TabellenDatei& datei) {
  int fehler = datei.oeffnen(pfad(), false);
  if (fehler == 0) return true;
  strFehler = std::to_string(fehler);
  schreibeLog(LOG_TABELLE, "Error [%s]", strFehler.c_str());
  return false;
}

// Only the outermost session of a table registers its file; a nested one finds sitzung_ set and
// opens nothing. When opening fails, sitzung_ stays null.
Tabelle::Sitzung::Sitzung(Tabelle& t) : t_(t) {
  // Opened without the error line: a select that fails says it itself.
  if (!t_.sitzung_ && datei_.oeffnen(t_.pfad(), false) == 0) t_.sitzung_ = &datei_;
}

Tabelle::Sitzung::~Sitzung() {
  // A nested session must not end the outer one, hence the comparison. The pointer is cleared
  // before the member datei_ is destroyed.
  if (t_.sitzung_ == &datei_) t_.sitzung_ = nullptr;
}

void Tabelle::initPlaetze() {
  schreibeLog(LOG_TABELLE, "init() \"%s\"", strName.c_str());
  // Cleared before opening, so a file that cannot be opened leaves a count of 0 and no free slots.
  arrFreieIds.clear();
  lAnzahl = 0;
  TabellenDatei datei;
  if (!open(datei)) return;
  if (DateiInhalt* in = datei.inhalt(recordSize())) {
    for (uint32_t platz : in->beschaedigt())
      schreibeLog(LOG_TABELLE, "slot <%lu> holds id word [%08x] in %s",
                  static_cast<unsigned long>(platz),
                  static_cast<unsigned>(feld::hole32(in->platz(platz))), strName.c_str());
    const std::vector<uint32_t>& frei = in->frei();
    arrFreieIds.assign(frei.begin(), frei.end());
    lAnzahl = in->belegt();
    return;
  }
  // Without cached content the slots are read one by one, with the same results and log lines.
  datei.durchlaufe(recordSize(), [&](uint32_t platz, const uint8_t* p) {
    uint32_t wort = feld::hole32(p);
    // The slot's position is its id; a damaged id word must not send a
    // later insert, update or delete to another slot.
    if ((wort & ~feld::BELEGT) != platz)
      schreibeLog(LOG_TABELLE, "slot <%lu> holds id word [%08x] in %s",
                  static_cast<unsigned long>(platz), static_cast<unsigned>(wort), strName.c_str());
    if (wort & feld::BELEGT)
      ++lAnzahl;
    else
      arrFreieIds.push_back(platz);
  });
}

bool Tabelle::gesperrt() {
  if (!bSchreibGesperrt) return false;
  strFehler = "gesperrt";
  schreibeLog(LOG_TABELLE, "%s is damaged: not written before the user was told",
              strName.c_str());
  return true;
}

// puffer holds recordSize() bytes, and its first four are overwritten with the id word. Returns
// the new id, or 0 on failure, which is never a slot number.
int32_t Tabelle::einfuegen(uint8_t* puffer) {
  if (gesperrt()) return 0;
  if (!bInitialisiert) {
    bInitialisiert = true;
    init();
  }
  TabellenDatei datei;
  if (!open(datei)) return 0;
  uint32_t groesse = recordSize();
  uint32_t id;
  // When appending, whole slots count: 1050 bytes with slots of 100 give id 11, written at offset
  // 1000 over the 50 bytes left there.
  if (!arrFreieIds.empty()) {
    id = arrFreieIds.front();
    arrFreieIds.pop_front();
  } else {
    // At the slot boundary, over a cut last slot: the start names such a
    // file and refuses writes to it until the user was told.
    id = static_cast<uint32_t>(datei.laenge() / groesse) + 1;
  }
  feld::setze32(puffer, id | feld::BELEGT);
  datei.schreibe(static_cast<uint64_t>(id - 1) * groesse, puffer, groesse);
  return static_cast<int32_t>(id);
}

bool Tabelle::aendern(uint8_t* puffer, int32_t id) {
  if (istFrei(id) || gesperrt()) return false;
  TabellenDatei datei;
  if (!open(datei)) return false;
  uint32_t groesse = recordSize();
  // Also catches an id of 0: minus 1 and converted to unsigned, it becomes a huge number beyond
  // the last slot.
  if (static_cast<uint64_t>(id - 1) >= datei.laenge() / groesse) return false;
  uint8_t wort[4];
  uint64_t pos = static_cast<uint64_t>(id - 1) * groesse;
  if (datei.lese(pos, wort, 4) < 4) return false;
  // A row deleted since it was read stays deleted: the caller learns that
  // its data were not stored.
  if (!(feld::hole32(wort) & feld::BELEGT)) return false;
  // The id word stays as it is in the file, even a damaged one; only deletion renews it.
  std::memcpy(puffer, wort, 4);
  datei.schreibe(pos, puffer, groesse);
  return true;
}

// puffer is working space of recordSize() bytes whose content is lost. A slot already known to be
// free counts as deleted.
bool Tabelle::loesche(uint8_t* puffer, int32_t id, bool bReinit) {
  if (id < 1 || gesperrt()) return false;
  if (istFrei(id)) {
    // Nothing to write, yet the caller asked for a fresh free list.
    if (bReinit) init();
    return true;
  }
  {
    // The inner block ends this file object before init() opens the file again.
    TabellenDatei datei;
    if (!open(datei)) return false;
    uint32_t groesse = recordSize();
    if (static_cast<uint64_t>(id - 1) >= datei.laenge() / groesse) return false;
    std::memset(puffer, 0, groesse);
    // The freed slot keeps its number; taken from its position, so that a
    // damaged id word is mended rather than kept.
    feld::setze32(puffer, static_cast<uint32_t>(id));
    datei.schreibe(static_cast<uint64_t>(id - 1) * groesse, puffer, groesse);
  }
  schreibeLog(LOG_TABELLE, "deleted <%ld> from %s", static_cast<long>(id), strName.c_str());
  if (bReinit) init();
  return true;
}

// Returns how many of the ids are free afterwards, those already free included and duplicates
// counted each time, or -1 when the table is locked or cannot be opened. The free list is not
// refreshed here.
int Tabelle::loescheMehrere(const std::vector<int32_t>& ids) {
  if (ids.empty()) return 0;
  if (gesperrt()) return -1;
  TabellenDatei datei;
  if (!open(datei)) return -1;
  const uint64_t groesse = recordSize();
  if (groesse == 0) return 0;
  const uint64_t plaetze = datei.laenge() / groesse;
  constexpr uint64_t SEITE = 4096;
  std::vector<uint8_t> puffer;
  int frei = 0;
  uint32_t erster = 0, letzter = 0;  // the run being collected
  // Neighbouring slots are gathered and written at once. Only ids in ascending order form runs;
  // others still work, with more writes.
  auto schreibeLauf = [&]() {
    if (!erster) return;
    uint64_t n = (static_cast<uint64_t>(letzter) - erster + 1) * groesse;
    puffer.assign(static_cast<size_t>(n), 0);
    // The freed slot keeps its number, taken from its position.
    for (uint32_t id = erster; id <= letzter; ++id)
      feld::setze32(puffer.data() + (id - erster) * groesse, id);
    datei.schreibe(static_cast<uint64_t>(erster - 1) * groesse, puffer.data(), puffer.size());
    for (uint32_t id = erster; id <= letzter; ++id)
      schreibeLog(LOG_TABELLE, "deleted <%ld> from %s", static_cast<long>(id), strName.c_str());
    erster = letzter = 0;
  };
  for (int32_t id : ids) {
    if (istFrei(id)) {
      ++frei;
      continue;
    }
    // Ids outside the file are passed over without being counted.
    if (id < 1 || static_cast<uint64_t>(id) > plaetze) continue;
    ++frei;
    auto platz = static_cast<uint32_t>(id);
    uint64_t anfang = static_cast<uint64_t>(platz - 1) * groesse;
    // A slot lying across a page boundary begins a new run. With slots of 100 bytes, slot 41
    // covers bytes 4000 to 4099 and crosses 4096, so slot 40 is written first and 42 may then join
    // 41.
    bool kreuztSeite = anfang / SEITE != (anfang + groesse - 1) / SEITE;
    if (erster && (platz != letzter + 1 || kreuztSeite)) schreibeLauf();
    if (!erster) erster = platz;
    letzter = platz;
  }
  // The last run has no successor to trigger its write.
  schreibeLauf();
  return frei;
}

bool abfrage::passtMuster(const char* gespeichert, const char* beispiel) {
  if (!umgebung.passtMuster) return std::strcmp(gespeichert, beispiel) == 0;
  return umgebung.passtMuster(gespeichert, beispiel);
}

ListenElement* Tabelle::firstElement(ListenElement* p) { return liste::erstes(p); }

ListenElement* Tabelle::lastElement(ListenElement* p) { return liste::letztes(p); }

// The arguments point at array cells holding node pointers, hence the double indirection.
int vergleicheUrObjekt(const void* a, const void* b) {
  const ListenElement* x = *static_cast<ListenElement* const*>(a);
  const ListenElement* y = *static_cast<ListenElement* const*>(b);
  return static_cast<int>(x->Pos) - static_cast<int>(y->Pos);
}

ListenElement* Tabelle::sortNachPos(ListenElement* p) {
  return liste::sortiere(p, vergleicheUrObjekt,
                         "[malloc] pArray = [%s] {CApplikation::sortUrObjektListe}",
                         "[free] pArray = [%s] {CApplikation::sortUrObjektListe}");
}

// A nonzero reserviert means that the record lies in the node's own memory, SATZ_VERSATZ bytes
// from its start.
Datensatz* Tabelle::eigenerSatz(ListenElement* e) {
  return e->reserviert ? reinterpret_cast<Datensatz*>(reinterpret_cast<char*>(e) + SATZ_VERSATZ)
                       : nullptr;
}

void Tabelle::spurKnoten(ListenElement* e) {
  schreibeLog(LOG_SPEICHER, "[malloc] p = [%s] {Tabelle::newElement}", zeigerText(e).c_str());
}

void Tabelle::gibKnotenFrei(ListenElement* p) {
  Datensatz* eigener = eigenerSatz(p);
  // pObjekt may have been set to another record; that one is deleted by itself, while the record
  // in place is only destroyed together with its node.
  if (p->pObjekt && p->pObjekt != eigener) delete p->pObjekt;
  if (!eigener) {
    delete p;
    return;
  }
  // Read now, because the node is destroyed before the value is needed.
  uint8_t art = p->reserviert;
  eigener->~Datensatz();
  p->~ListenElement();
  if (art == 1) {
    ::operator delete(p);
    return;
  }
  // A node from a block has the block's address stored RUECKVERWEIS bytes before it. The last
  // living node releases the block.
  KnotenBlock* block = *reinterpret_cast<KnotenBlock**>(reinterpret_cast<char*>(p) - RUECKVERWEIS);
  if (--block->lebendig == 0) gibBlockFrei(block);
}

// The kept large blocks of one thread. Plain data, so that it can still be
// asked after the thread's end released them (a list freed by a static
// object's destructor): from then on blocks go straight back.
struct Tabelle::BlockLager {
  KnotenBlock* erster;
  size_t anzahl;
  bool aufgeloest;
};

Tabelle::BlockLager& Tabelle::blockLager() noexcept {
  thread_local BlockLager lager{nullptr, 0, false};
  // Releases the kept blocks when the thread ends.
  struct Aufloesung {
    BlockLager& l;
    ~Aufloesung() {
      l.aufgeloest = true;
      while (KnotenBlock* b = l.erster) {
        l.erster = b->naechster;
        b->~KnotenBlock();
        ::operator delete(b);
      }
      l.anzahl = 0;
    }
  };
  thread_local Aufloesung aufloesung{lager};
  return lager;
}

// Returns raw memory in which the caller constructs a new block, or null when allocation fails.
// The header of a kept block is destroyed only here, since its naechster served as the link.
void* Tabelle::nimmGrossenBlock() noexcept {
  BlockLager& l = blockLager();
  if (KnotenBlock* b = l.erster) {
    l.erster = b->naechster;
    --l.anzahl;
    b->~KnotenBlock();
    return b;
  }
  return ::operator new(GROSSER_BLOCK, std::nothrow);
}

void Tabelle::gibBlockFrei(KnotenBlock* b) noexcept {
  if (b->gross) {
    // This is the store of the releasing thread, whichever thread allocated the block.
    BlockLager& l = blockLager();
    if (!l.aufgeloest && l.anzahl < BEHALTENE_BLOCKE) {
      b->naechster = l.erster;
      l.erster = b;
      ++l.anzahl;
      return;
    }
  }
  b->~KnotenBlock();
  ::operator delete(b);
}

void Tabelle::delListe(ListenElement* p) {
  p = firstElement(p);
  // Asked once per list, so that without tracing no pointer texts are made for the nodes.
  bool spur = spurAn(LOG_SPEICHER);
  while (p) {
    if (spur) {
      if (p->pObjekt)
        schreibeLog(LOG_SPEICHER, "[free] p->pObjekt = [%s] {Tabelle::delListe}",
                    zeigerText(p->pObjekt).c_str());
      schreibeLog(LOG_SPEICHER, "[free] p = [%s] {Tabelle::delListe}", zeigerText(p).c_str());
    }
    // Read before the node's memory is gone.
    ListenElement* naechstes = p->pNext;
    gibKnotenFrei(p);
    p = naechstes;
  }
}

// On success the node owns pObjekt, and gibKnotenFrei deletes it.
ListenElement* Tabelle::newElement(Datensatz* pObjekt) {
  auto* e = new (std::nothrow) ListenElement();
  if (!e) return nullptr;
  if (spurAn(LOG_SPEICHER)) spurKnoten(e);
  e->pObjekt = pObjekt;
  return e;
}

// pVorher must be the end of its list, as its pNext is overwritten. On null the list is unchanged
// and pObjekt still belongs to the caller.
ListenElement* Tabelle::addElement(Datensatz* pObjekt, ListenElement* pVorher) {
  if (!pObjekt) return nullptr;
  ListenElement* e = newElement(pObjekt);
  if (!e) return nullptr;
  e->pPrev = pVorher;
  if (pVorher) pVorher->pNext = e;
  return e;
}
