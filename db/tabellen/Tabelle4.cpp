/*
 * Holds titles in rows of 75 bytes: the id of the owner, a kind byte, up to 64 bytes of text and a
 * position. Form translates between the record and these bytes and decides whether a row matches
 * an example. insert goes through cpPuffer, select by id passes that buffer along too, and select
 * by example works from the record alone.
 */
#include "db/tabellen/Tabelle4.h"

namespace {

using namespace abfrage;

// Only offset 4, Fremd_Id, has an index. A query by title or kind alone therefore has no owner
// index to narrow it.
struct Form {
  using Satz = Datensatz4;
  static constexpr uint32_t GROESSE = 75;
  static constexpr bool MIT_POS = true;
  // Owner fields (signed, taking part when above 0) with an index, in the
  // order a query picks them.
  static constexpr uint32_t SCHLUESSEL[] = {4};

  // The text field takes a fixed 64 bytes whatever the title's length, so Pos sits at 9 + 64 = 73
  // and the slot ends at 75. The odd offset is why Pos goes through a feld function.
  static void kodiere(const Satz& s, uint8_t* p) {
    feld::setzeI32(p + 4, s.Fremd_Id);
    p[8] = s.Typ;
    feld::setzeText(p + 9, s.cpTitel, 64);
    feld::setze16(p + 73, s.Pos);
  }

  static void dekodiere(const uint8_t* p, Satz& s) {
    s.Fremd_Id = feld::holeI32(p + 4);
    s.Typ = p[8];
    // The length is the width in the slot. cpTitel has 65 chars, one more than that, so keep the
    // two sizes apart when changing either.
    feld::holeText(p + 9, s.cpTitel, 64);
    s.Pos = feld::hole16(p + 73);
  }

  // Numbers first: the matcher runs only on rows that can still match.
  static bool passt(const Satz& b, const Satz& s) {
    // The text check comes last because it is the costly one, and the && chain stops at the first
    // number that differs.
    return passtId(b.id, s.id) && passtId(b.Fremd_Id, s.Fremd_Id) &&
           passtZahl<uint8_t>(b.Typ, s.Typ) && passtText(s.cpTitel, b.cpTitel);
  }

  static void spurId(const void* k) {
    schreibeLog(LOG_SPEICHER, "[malloc] pNew = [%s] {Tabelle4::select}", zeigerText(k).c_str());
  }
  static void spurBeispiel(const void* k, const Satz& s) {
    (void)s;
    schreibeLog(LOG_SPEICHER, "[malloc] pNew = [%s] {Tabelle4::select}", zeigerText(k).c_str());
  }
  static void spurTreffer(const Satz& s, const char* name) {
    schreibeLog(LOG_TABELLE, "<- selected <%ld, %ld, %d, %s, %d> from %s", static_cast<long>(s.id),
                static_cast<long>(s.Fremd_Id), static_cast<int>(s.Typ), s.cpTitel,
                static_cast<int>(s.Pos), name);
  }
};

}  // namespace

Tabelle4::Tabelle4() = default;

void Tabelle4::dekodiere(const uint8_t* platz, Datensatz4& s) { Form::dekodiere(platz, s); }
Tabelle4::~Tabelle4() = default;

uint32_t Tabelle4::recordSize() const { return Form::GROESSE; }

void Tabelle4::init() { initPlaetze(); }

bool Tabelle4::del(int32_t id, bool bReinit) { return loesche(cpPuffer, id, bReinit); }

ListenElement* Tabelle4::select(int32_t id) { return holeId<Form>(cpPuffer, id); }

ListenElement* Tabelle4::selectAll() {
  schreibeLog(LOG_TABELLE, "-> selectAll from %s", strName.c_str());
  return select(Datensatz4());
}

int32_t Tabelle4::insert(Datensatz4 s) {
  kodiereIn<Form>(cpPuffer, s);
  int32_t neu = einfuegen(cpPuffer);
  if (neu > 0)
    schreibeLog(LOG_TABELLE, "inserted Fremd_Id [%ld], Typ [%d], cpTitel [%s], Pos [%d] into %s",
                static_cast<long>(s.Fremd_Id), static_cast<int>(s.Typ), s.cpTitel,
                static_cast<int>(s.Pos), strName.c_str());
  return neu;
}

ListenElement* Tabelle4::select(Datensatz4 obj) {
  // Pos appears in this line but passt does not compare it, so it has no effect on which rows
  // match.
  schreibeLog(LOG_TABELLE, "-> select <%ld, %ld, %d, %s, %d> from %s", static_cast<long>(obj.id),
              static_cast<long>(obj.Fremd_Id), static_cast<int>(obj.Typ), obj.cpTitel,
              static_cast<int>(obj.Pos), strName.c_str());
  return holeBeispiel<Form>(obj);
}
