/*
 * Keeps rows of a number and two fixed-width names in slots of 134 bytes. insert and update encode
 * into cpPuffer and then let the base store it, while both selects hand Form to query templates.
 * The log lines carry strName, which a derived class such as TabellePerson sets in its
 * constructor.
 */
#include "db/tabellen/Tabelle8.h"

namespace {

using namespace abfrage;

// The unnamed namespace matters: other table sources define a Form of their own, and with external
// linkage these would clash.
struct Form {
  using Satz = Datensatz8;
  static constexpr uint32_t GROESSE = 134;
  static constexpr bool MIT_POS = false;

  static void kodiere(const Satz& s, uint8_t* p) {
    feld::setze16(p + 4, s.Instanz);
    // A name takes 64 bytes in the slot but 65 in the record, which leaves room for a terminating
    // zero. 6 + 64 = 70 starts the second name, 70 + 64 = 134 ends the slot.
    feld::setzeText(p + 6, s.cpName, 64);
    feld::setzeText(p + 70, s.cpVorname, 64);
  }

  static void dekodiere(const uint8_t* p, Satz& s) {
    s.Instanz = feld::hole16(p + 4);
    feld::holeText(p + 6, s.cpName, 64);
    feld::holeText(p + 70, s.cpVorname, 64);
  }

  // Numbers first: the matcher runs only on rows that can still match.
  static bool passt(const Satz& b, const Satz& s) {
    // passtText takes the stored text first and the example second, the reverse of the number
    // tests.
    return passtId(b.id, s.id) && passtZahl<uint16_t>(b.Instanz, s.Instanz) &&
           passtText(s.cpName, b.cpName) && passtText(s.cpVorname, b.cpVorname);
  }

  static void spurId(const void* k) {
    schreibeLog(LOG_SPEICHER, "[malloc] pNew = [%s] {Tabelle8::select}", zeigerText(k).c_str());
  }
  static void spurBeispiel(const void* k, const Satz& s) {
    (void)s;
    schreibeLog(LOG_SPEICHER, "[malloc] pNew = [%s] {Tabelle8::select}", zeigerText(k).c_str());
  }
  static void spurTreffer(const Satz& s, const char* name) {
    schreibeLog(LOG_TABELLE, "<- selected <%ld, %d, %s, %s> from %s", static_cast<long>(s.id),
                static_cast<int>(s.Instanz), s.cpName, s.cpVorname, name);
  }
};

}  // namespace

Tabelle8::Tabelle8() = default;
Tabelle8::~Tabelle8() = default;

uint32_t Tabelle8::recordSize() const { return Form::GROESSE; }

void Tabelle8::init() { initPlaetze(); }

bool Tabelle8::del(int32_t id, bool bReinit) { return loesche(cpPuffer, id, bReinit); }

ListenElement* Tabelle8::select(int32_t id) { return holeId<Form>(cpPuffer, id); }

ListenElement* Tabelle8::selectAll() {
  schreibeLog(LOG_TABELLE, "-> selectAll from %s", strName.c_str());
  // The default record has Instanz 0 and empty names, an example that restricts nothing. This
  // overload writes a log line of its own, so one selectAll logs two.
  return select(Datensatz8());
}

int32_t Tabelle8::insert(Datensatz8 s) {
  kodiereIn<Form>(cpPuffer, s);
  int32_t neu = einfuegen(cpPuffer);
  if (neu > 0)
    schreibeLog(LOG_TABELLE, "inserted Instanz[%d], cpName [%s], cpVorname [%s] into %s",
                static_cast<int>(s.Instanz), s.cpName, s.cpVorname, strName.c_str());
  return neu;
}

bool Tabelle8::update(Datensatz8 s) {
  if (s.id < 1) return insert(s) > 0;
  kodiereIn<Form>(cpPuffer, s);
  if (!aendern(cpPuffer, s.id)) return false;
  schreibeLog(LOG_TABELLE, "updated <%ld, Instanz [%d], cpName [%s], cpVorname [%s]> from %s",
              static_cast<long>(s.id), static_cast<int>(s.Instanz), s.cpName, s.cpVorname,
              strName.c_str());
  return true;
}

ListenElement* Tabelle8::select(Datensatz8 obj) {
  schreibeLog(LOG_TABELLE, "-> select <%ld, %d, %s, %s> from %s", static_cast<long>(obj.id),
              static_cast<int>(obj.Instanz), obj.cpName, obj.cpVorname, strName.c_str());
  return holeBeispiel<Form>(obj);
}
