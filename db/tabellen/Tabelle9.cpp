/*
 * Stores and queries the 90-byte rows that mix numbers of one, two and four bytes with a 64-byte
 * text. A record passed to insert or update is encoded into cpPuffer, stored by the base and
 * logged only on success; a query gives Form to the shared templates, with an id or an example
 * record. The table also inherits the record's fields, but the methods here work on their argument
 * and leave those fields alone.
 */
#include "db/tabellen/Tabelle9.h"

namespace {

using namespace abfrage;

struct Form {
  using Satz = Datensatz9;
  static constexpr uint32_t GROESSE = 90;
  static constexpr bool MIT_POS = false;
  // Owner fields (signed, taking part when above 0) with an index, in the
  // order a query picks them.
  static constexpr uint32_t SCHLUESSEL[] = {72};

  // BytesLow at 82 and BytesHigh at 86 are not on multiples of 4, so an ordinary struct laid over
  // the slot would not reproduce this layout. Offsets here and in dekodiere must change together,
  // and an entry in SCHLUESSEL must stay the offset of its field, as 72 is for Formate_Id.
  static void kodiere(const Satz& s, uint8_t* p) {
    feld::setze16(p + 4, s.Jahr);
    p[6] = s.RC;
    p[7] = s.Opt;
    feld::setzeText(p + 8, s.cpText, 64);
    feld::setzeI32(p + 72, s.Formate_Id);
    feld::setze32(p + 76, s.SN);
    feld::setze16(p + 80, s.Laenge);
    feld::setze32(p + 82, s.BytesLow);
    feld::setze32(p + 86, s.BytesHigh);
  }

  static void dekodiere(const uint8_t* p, Satz& s) {
    s.Jahr = feld::hole16(p + 4);
    s.RC = p[6];
    s.Opt = p[7];
    // The Undekodiert constructor leaves cpText uninitialised, so on such a record this call must
    // come before passt or a log line reads the text.
    feld::holeText(p + 8, s.cpText, 64);
    s.Formate_Id = feld::holeI32(p + 72);
    s.SN = feld::hole32(p + 76);
    s.Laenge = feld::hole16(p + 80);
    s.BytesLow = feld::hole32(p + 82);
    s.BytesHigh = feld::hole32(p + 86);
  }

  // Numbers first: the matcher runs only on rows that can still match.
  static bool passt(const Satz& b, const Satz& s) {
    // The two size halves are tested as a pair. Both 0 in the example means any size; otherwise
    // both must be equal. An example with BytesLow 0 and BytesHigh 1 stands for 4294967296 bytes,
    // and its zero low half still has to match.
    return passtId(b.id, s.id) && passtZahl<uint16_t>(b.Jahr, s.Jahr) &&
           passtZahl<uint8_t>(b.RC, s.RC) && passtZahl<uint8_t>(b.Opt, s.Opt) &&
           passtId(b.Formate_Id, s.Formate_Id) && passtZahl<uint32_t>(b.SN, s.SN) &&
           passtZahl<uint16_t>(b.Laenge, s.Laenge) &&
           ((b.BytesLow == 0 && b.BytesHigh == 0) ||
            (b.BytesLow == s.BytesLow && b.BytesHigh == s.BytesHigh)) &&
           passtText(s.cpText, b.cpText);
  }

  static void spurId(const void* k) {
    schreibeLog(LOG_SPEICHER, "[malloc] pNew = [%s] {Tabelle9::select}", zeigerText(k).c_str());
  }
  static void spurBeispiel(const void* k, const Satz& s) {
    (void)s;
    schreibeLog(LOG_SPEICHER, "[malloc] pNew = [%s] {Tabelle9::select}", zeigerText(k).c_str());
  }
  static void spurTreffer(const Satz& s, const char* name) {
    // SN and the size halves go out as unsigned, so values from 2147483648 up do not print as
    // negative. A size of 5000000000 bytes shows as 705032704, 1.
    schreibeLog(LOG_TABELLE, "<- selected <%ld, %d, %d, %d, %s, %ld, %u, %d, %u, %u> from %s",
                static_cast<long>(s.id), static_cast<int>(s.Jahr), static_cast<int>(s.RC),
                static_cast<int>(s.Opt), s.cpText, static_cast<long>(s.Formate_Id),
                static_cast<unsigned>(s.SN), static_cast<int>(s.Laenge),
                static_cast<unsigned>(s.BytesLow), static_cast<unsigned>(s.BytesHigh), name);
  }
};

}  // namespace

