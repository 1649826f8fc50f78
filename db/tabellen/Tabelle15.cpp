/*
 * Keeps list entries of 18 bytes, each naming a list, an object by kind and id, and a position.
 * Inserting runs from the record through Form::kodiere into cpPuffer and from there to einfuegen.
 * Queries run through holeId for one id or holeBeispiel for a partly filled record, with Form
 * supplying layout, comparison and log texts. Entries can be added, searched and deleted here, but
 * there is no update.
 */
#include "db/tabellen/Tabelle15.h"

namespace {

using namespace abfrage;

// The index offsets 4 and 12 are Vormerk_Id and Objekt_Id. With Vormerk_Id 0 and Objekt_Id 30 the
// first takes no part and the second is picked; Objekt_Typ has no index and is only compared in
// passt.
struct Form {
  using Satz = Datensatz15;
  static constexpr uint32_t GROESSE = 18;
  static constexpr bool MIT_POS = true;
  // Owner fields (signed, taking part when above 0) with an index, in the
  // order a query picks them.
  static constexpr uint32_t SCHLUESSEL[] = {4, 12};

  // Bytes 0 to 3 are not written, because they hold the id word. The last field fills bytes 16 and
  // 17, which ends the slot at 18.
  static void kodiere(const Satz& s, uint8_t* p) {
    feld::setzeI32(p + 4, s.Vormerk_Id);
    feld::setzeI32(p + 8, s.Objekt_Typ);
    feld::setzeI32(p + 12, s.Objekt_Id);
    feld::setze16(p + 16, s.Pos);
  }

  static void dekodiere(const uint8_t* p, Satz& s) {
    s.Vormerk_Id = feld::holeI32(p + 4);
    s.Objekt_Typ = feld::holeI32(p + 8);
    s.Objekt_Id = feld::holeI32(p + 12);
    s.Pos = feld::hole16(p + 16);
  }

  // Numbers first: the matcher runs only on rows that can still match.
  static bool passt(const Satz& b, const Satz& s) {
    // Pos is not compared, so a position set in the example does not narrow the result.
    return passtId(b.id, s.id) && passtId(b.Vormerk_Id, s.Vormerk_Id) &&
           passtId(b.Objekt_Typ, s.Objekt_Typ) && passtId(b.Objekt_Id, s.Objekt_Id);
  }

  static void spurId(const void* k) {
    schreibeLog(LOG_SPEICHER, "[malloc] pNew = [%s] {Tabelle15::select}", zeigerText(k).c_str());
  }
  static void spurBeispiel(const void* k, const Satz& s) {
    (void)s;
    schreibeLog(LOG_SPEICHER, "[malloc] pNew = [%s] {Tabelle15::select}", zeigerText(k).c_str());
  }
  static void spurTreffer(const Satz& s, const char* name) {
    schreibeLog(LOG_TABELLE, "<- selected <%ld, %ld, %ld, %ld, %d> from %s",
                static_cast<long>(s.id), static_cast<long>(s.Vormerk_Id),
                static_cast<long>(s.Objekt_Typ), static_cast<long>(s.Objekt_Id),
                static_cast<int>(s.Pos), name);
  }
};

}  // namespace

Tabelle15::Tabelle15() = default;

// Form is visible in this file alone, so this is the way in for outside readers. They must take
// the id from the slot themselves, as it is not set here.
void Tabelle15::dekodiere(const uint8_t* platz, Datensatz15& s) { Form::dekodiere(platz, s); }
Tabelle15::~Tabelle15() = default;

uint32_t Tabelle15::recordSize() const { return Form::GROESSE; }

void Tabelle15::init() { initPlaetze(); }

bool Tabelle15::del(int32_t id, bool bReinit) { return loesche(cpPuffer, id, bReinit); }

ListenElement* Tabelle15::select(int32_t id) { return holeId<Form>(cpPuffer, id); }

ListenElement* Tabelle15::selectAll() {
  schreibeLog(LOG_TABELLE, "-> selectAll from %s", strName.c_str());
  return select(Datensatz15());
}

int32_t Tabelle15::insert(Datensatz15 s) {
  kodiereIn<Form>(cpPuffer, s);
  int32_t neu = einfuegen(cpPuffer);
  // Only a positive result counts as a new row; anything else goes back to the caller without a
  // log line.
  if (neu > 0)
    schreibeLog(LOG_TABELLE,
                "inserted Vormerk_Id [%ld], Objekt_Typ [%ld], Objekt_Id [%ld], Pos [%d] into %s",
                static_cast<long>(s.Vormerk_Id), static_cast<long>(s.Objekt_Typ),
                static_cast<long>(s.Objekt_Id), static_cast<int>(s.Pos), strName.c_str());
  return neu;
}

ListenElement* Tabelle15::select(Datensatz15 obj) {
  schreibeLog(LOG_TABELLE, "-> select <%ld, %ld, %ld, %ld> from %s", static_cast<long>(obj.id),
              static_cast<long>(obj.Vormerk_Id), static_cast<long>(obj.Objekt_Typ),
              static_cast<long>(obj.Objekt_Id), strName.c_str());
  return holeBeispiel<Form>(obj);
}
