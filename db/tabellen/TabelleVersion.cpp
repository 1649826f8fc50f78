/*
 * Reads and writes the single version record at the start of the file, opening the file anew in
 * each call and using cpPuffer as the transfer buffer. Unlike the other table shapes it bypasses
 * the insert and select machinery.
 */
#include "db/tabellen/TabelleVersion.h"

namespace {
constexpr uint32_t GROESSE = 28;
constexpr size_t DATUM_BREITE = 8;
}  // namespace

TabelleVersion::TabelleVersion() = default;
TabelleVersion::~TabelleVersion() = default;

uint32_t TabelleVersion::recordSize() const { return GROESSE; }

bool TabelleVersion::readVersion(int32_t* va, int32_t* vb, int32_t* vc, int32_t* vd,
                                 std::string* datum) {
  TabellenDatei datei;
  if (!open(datei)) return false;
  if (datei.laenge() < GROESSE) return false;
  // An empty file has already failed the length test; this catches a read that ends early. The
  // outputs are assigned only after all checks, so a failure leaves them as they were, and a null
  // output is skipped.
  if (datei.lese(0, cpPuffer, GROESSE) < GROESSE) return false;
  if (!(feld::hole32(cpPuffer) & feld::BELEGT)) return false;
  char text[DATUM_BREITE + 1];
  feld::holeText(cpPuffer + 20, text, DATUM_BREITE);
  if (va) *va = feld::holeI32(cpPuffer + 4);
  if (vb) *vb = feld::holeI32(cpPuffer + 8);
  if (vc) *vc = feld::holeI32(cpPuffer + 12);
  if (vd) *vd = feld::holeI32(cpPuffer + 16);
  if (datum) *datum = text;
  return true;
}

bool TabelleVersion::writeVersion(int32_t va, int32_t vb, int32_t vc, int32_t vd,
                                  const std::string& datum) {
  {
    TabellenDatei datei;
    if (!open(datei)) return false;
    // Clears what an earlier read or write left in the shared buffer.
    std::memset(cpPuffer, 0, GROESSE);
    // Without the BELEGT bit readVersion would report no version.
    feld::setze32(cpPuffer, 1 | feld::BELEGT);
    feld::setzeI32(cpPuffer + 4, va);
    feld::setzeI32(cpPuffer + 8, vb);
    feld::setzeI32(cpPuffer + 12, vc);
    feld::setzeI32(cpPuffer + 16, vd);
    feld::setzeText(cpPuffer + 20, datum.c_str(), DATUM_BREITE);
    // Replaces any earlier version, since the offset is fixed at 0. A failed write throws instead
    // of returning false.
    datei.schreibe(0, cpPuffer, GROESSE);
  }
  schreibeLog(LOG_TABELLE, "inserted [%ld.%ld.%ld.%ld:%s] into %s", static_cast<long>(va),
              static_cast<long>(vb), static_cast<long>(vc), static_cast<long>(vd), datum.c_str(),
              strName.c_str());
  return true;
}
