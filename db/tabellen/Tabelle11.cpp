/*
 * Keeps a one-byte Typ and a text in 133-byte slots, with Form describing the layout to the shared
 * engine. Insert and update encode into cpPuffer before the engine writes it, while select by
 * example compares decoded rows with the example. Form names no owner fields, so an example
 * without an id has every used slot visited.
 */
#include "db/tabellen/Tabelle11.h"

namespace {

using namespace abfrage;

struct Form {
  using Satz = Datensatz11;
  static constexpr uint32_t GROESSE = 133;
  static constexpr bool MIT_POS = false;

  static void kodiere(const Satz& s, uint8_t* p) {
    p[4] = s.Typ;
    // The text follows the single Typ byte directly, without padding: 5 + 128 = 133, the slot
    // size.
    feld::setzeText(p + 5, s.cpText, 128);
  }

  static void dekodiere(const uint8_t* p, Satz& s) {
    s.Typ = p[4];
    feld::holeText(p + 5, s.cpText, 128);
  }

  // Numbers first: the matcher runs only on rows that can still match.
  static bool passt(const Satz& b, const Satz& s) {
    // Typ is compared as a whole number, not bit by bit: an example with Typ 1 finds rows holding
    // exactly 1 and passes over a row with 3. Typ 0 in the example means any Typ, so rows stored
    // with 0 cannot be asked for on their own.
    return passtId(b.id, s.id) && passtZahl<uint8_t>(b.Typ, s.Typ) && passtText(s.cpText, b.cpText);
  }

  static void spurId(const void* k) {
    schreibeLog(LOG_SPEICHER, "[malloc] pNew = [%s] {Tabelle11::select(Id)}",
                zeigerText(k).c_str());
  }
  static void spurBeispiel(const void* k, const Satz& s) {
    (void)s;
    schreibeLog(LOG_SPEICHER, "[malloc] pNew = [%s] {Tabelle11::select(obj)}",
                zeigerText(k).c_str());
  }
  static void spurTreffer(const Satz& s, const char* name) {
    schreibeLog(LOG_TABELLE, "<- selected <%ld, %d, %s> from %s", static_cast<long>(s.id),
                static_cast<int>(s.Typ), s.cpText, name);
  }
};

}  // namespace

Tabelle11::Tabelle11() = default;
Tabelle11::~Tabelle11() = default;

uint32_t Tabelle11::recordSize() const { return Form::GROESSE; }

void Tabelle11::init() { initPlaetze(); }

bool Tabelle11::del(int32_t id, bool bReinit) { return loesche(cpPuffer, id, bReinit); }

ListenElement* Tabelle11::select(int32_t id) { return holeId<Form>(cpPuffer, id); }

ListenElement* Tabelle11::selectAll() {
  schreibeLog(LOG_TABELLE, "-> selectAll from %s", strName.c_str());
  return select(Datensatz11());
}

int32_t Tabelle11::insert(Datensatz11 s) {
  kodiereIn<Form>(cpPuffer, s);
  int32_t neu = einfuegen(cpPuffer);
  // Update relies on the same rule: a result above 0 is success, anything else leaves no trace
  // line.
  if (neu > 0)
    schreibeLog(LOG_TABELLE, "inserted Typ [%d], cpText [%s] into %s", static_cast<int>(s.Typ),
                s.cpText, strName.c_str());
  return neu;
}

bool Tabelle11::update(Datensatz11 s) {
  if (s.id < 1) return insert(s) > 0;
  kodiereIn<Form>(cpPuffer, s);
  if (!aendern(cpPuffer, s.id)) return false;
  schreibeLog(LOG_TABELLE, "updated <%ld, Typ [%d], cpText [%s]> from %s", static_cast<long>(s.id),
              static_cast<int>(s.Typ), s.cpText, strName.c_str());
  return true;
}

ListenElement* Tabelle11::select(Datensatz11 obj) {
  schreibeLog(LOG_TABELLE, "-> select <%ld, %d, %s> from %s", static_cast<long>(obj.id),
              static_cast<int>(obj.Typ), obj.cpText, strName.c_str());
  return holeBeispiel<Form>(obj);
}
