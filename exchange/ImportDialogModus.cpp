/*
 * Holds the mode of an import confirmation dialog and turns each button into the action the dialog
 * must carry out. EDIT and AUSWAHL are entered only from NORMAL and lead only back to it. The
 * number check for the instance field stands apart and uses no mode.
 */
#include "exchange/ImportDialogModus.h"

ImportDialogModus::Aktion ImportDialogModus::ok() {
  switch (modus) {
    case EDIT: modus = NORMAL; return UEBERNIMM_FELD;
    case AUSWAHL: modus = NORMAL; return UEBERNIMM_WAHL;
    default: return ENDE_OK;
  }
}

ImportDialogModus::Aktion ImportDialogModus::alleOkKnopf() {
  if (modus != NORMAL) return NICHTS;
  // Set only here, so after a plain OK it still reads false.
  alleOk = true;
  return ENDE_OK;
}

ImportDialogModus::Aktion ImportDialogModus::edit() {
  if (modus != NORMAL) return NICHTS;
  modus = EDIT;
  return MODUS_WECHSEL;
}

ImportDialogModus::Aktion ImportDialogModus::auswahl(bool kandidaten) {
  if (modus != NORMAL || !kandidaten) return NICHTS;
  modus = AUSWAHL;
  return MODUS_WECHSEL;
}

ImportDialogModus::Aktion ImportDialogModus::nicht() {
  return modus == NORMAL ? ENDE_NICHT : NICHTS;
}

ImportDialogModus::Aktion ImportDialogModus::beenden() {
  if (modus == NORMAL) return ENDE_ABBRUCH;
  // Leaves the mode only; what the fields show stays.
  modus = NORMAL;
  return MODUS_WECHSEL;
}

bool ImportDialogModus::instanz(const std::string& text, uint16_t& wert) {
  // Five digits give at most 99999, so w cannot overflow and one range check after the loop is
  // enough; "65536" fails there and leaves wert untouched.
  if (text.empty() || text.size() > 5) return false;
  uint32_t w = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    w = w * 10 + static_cast<uint32_t>(c - '0');
  }
  if (w > 65535) return false;
  wert = static_cast<uint16_t>(w);
  return true;
}
