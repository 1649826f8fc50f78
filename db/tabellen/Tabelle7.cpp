/*
 * Stores and queries rows of three owner ids and a position by giving the shared table code a
 * Form: the byte layout, the match rule and the log lines. Writes pack the record into cpPuffer
 * before the base takes that buffer; queries pass Form as a template argument. insert, update, del
 * and select by id share the one cpPuffer, so nothing in it should be relied on between calls.
 */
#include "db/tabellen/Tabelle7.h"

namespace {

using namespace abfrage;

struct Form {
  using Satz = Datensatz7;
  static constexpr uint32_t GROESSE = 18;
  static constexpr bool MIT_POS = true;
  // Owner fields (signed, taking part when above 0) with an index, in the
  // order a query picks them.
  static constexpr uint32_t SCHLUESSEL[] = {4, 8, 12};

  // Bytes 0 to 3 are the id word and are left alone here. The fields run without gaps from 4, and
  // Pos ends at 16 + 2 = 18, which is GROESSE; a new field must change both.
  static void kodiere(const Satz& s, uint8_t* p) {
    feld::setzeI32(p + 4, s.Box_Id);
    feld::setzeI32(p + 8, s.DVD_Id);
    feld::setzeI32(p + 12, s.Sammelbox_Id);
    feld::setze16(p + 16, s.Pos);
  }

  // Does not set s.id, so whoever decodes a slot has to take the id from elsewhere.
  static void dekodiere(const uint8_t* p, Satz& s) {
    s.Box_Id = feld::holeI32(p + 4);
    s.DVD_Id = feld::holeI32(p + 8);
    s.Sammelbox_Id = feld::holeI32(p + 12);
    s.Pos = feld::hole16(p + 16);
  }

  // Numbers first: the matcher runs only on rows that can still match.
  static bool passt(const Satz& b, const Satz& s) {
    // b is the example, s the stored row. Pos is not compared: an example with DVD_Id 7 and Pos 2
    // also finds the rows of DVD 7 at other positions.
    return passtId(b.id, s.id) && passtId(b.Box_Id, s.Box_Id) && passtId(b.DVD_Id, s.DVD_Id) &&
           passtId(b.Sammelbox_Id, s.Sammelbox_Id);
  }

  static void spurId(const void* k) {
    schreibeLog(LOG_SPEICHER, "[malloc] pNew = [%s] {Tabelle7::select}", zeigerText(k).c_str());
  }
  static void spurBeispiel(const void* k, const Satz& s) {
    (void)s;
    schreibeLog(LOG_SPEICHER, "[malloc] pNew = [%s] {Tabelle7::select}", zeigerText(k).c_str());
  }
  static void spurTreffer(const Satz& s, const char* name) {
    schreibeLog(LOG_TABELLE, "<- selected <%ld, %ld, %ld, %ld, %d> from %s",
                static_cast<long>(s.id), static_cast<long>(s.Box_Id), static_cast<long>(s.DVD_Id),
                static_cast<long>(s.Sammelbox_Id), static_cast<int>(s.Pos), name);
  }
};

}  // namespace

Tabelle7::Tabelle7() = default;

void Tabelle7::dekodiere(const uint8_t* platz, Datensatz7& s) { Form::dekodiere(platz, s); }
Tabelle7::~Tabelle7() = default;

uint32_t Tabelle7::recordSize() const { return Form::GROESSE; }

void Tabelle7::init() { initPlaetze(); }

bool Tabelle7::del(int32_t id, bool bReinit) { return loesche(cpPuffer, id, bReinit); }

ListenElement* Tabelle7::select(int32_t id) { return holeId<Form>(cpPuffer, id); }

ListenElement* Tabelle7::selectAll() {
  schreibeLog(LOG_TABELLE, "-> selectAll from %s", strName.c_str());
  return select(Datensatz7());
}

int32_t Tabelle7::insert(Datensatz7 s) {
  kodiereIn<Form>(cpPuffer, s);
  int32_t neu = einfuegen(cpPuffer);
  if (neu > 0)
    schreibeLog(LOG_TABELLE,
                "inserted Box_Id [%ld], DVD_Id [%ld], Sammelbox_Id [%ld], Pos [%d] into %s",
                static_cast<long>(s.Box_Id), static_cast<long>(s.DVD_Id),
                static_cast<long>(s.Sammelbox_Id), static_cast<int>(s.Pos), strName.c_str());
  return neu;
}

bool Tabelle7::update(Datensatz7 s) {
  // An id below 1 marks a record not stored yet. The new id is reduced to true or false here, so a
  // caller that needs it calls insert.
  if (s.id < 1) return insert(s) > 0;
  kodiereIn<Form>(cpPuffer, s);
  if (!aendern(cpPuffer, s.id)) return false;
  schreibeLog(LOG_TABELLE,
              "updated <%ld, Box_Id [%ld], DVD_Id [%ld], Sammelbox_Id [%ld], Pos [%d]> from %s",
              static_cast<long>(s.id), static_cast<long>(s.Box_Id), static_cast<long>(s.DVD_Id),
              static_cast<long>(s.Sammelbox_Id), static_cast<int>(s.Pos), strName.c_str());
  return true;
}

ListenElement* Tabelle7::select(Datensatz7 obj) {
  schreibeLog(LOG_TABELLE, "-> select <%ld, %ld, %ld, %ld, %d> from %s", static_cast<long>(obj.id),
              static_cast<long>(obj.Box_Id), static_cast<long>(obj.DVD_Id),
              static_cast<long>(obj.Sammelbox_Id), static_cast<int>(obj.Pos), strName.c_str());
  return holeBeispiel<Form>(obj);
}
