/*
 * Maps records of two texts and two owner ids onto 92-byte slots and runs them through the shared
 * engine. Writes go by way of cpPuffer; a select by example encodes the example in the same
 * layout, which lets the engine read an owner id from it and visit just the rows of that owner.
 * Form::passt still checks each candidate, since the index covers one field at most.
 */
#include "db/tabellen/Tabelle12.h"

namespace {

using namespace abfrage;

struct Form {
  using Satz = Datensatz12;
  static constexpr uint32_t GROESSE = 92;
  static constexpr bool MIT_POS = false;
  // Owner fields (signed, taking part when above 0) with an index, in the
  // order a query picks them.
  static constexpr uint32_t SCHLUESSEL[] = {84, 88};

  static void kodiere(const Satz& s, uint8_t* p) {
    feld::setzeText(p + 4, s.cpEAN, 16);
    feld::setzeText(p + 20, s.cpText, 64);
    // The engine reads the encoded example at the offsets in SCHLUESSEL, so these two offsets, the
    // ones in dekodiere and that list must change together. The fields are packed: 4 + 16 = 20, 20
    // + 64 = 84, and 88 + 4 = 92 ends the slot.
    feld::setzeI32(p + 84, s.Verpackungs_Id);
    feld::setzeI32(p + 88, s.Zusatz_Id);
  }

  static void dekodiere(const uint8_t* p, Satz& s) {
    feld::holeText(p + 4, s.cpEAN, 16);
    feld::holeText(p + 20, s.cpText, 64);
    s.Verpackungs_Id = feld::holeI32(p + 84);
    s.Zusatz_Id = feld::holeI32(p + 88);
  }

  // Numbers first: the matcher runs only on rows that can still match.
  static bool passt(const Satz& b, const Satz& s) {
    // An owner id of 0 or below in the example is ignored, so rows without an owner cannot be
    // searched for this way.
    return passtId(b.id, s.id) && passtId(b.Verpackungs_Id, s.Verpackungs_Id) &&
           passtId(b.Zusatz_Id, s.Zusatz_Id) && passtText(s.cpEAN, b.cpEAN) &&
           passtText(s.cpText, b.cpText);
  }

  static void spurId(const void* k) {
    schreibeLog(LOG_SPEICHER, "[malloc] pNew = [%s] {Tabelle12::select(Id)}",
                zeigerText(k).c_str());
  }
  static void spurBeispiel(const void* k, const Satz& s) {
    (void)s;
    schreibeLog(LOG_SPEICHER, "[malloc] pNew = [%s] {Tabelle12::select(obj)}",
                zeigerText(k).c_str());
  }
  static void spurTreffer(const Satz& s, const char* name) {
    schreibeLog(LOG_TABELLE, "<- selected <%ld, %s, %s, %ld, %ld> from %s", static_cast<long>(s.id),
                s.cpEAN, s.cpText, static_cast<long>(s.Verpackungs_Id),
                static_cast<long>(s.Zusatz_Id), name);
  }
};

}  // namespace

Tabelle12::Tabelle12() = default;

// Fills the fields but neither tests the in-use bit nor sets s.id; a caller walking the slots has
// to do both.
void Tabelle12::dekodiere(const uint8_t* platz, Datensatz12& s) { Form::dekodiere(platz, s); }
Tabelle12::~Tabelle12() = default;

uint32_t Tabelle12::recordSize() const { return Form::GROESSE; }

void Tabelle12::init() { initPlaetze(); }

bool Tabelle12::del(int32_t id, bool bReinit) { return loesche(cpPuffer, id, bReinit); }

ListenElement* Tabelle12::select(int32_t id) { return holeId<Form>(cpPuffer, id); }

ListenElement* Tabelle12::selectAll() {
  schreibeLog(LOG_TABELLE, "-> selectAll from %s", strName.c_str());
  // With no field taking part, the engine skips passt and returns every used slot in slot order.
  return select(Datensatz12());
}

int32_t Tabelle12::insert(Datensatz12 s) {
  kodiereIn<Form>(cpPuffer, s);
  int32_t neu = einfuegen(cpPuffer);
  if (neu > 0)
    schreibeLog(LOG_TABELLE,
                "inserted cpEAN [%s], cpText [%s], Verpackungs_Id [%ld], Zusatz_Id [%ld] into %s",
                s.cpEAN, s.cpText, static_cast<long>(s.Verpackungs_Id),
                static_cast<long>(s.Zusatz_Id), strName.c_str());
  return neu;
}

bool Tabelle12::update(Datensatz12 s) {
  if (s.id < 1) return insert(s) > 0;
  kodiereIn<Form>(cpPuffer, s);
  if (!aendern(cpPuffer, s.id)) return false;
  schreibeLog(
      LOG_TABELLE,
      "updated <%ld, cpEAN [%s], cpText [%s], Verpackungs_Id [%ld], Zusatz_Id [%ld]> from %s",
      static_cast<long>(s.id), s.cpEAN, s.cpText, static_cast<long>(s.Verpackungs_Id),
      static_cast<long>(s.Zusatz_Id), strName.c_str());
  return true;
}

ListenElement* Tabelle12::select(Datensatz12 obj) {
  schreibeLog(LOG_TABELLE, "-> select <%ld, %s, %s, %ld, %ld> from %s", static_cast<long>(obj.id),
              obj.cpEAN, obj.cpText, static_cast<long>(obj.Verpackungs_Id),
              static_cast<long>(obj.Zusatz_Id), strName.c_str());
  // For an example without an id, with Verpackungs_Id 7 and Zusatz_Id 3, the engine takes offset
  // 84 first and looks up 7; passt then drops the rows whose Zusatz_Id is not 3. With Zusatz_Id
  // alone it uses offset 88, and with neither it walks the whole file.
  return holeBeispiel<Form>(obj);
}
