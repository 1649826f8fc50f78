// The modes of the two import confirmation dialogs (unknown object, unknown
// person): normal, "Edit" and "Auswahl", and what each button does in each.
// Plain C++, so the rules are tested without a display; the dialogs apply it.
#pragma once
#include <cstdint>
#include <string>

class ImportDialogModus {
 public:
  enum Modus { NORMAL = 0, EDIT = 1, AUSWAHL = 2 };
  // What the dialog does after a button.
  enum Aktion {
    NICHTS,          // stay, no change
    MODUS_WECHSEL,   // stay; the new mode is applied (focus as the mode says)
    UEBERNIMM_FELD,  // take the fields over, back to normal, stay
    UEBERNIMM_WAHL,  // take the candidate over, back to normal, stay
    ENDE_OK,         // close with OK (the fields give the result)
    ENDE_NICHT,      // close with 5
    ENDE_ABBRUCH,    // close with cancel
  };

  Modus getModus() const { return modus; }
  bool getAlleOk() const { return alleOk; }

  // The rules of the mode table.
  bool namenEditierbar() const { return modus == EDIT; }
  bool auswahlAktiv() const { return modus == AUSWAHL; }
  bool knoepfeAktiv() const { return modus == NORMAL; }  // Edit, Auswahl, Nicht, Alle OK
  const char* vierterKnopf() const { return modus == NORMAL ? "Beenden" : "Abbruch"; }

  Aktion ok();
  Aktion alleOkKnopf();
  Aktion edit();
  Aktion auswahl(bool kandidaten);
  Aktion nicht();
  Aktion beenden();
  // Escape and the close box, in any mode.
  Aktion escape() { return ENDE_ABBRUCH; }

  // The instance field: digits giving 0..65535; false for anything else.
  static bool instanz(const std::string& text, uint16_t& wert);

 private:
  Modus modus = NORMAL;
  bool alleOk = false;
};
