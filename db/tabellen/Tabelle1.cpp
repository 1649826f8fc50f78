/*
 * Stores one text per 132-byte slot by giving the shared table engine a Form with the slot layout,
 * the match test and the trace lines. Writes encode the record into cpPuffer and hand that buffer
 * on; queries run the engine's templates, which call back into Form to decode and match rows.
 * Writes and the select by id share cpPuffer, so its bytes last only until the next such call.
 */
#include "db/tabellen/Tabelle1.h"

namespace {

using namespace abfrage;

struct Form {
  using Satz = Datensatz1;
  static constexpr uint32_t GROESSE = 132;
  static constexpr bool MIT_POS = false;

  static void kodiere(const Satz& s, uint8_t* p) { feld::setzeText(p + 4, s.cpText, 128); }

  // Leaves s.id alone, as the engine sets it from the slot's position. A query's record arrives
  // with cpText uninitialised, so it must be filled here.
  static void dekodiere(const uint8_t* p, Satz& s) { feld::holeText(p + 4, s.cpText, 128); }

  // Numbers first: the matcher runs only on rows that can still match.
  static bool passt(const Satz& b, const Satz& s) {
    return passtId(b.id, s.id) && passtText(s.cpText, b.cpText);
  }

  // Gets only the pointer: holeId calls this before decoding, when the record has no text to print
  // yet.
  static void spurId(const void* k) {
    schreibeLog(LOG_SPEICHER, "[malloc] pNew = [%s] {Tabelle1::select(Id)}", zeigerText(k).c_str());
  }
  static void spurBeispiel(const void* k, const Satz& s) {
    schreibeLog(LOG_SPEICHER, "[malloc] pNew = [%s] {Tabelle1::select(obj) [hint:[%s]]}",
                zeigerText(k).c_str(), s.cpText);
  }
  static void spurTreffer(const Satz& s, const char* name) {
    schreibeLog(LOG_TABELLE, "<- selected <%ld, [%s]> from %s", static_cast<long>(s.id), s.cpText,
                name);
  }
};

}  // namespace

Tabelle1::Tabelle1() = default;
Tabelle1::~Tabelle1() = default;

uint32_t Tabelle1::recordSize() const { return Form::GROESSE; }

void Tabelle1::init() { initPlaetze(); }

bool Tabelle1::del(int32_t id, bool bReinit) { return loesche(cpPuffer, id, bReinit); }

ListenElement* Tabelle1::select(int32_t id) { return holeId<Form>(cpPuffer, id); }

ListenElement* Tabelle1::selectAll() {
  schreibeLog(LOG_TABELLE, "-> selectAll from %s", strName.c_str());
  return select(Datensatz1());
}

int32_t Tabelle1::insert(Datensatz1 s) {
  kodiereIn<Form>(cpPuffer, s);
  int32_t neu = einfuegen(cpPuffer);
  if (neu > 0) schreibeLog(LOG_TABELLE, "inserted cpText [%s] into %s", s.cpText, strName.c_str());
  return neu;
}

bool Tabelle1::update(Datensatz1 s) {
  // Without an id the record becomes a new row; its number is not passed back, only success.
  if (s.id < 1) return insert(s) > 0;
  kodiereIn<Form>(cpPuffer, s);
  if (!aendern(cpPuffer, s.id)) return false;
  schreibeLog(LOG_TABELLE, "updated <%ld, cpText [%s]> from %s", static_cast<long>(s.id), s.cpText,
              strName.c_str());
  return true;
}

ListenElement* Tabelle1::select(Datensatz1 obj) {
  schreibeLog(LOG_TABELLE, "-> select <%ld, [%s]> from %s", static_cast<long>(obj.id), obj.cpText,
              strName.c_str());
  return holeBeispiel<Form>(obj);
}