Tabelle9::Tabelle9() = default;

// Forwards to Form, so outside readers and the queries share one definition of the layout. The id
// word is not decoded.
void Tabelle9::dekodiere(const uint8_t* platz, Datensatz9& s) { Form::dekodiere(platz, s); }
Tabelle9::~Tabelle9() = default;

uint32_t Tabelle9::recordSize() const { return Form::GROESSE; }

void Tabelle9::init() { initPlaetze(); }

bool Tabelle9::del(int32_t id, bool bReinit) { return loesche(cpPuffer, id, bReinit); }

ListenElement* Tabelle9::select(int32_t id) { return holeId<Form>(cpPuffer, id); }

ListenElement* Tabelle9::selectAll() {
  schreibeLog(LOG_TABELLE, "-> selectAll from %s", strName.c_str());
  return select(Datensatz9());
}

int32_t Tabelle9::insert(Datensatz9 s) {
  kodiereIn<Form>(cpPuffer, s);
  // einfuegen gets only the buffer, so the record must be encoded before it. A result of 0 or less
  // goes back to the caller without a log line.
  int32_t neu = einfuegen(cpPuffer);
  if (neu > 0)
    schreibeLog(LOG_TABELLE,
                "inserted Jahr [%d], RC [%d], Opt [%d], cpText [%s], Formate_Id [%ld], SN [%u], "
                "Laenge [%d], BytesLow [%u], BytesHigh [%u] into %s",
                static_cast<int>(s.Jahr), static_cast<int>(s.RC), static_cast<int>(s.Opt), s.cpText,
                static_cast<long>(s.Formate_Id), static_cast<unsigned>(s.SN),
                static_cast<int>(s.Laenge), static_cast<unsigned>(s.BytesLow),
                static_cast<unsigned>(s.BytesHigh), strName.c_str());
  return neu;
}

bool Tabelle9::update(Datensatz9 s) {
  // With id 0 the record is inserted as new; with id 5 it goes on to aendern for id 5. s is a
  // copy, so the caller's record keeps its old id after an insert.
  if (s.id < 1) return insert(s) > 0;
  kodiereIn<Form>(cpPuffer, s);
  if (!aendern(cpPuffer, s.id)) return false;
  schreibeLog(LOG_TABELLE,
              "updated <%ld, Jahr [%d], RC [%d], Opt [%d], cpText [%s], Formate_Id [%ld], SN [%u], "
              "Laenge [%d], BytesLow [%u], BytesHigh [%u]> from %s",
              static_cast<long>(s.id), static_cast<int>(s.Jahr), static_cast<int>(s.RC),
              static_cast<int>(s.Opt), s.cpText, static_cast<long>(s.Formate_Id),
              static_cast<unsigned>(s.SN), static_cast<int>(s.Laenge),
              static_cast<unsigned>(s.BytesLow), static_cast<unsigned>(s.BytesHigh),
              strName.c_str());
  return true;
}

ListenElement* Tabelle9::select(Datensatz9 obj) {
  schreibeLog(LOG_TABELLE, "-> select <%ld, %d, %d, %d, %s, %ld, %u, %d, %u, %u> from %s",
              static_cast<long>(obj.id), static_cast<int>(obj.Jahr), static_cast<int>(obj.RC),
              static_cast<int>(obj.Opt), obj.cpText, static_cast<long>(obj.Formate_Id),
              static_cast<unsigned>(obj.SN), static_cast<int>(obj.Laenge),
              static_cast<unsigned>(obj.BytesLow), static_cast<unsigned>(obj.BytesHigh),
              strName.c_str());
  return holeBeispiel<Form>(obj);
}
