/*
 * Ties a film to a language and a sound format at a position, in rows of 18 bytes. The table class
 * offers insert, delete and search, and leaves the work on slots to common code that it feeds with
 * Form and cpPuffer. For an insert the record is encoded before einfuegen runs; for a search
 * Form::passt judges rows against the example. Existing rows cannot be changed through this class.
 */
#include "db/tabellen/Tabelle6.h"

namespace {

using namespace abfrage;

struct Form {
  using Satz = Datensatz6;
  // 4 for the id word + three ids of 4 + 2 for Pos = 18. cpPuffer must be at least this long,
  // since kodiere writes up to byte 17.
  static constexpr uint32_t GROESSE = 18;
  static constexpr bool MIT_POS = true;
  // Owner fields (signed, taking part when above 0) with an index, in the
  // order a query picks them.
  static constexpr uint32_t SCHLUESSEL[] = {4, 8, 12};

  static void kodiere(const Satz& s, uint8_t* p) {
    feld::setzeI32(p + 4, s.Film_Id);
    feld::setzeI32(p + 8, s.Sprachen_Id);
    feld::setzeI32(p + 12, s.Tonformat_Id);
    feld::setze16(p + 16, s.Pos);
  }

  // The mirror of kodiere: a field moved in one must move in the other. The id is not read here.
  static void dekodiere(const uint8_t* p, Satz& s) {
    s.Film_Id = feld::holeI32(p + 4);
    s.Sprachen_Id = feld::holeI32(p + 8);
    s.Tonformat_Id = feld::holeI32(p + 12);
    s.Pos = feld::hole16(p + 16);
  }

  // Numbers first: the matcher runs only on rows that can still match.
  static bool passt(const Satz& b, const Satz& s) {
    // Fields are joined with &&, so Film_Id 3 with Sprachen_Id 2 finds only rows that have both.
    // With Film_Id 0 the index order starts at Sprachen_Id.
    return passtId(b.id, s.id) && passtId(b.Film_Id, s.Film_Id) &&
           passtId(b.Sprachen_Id, s.Sprachen_Id) && passtId(b.Tonformat_Id, s.Tonformat_Id);
  }

  static void spurId(const void* k) {
    schreibeLog(LOG_SPEICHER, "[malloc] pNew = [%s] {Tabelle6::select}", zeigerText(k).c_str());
  }
  static void spurBeispiel(const void* k, const Satz& s) {
    (void)s;
    // The same text as in spurId, so the log does not tell a search by id from one by example.
    schreibeLog(LOG_SPEICHER, "[malloc] pNew = [%s] {Tabelle6::select}", zeigerText(k).c_str());
  }
  static void spurTreffer(const Satz& s, const char* name) {
    schreibeLog(LOG_TABELLE, "<- selected <%ld, %ld, %ld, %ld, %d> from %s",
                static_cast<long>(s.id), static_cast<long>(s.Film_Id),
                static_cast<long>(s.Sprachen_Id), static_cast<long>(s.Tonformat_Id),
                static_cast<int>(s.Pos), name);
  }
};

}  // namespace

Tabelle6::Tabelle6() = default;

void Tabelle6::dekodiere(const uint8_t* platz, Datensatz6& s) { Form::dekodiere(platz, s); }
Tabelle6::~Tabelle6() = default;

uint32_t Tabelle6::recordSize() const { return Form::GROESSE; }

void Tabelle6::init() { initPlaetze(); }

bool Tabelle6::del(int32_t id, bool bReinit) { return loesche(cpPuffer, id, bReinit); }

ListenElement* Tabelle6::select(int32_t id) { return holeId<Form>(cpPuffer, id); }

ListenElement* Tabelle6::selectAll() {
  schreibeLog(LOG_TABELLE, "-> selectAll from %s", strName.c_str());
  // The temporary record picks the overload that takes an example, not the one for an id. That
  // overload logs too, so each selectAll leaves two query lines.
  return select(Datensatz6());
}

int32_t Tabelle6::insert(Datensatz6 s) {
  kodiereIn<Form>(cpPuffer, s);
  // Takes its data from cpPuffer, so the encoding above must come first or the bytes of an earlier
  // record would be stored.
  int32_t neu = einfuegen(cpPuffer);
  if (neu > 0)
    schreibeLog(LOG_TABELLE,
                "inserted Film_Id [%ld], Sprachen_Id [%ld], Tonformat_Id [%ld], Pos [%d] into %s",
                static_cast<long>(s.Film_Id), static_cast<long>(s.Sprachen_Id),
                static_cast<long>(s.Tonformat_Id), static_cast<int>(s.Pos), strName.c_str());
  return neu;
}

ListenElement* Tabelle6::select(Datensatz6 obj) {
  // Pos is logged for information only; passt ignores it.
  schreibeLog(LOG_TABELLE, "-> select <%ld, %ld, %ld, %ld, %d> from %s", static_cast<long>(obj.id),
              static_cast<long>(obj.Film_Id), static_cast<long>(obj.Sprachen_Id),
              static_cast<long>(obj.Tonformat_Id), static_cast<int>(obj.Pos), strName.c_str());
  return holeBeispiel<Form>(obj);
}
