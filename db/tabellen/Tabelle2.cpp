/*
 * Links a DVD_Id to an Objekt1_Id at a position, in rows of 14 bytes that can be inserted,
 * changed, deleted and searched. Both writing methods encode the record into the one cpPuffer of
 * the table object before calling the base class, so the buffer holds the last record written, not
 * a lasting copy of a row. Searching goes through templates that learn the layout and the match
 * rule from Form.
 */
#include "db/tabellen/Tabelle2.h"

namespace {

using namespace abfrage;

struct Form {
  using Satz = Datensatz2;
  // 4 for the id word + 4 + 4 + 2 = 14, the size of cpPuffer in the header as well.
  static constexpr uint32_t GROESSE = 14;
  static constexpr bool MIT_POS = true;
  // Owner fields (signed, taking part when above 0) with an index, in the
  // order a query picks them.
  static constexpr uint32_t SCHLUESSEL[] = {4, 8};

  static void kodiere(const Satz& s, uint8_t* p) {
    feld::setzeI32(p + 4, s.DVD_Id);
    feld::setzeI32(p + 8, s.Objekt1_Id);
    feld::setze16(p + 12, s.Pos);
  }

  static void dekodiere(const uint8_t* p, Satz& s) {
    s.DVD_Id = feld::holeI32(p + 4);
    s.Objekt1_Id = feld::holeI32(p + 8);
    s.Pos = feld::hole16(p + 12);
  }

  // Numbers first: the matcher runs only on rows that can still match.
  static bool passt(const Satz& b, const Satz& s) {
    // Both owner ids are compared even when one has already served as the index, so a query with
    // DVD_Id 5 and Objekt1_Id 9 needs both to agree. Pos is left out.
    return passtId(b.id, s.id) && passtId(b.DVD_Id, s.DVD_Id) &&
           passtId(b.Objekt1_Id, s.Objekt1_Id);
  }

  static void spurId(const void* k) {
    schreibeLog(LOG_SPEICHER, "[malloc] pNew = [%s] {Tabelle2::select(Id)}", zeigerText(k).c_str());
  }
  static void spurBeispiel(const void* k, const Satz& s) {
    (void)s;
    // The text ends in select(obj), while spurId writes select(Id), so the log shows which kind of
    // query made the allocation.
    schreibeLog(LOG_SPEICHER, "[malloc] pNew = [%s] {Tabelle2::select(obj)}",
                zeigerText(k).c_str());
  }
  static void spurTreffer(const Satz& s, const char* name) {
    schreibeLog(LOG_TABELLE, "<- selected <%ld, %ld, %ld, %d> from %s", static_cast<long>(s.id),
                static_cast<long>(s.DVD_Id), static_cast<long>(s.Objekt1_Id),
                static_cast<int>(s.Pos), name);
  }
};

}  // namespace

Tabelle2::Tabelle2() = default;

void Tabelle2::dekodiere(const uint8_t* platz, Datensatz2& s) { Form::dekodiere(platz, s); }
Tabelle2::~Tabelle2() = default;

uint32_t Tabelle2::recordSize() const { return Form::GROESSE; }

void Tabelle2::init() { initPlaetze(); }

bool Tabelle2::del(int32_t id, bool bReinit) { return loesche(cpPuffer, id, bReinit); }

ListenElement* Tabelle2::select(int32_t id) { return holeId<Form>(cpPuffer, id); }

ListenElement* Tabelle2::selectAll() {
  schreibeLog(LOG_TABELLE, "-> selectAll from %s", strName.c_str());
  // The default record has id and both owner ids at 0, so no owner index takes part.
  return select(Datensatz2());
}

int32_t Tabelle2::insert(Datensatz2 s) {
  kodiereIn<Form>(cpPuffer, s);
  int32_t neu = einfuegen(cpPuffer);
  if (neu > 0)
    schreibeLog(LOG_TABELLE, "inserted DVD_Id [%ld], Objekt1_Id [%ld], Pos [%d] into %s",
                static_cast<long>(s.DVD_Id), static_cast<long>(s.Objekt1_Id),
                static_cast<int>(s.Pos), strName.c_str());
  return neu;
}

bool Tabelle2::update(Datensatz2 s) {
  // An id below 1 means the record has no row yet: id 0 becomes an insert, id 7 goes on to
  // aendern. The caller learns only success or failure, not the new id, so use insert directly
  // when the id is needed.
  if (s.id < 1) return insert(s) > 0;
  kodiereIn<Form>(cpPuffer, s);
  // The buffer must be encoded before this call, as aendern gets only the bytes and the id.
  if (!aendern(cpPuffer, s.id)) return false;
  schreibeLog(LOG_TABELLE, "updated <%ld, DVD_Id [%ld], Objekt1_Id [%ld], Pos [%d]> from %s",
              static_cast<long>(s.id), static_cast<long>(s.DVD_Id), static_cast<long>(s.Objekt1_Id),
              static_cast<int>(s.Pos), strName.c_str());
  return true;
}

ListenElement* Tabelle2::select(Datensatz2 obj) {
  schreibeLog(LOG_TABELLE, "-> select <%ld, %ld, %ld> from %s", static_cast<long>(obj.id),
              static_cast<long>(obj.DVD_Id), static_cast<long>(obj.Objekt1_Id), strName.c_str());
  return holeBeispiel<Form>(obj);
}
