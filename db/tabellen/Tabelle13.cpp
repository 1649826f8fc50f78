/*
 * Stores, finds and deletes rows that tie a filter id, a type byte and an internal id to a text of
 * up to 128 bytes. Form describes the row to the shared templates: its byte layout, how it is
 * compared and what is logged. insert encodes a record into cpPuffer and passes that buffer on,
 * while both selects hand Form to a template that does the search. selectAll is a query by example
 * with an empty example.
 */
#include "db/tabellen/Tabelle13.h"

namespace {

using namespace abfrage;

// The unnamed namespace keeps this Form apart from the structs of the same name in the sibling
// table files, which would otherwise be clashing definitions of one type.
struct Form {
  using Satz = Datensatz13;
  // 4 for the id word + 4 + 1 + 4 + 128 = 141. cpPuffer in the header has the same size, so a new
  // field means changing both.
  static constexpr uint32_t GROESSE = 141;
  static constexpr bool MIT_POS = false;
  // Owner fields (signed, taking part when above 0) with an index, in the
  // order a query picks them.
  static constexpr uint32_t SCHLUESSEL[] = {4, 9};

  static void kodiere(const Satz& s, uint8_t* p) {
    feld::setzeI32(p + 4, s.lFilterId);
    p[8] = s.Typ;
    feld::setzeI32(p + 9, s.lIntern);
    feld::setzeText(p + 13, s.cpExtern, 128);
  }

  // Leaves s.id alone, since the id word at offset 0 is not part of this layout code.
  static void dekodiere(const uint8_t* p, Satz& s) {
    s.lFilterId = feld::holeI32(p + 4);
    s.Typ = p[8];
    s.lIntern = feld::holeI32(p + 9);
    feld::holeText(p + 13, s.cpExtern, 128);
  }

  // Numbers first: the matcher runs only on rows that can still match.
  static bool passt(const Satz& b, const Satz& s) {
    // passtText takes the stored and the wanted text in the opposite order to the number checks,
    // so keep s before b here.
    return passtId(b.id, s.id) && passtId(b.lFilterId, s.lFilterId) &&
           passtZahl<uint8_t>(b.Typ, s.Typ) && passtId(b.lIntern, s.lIntern) &&
           passtText(s.cpExtern, b.cpExtern);
  }

  static void spurId(const void* k) {
    schreibeLog(LOG_SPEICHER, "[malloc] pNew = [%s] {Tabelle13::select(Id)}",
                zeigerText(k).c_str());
  }
  static void spurBeispiel(const void* k, const Satz& s) {
    (void)s;
    schreibeLog(LOG_SPEICHER, "[malloc] pNew = [%s] {Tabelle13::select(obj)}",
                zeigerText(k).c_str());
  }
  static void spurTreffer(const Satz& s, const char* name) {
    schreibeLog(LOG_TABELLE, "<- selected <%ld, %ld, %d, %ld, %s> from %s", static_cast<long>(s.id),
                static_cast<long>(s.lFilterId), static_cast<int>(s.Typ),
                static_cast<long>(s.lIntern), s.cpExtern, name);
  }
};

}  // namespace

Tabelle13::Tabelle13() = default;
Tabelle13::~Tabelle13() = default;

uint32_t Tabelle13::recordSize() const { return Form::GROESSE; }

void Tabelle13::init() { initPlaetze(); }

bool Tabelle13::del(int32_t id, bool bReinit) { return loesche(cpPuffer, id, bReinit); }

ListenElement* Tabelle13::select(int32_t id) { return holeId<Form>(cpPuffer, id); }

ListenElement* Tabelle13::selectAll() {
  schreibeLog(LOG_TABELLE, "-> selectAll from %s", strName.c_str());
  return select(Datensatz13());
}

int32_t Tabelle13::insert(Datensatz13 s) {
  kodiereIn<Form>(cpPuffer, s);
  int32_t neu = einfuegen(cpPuffer);
  if (neu > 0)
    schreibeLog(LOG_TABELLE,
                "inserted lFilterId [%ld], Typ [%d], lIntern [%ld], cpExtern [%s] into %s",
                static_cast<long>(s.lFilterId), static_cast<int>(s.Typ),
                static_cast<long>(s.lIntern), s.cpExtern, strName.c_str());
  return neu;
}

ListenElement* Tabelle13::select(Datensatz13 obj) {
  schreibeLog(LOG_TABELLE, "-> select <%ld, %ld, %d, %ld, %s> from %s", static_cast<long>(obj.id),
              static_cast<long>(obj.lFilterId), static_cast<int>(obj.Typ),
              static_cast<long>(obj.lIntern), obj.cpExtern, strName.c_str());
  return holeBeispiel<Form>(obj);
}
