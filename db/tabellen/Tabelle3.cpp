/*
 * Records which person has which function in a film, with a position, in rows of 18 bytes. Form
 * holds what is special to this row, and the class methods are thin calls that pass it, or the
 * shared cpPuffer, to common code. A new row is encoded first and stored second; a search by
 * example compares ids field by field, and selectAll uses the same path with a default record.
 */
#include "db/tabellen/Tabelle3.h"

namespace {

using namespace abfrage;

// All three owner fields have an index, at offsets 4, 8 and 12. For Film_Id 0, Person_Id 5 and
// Funktion 2 the film takes no part, offset 8 comes first in the order, and passt still checks
// Funktion.
struct Form {
  using Satz = Datensatz3;
  static constexpr uint32_t GROESSE = 18;
  static constexpr bool MIT_POS = true;
  // Owner fields (signed, taking part when above 0) with an index, in the
  // order a query picks them.
  static constexpr uint32_t SCHLUESSEL[] = {4, 8, 12};

  // Offsets here and in dekodiere must stay in step. Changing them, or the order of fields, makes
  // rows already written read back wrongly, and the numbers in SCHLUESSEL must follow too.
  static void kodiere(const Satz& s, uint8_t* p) {
    feld::setzeI32(p + 4, s.Film_Id);
    feld::setzeI32(p + 8, s.Person_Id);
    feld::setzeI32(p + 12, s.Funktion);
    feld::setze16(p + 16, s.Pos);
  }

  static void dekodiere(const uint8_t* p, Satz& s) {
    s.Film_Id = feld::holeI32(p + 4);
    s.Person_Id = feld::holeI32(p + 8);
    s.Funktion = feld::holeI32(p + 12);
    s.Pos = feld::hole16(p + 16);
  }

  // Numbers first: the matcher runs only on rows that can still match.
  static bool passt(const Satz& b, const Satz& s) {
    return passtId(b.id, s.id) && passtId(b.Film_Id, s.Film_Id) &&
           passtId(b.Person_Id, s.Person_Id) && passtId(b.Funktion, s.Funktion);
  }

  static void spurId(const void* k) {
    schreibeLog(LOG_SPEICHER, "[malloc] pNew = [%s] {Tabelle3::select}", zeigerText(k).c_str());
  }
  // The example is unused but stays in the parameter list, and the cast to void keeps the compiler
  // from warning about it.
  static void spurBeispiel(const void* k, const Satz& s) {
    (void)s;
    schreibeLog(LOG_SPEICHER, "[malloc] pNew = [%s] {Tabelle3::select}", zeigerText(k).c_str());
  }
  static void spurTreffer(const Satz& s, const char* name) {
    schreibeLog(LOG_TABELLE, "<- selected <%ld, %ld, %ld, %ld, %d> from %s",
                static_cast<long>(s.id), static_cast<long>(s.Film_Id),
                static_cast<long>(s.Person_Id), static_cast<long>(s.Funktion),
                static_cast<int>(s.Pos), name);
  }
};

}  // namespace

Tabelle3::Tabelle3() = default;

// Fills the four data fields and leaves s.id as the caller set it.
void Tabelle3::dekodiere(const uint8_t* platz, Datensatz3& s) { Form::dekodiere(platz, s); }
Tabelle3::~Tabelle3() = default;

uint32_t Tabelle3::recordSize() const { return Form::GROESSE; }

void Tabelle3::init() { initPlaetze(); }

bool Tabelle3::del(int32_t id, bool bReinit) { return loesche(cpPuffer, id, bReinit); }

ListenElement* Tabelle3::select(int32_t id) { return holeId<Form>(cpPuffer, id); }

ListenElement* Tabelle3::selectAll() {
  schreibeLog(LOG_TABELLE, "-> selectAll from %s", strName.c_str());
  return select(Datensatz3());
}

int32_t Tabelle3::insert(Datensatz3 s) {
  // s is a copy, so the caller's record does not receive the new id; it comes back only as the
  // return value.
  kodiereIn<Form>(cpPuffer, s);
  int32_t neu = einfuegen(cpPuffer);
  if (neu > 0)
    schreibeLog(LOG_TABELLE,
                "inserted Film_Id [%ld], Person_Id [%ld], Funktion [%ld], Pos [%d] into %s",
                static_cast<long>(s.Film_Id), static_cast<long>(s.Person_Id),
                static_cast<long>(s.Funktion), static_cast<int>(s.Pos), strName.c_str());
  return neu;
}

ListenElement* Tabelle3::select(Datensatz3 obj) {
  schreibeLog(LOG_TABELLE, "-> select <%ld, %ld, %ld, %ld> from %s", static_cast<long>(obj.id),
              static_cast<long>(obj.Film_Id), static_cast<long>(obj.Person_Id),
              static_cast<long>(obj.Funktion), strName.c_str());
  return holeBeispiel<Form>(obj);
}
