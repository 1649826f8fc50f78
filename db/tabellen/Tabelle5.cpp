/*
 * Stores the basic numbers of a film, its rating, length and year, in packed rows of 9 bytes.
 * Insert and update share the path through Form::kodiere and cpPuffer and differ in the base call
 * that follows. Selects pass Form on so that the common code can decode, compare and log rows of
 * this shape. The row holds no id of another table, so Form lists no owner fields.
 */
#include "db/tabellen/Tabelle5.h"

namespace {

using namespace abfrage;

struct Form {
  using Satz = Datensatz5;
  static constexpr uint32_t GROESSE = 9;
  static constexpr bool MIT_POS = false;

  // Packed without gaps: FSK at 4, Laenge at 5 and 6, Jahr at 7 and 8. The 16-bit fields start at
  // odd offsets, so go through feld rather than casting p to a wider type.
  static void kodiere(const Satz& s, uint8_t* p) {
    p[4] = s.FSK;
    feld::setze16(p + 5, s.Laenge);
    feld::setze16(p + 7, s.Jahr);
  }

  static void dekodiere(const uint8_t* p, Satz& s) {
    s.FSK = p[4];
    s.Laenge = feld::hole16(p + 5);
    s.Jahr = feld::hole16(p + 7);
  }

  // Numbers first: the matcher runs only on rows that can still match.
  static bool passt(const Satz& b, const Satz& s) {
    // Every data field can narrow a query here. selectAll passes an example of zeros, so it lists
    // all films only as long as a zero in b counts as no restriction.
    return passtId(b.id, s.id) && passtZahl<uint8_t>(b.FSK, s.FSK) &&
           passtZahl<uint16_t>(b.Laenge, s.Laenge) && passtZahl<uint16_t>(b.Jahr, s.Jahr);
  }

  static void spurId(const void* k) {
    schreibeLog(LOG_SPEICHER, "[malloc] pNew = [%s] {Tabelle5::select}", zeigerText(k).c_str());
  }
  static void spurBeispiel(const void* k, const Satz& s) {
    (void)s;
    schreibeLog(LOG_SPEICHER, "[malloc] pNew = [%s] {Tabelle5::select}", zeigerText(k).c_str());
  }
  // The table name comes in as a parameter because these static functions have no table object to
  // read strName from.
  static void spurTreffer(const Satz& s, const char* name) {
    schreibeLog(LOG_TABELLE, "<- selected <%ld, %d, %d, %d> from %s", static_cast<long>(s.id),
                static_cast<int>(s.FSK), static_cast<int>(s.Laenge), static_cast<int>(s.Jahr),
                name);
  }
};

}  // namespace

Tabelle5::Tabelle5() = default;

void Tabelle5::dekodiere(const uint8_t* platz, Datensatz5& s) { Form::dekodiere(platz, s); }
Tabelle5::~Tabelle5() = default;

uint32_t Tabelle5::recordSize() const { return Form::GROESSE; }

void Tabelle5::init() { initPlaetze(); }

bool Tabelle5::del(int32_t id, bool bReinit) { return loesche(cpPuffer, id, bReinit); }

ListenElement* Tabelle5::select(int32_t id) { return holeId<Form>(cpPuffer, id); }

ListenElement* Tabelle5::selectAll() {
  schreibeLog(LOG_TABELLE, "-> selectAll from %s", strName.c_str());
  return select(Datensatz5());
}

int32_t Tabelle5::insert(Datensatz5 s) {
  kodiereIn<Form>(cpPuffer, s);
  int32_t neu = einfuegen(cpPuffer);
  // No log line is written for a result of 0 or less, and the caller must test for it.
  if (neu > 0)
    schreibeLog(LOG_TABELLE, "inserted FSK [%d], Laenge [%d], Jahr [%d], into %s",
                static_cast<int>(s.FSK), static_cast<int>(s.Laenge), static_cast<int>(s.Jahr),
                strName.c_str());
  return neu;
}

bool Tabelle5::update(Datensatz5 s) {
  // A film without a valid id is added instead of changed, and the insert result is reduced to a
  // bool: 12 gives true, 0 gives false. The insert writes its own log line, so the one below is
  // for real changes only.
  if (s.id < 1) return insert(s) > 0;
  kodiereIn<Form>(cpPuffer, s);
  // On failure cpPuffer still holds the new values although no change was reported.
  if (!aendern(cpPuffer, s.id)) return false;
  schreibeLog(LOG_TABELLE, "updated <%ld, FSK [%d], Laenge [%d], Jahr [%d]> from %s",
              static_cast<long>(s.id), static_cast<int>(s.FSK), static_cast<int>(s.Laenge),
              static_cast<int>(s.Jahr), strName.c_str());
  return true;
}

ListenElement* Tabelle5::select(Datensatz5 obj) {
  schreibeLog(LOG_TABELLE, "-> select <%ld, %d, %d, %d> from %s", static_cast<long>(obj.id),
              static_cast<int>(obj.FSK), static_cast<int>(obj.Laenge), static_cast<int>(obj.Jahr),
              strName.c_str());
  return holeBeispiel<Form>(obj);
}
