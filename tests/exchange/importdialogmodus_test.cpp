// The mode rules of the import confirmation dialogs, without a window.
#include "exchange/ImportDialogModus.h"

#include <gtest/gtest.h>

using M = ImportDialogModus;

// A small state machine answers each button with an action for the dialog, and the mode it is in
// decides which one. From NORMAL, edit() and auswahl(true) enter a mode, and ok() or beenden()
// leads back. Each test starts from a fresh object, because a step depends on the ones before it.
TEST(ImportDialogModus, TableOfModes) {
  M m;
  EXPECT_EQ(m.getModus(), M::NORMAL);
  EXPECT_FALSE(m.namenEditierbar());
  EXPECT_FALSE(m.auswahlAktiv());
  EXPECT_TRUE(m.knoepfeAktiv());
  EXPECT_STREQ(m.vierterKnopf(), "Beenden");

  EXPECT_EQ(m.edit(), M::MODUS_WECHSEL);
  EXPECT_TRUE(m.namenEditierbar());
  EXPECT_FALSE(m.auswahlAktiv());
  EXPECT_FALSE(m.knoepfeAktiv());
  EXPECT_STREQ(m.vierterKnopf(), "Abbruch");
  // In a mode the other buttons do nothing.
  EXPECT_EQ(m.nicht(), M::NICHTS);
  EXPECT_EQ(m.alleOkKnopf(), M::NICHTS);
  EXPECT_EQ(m.auswahl(true), M::NICHTS);
  EXPECT_FALSE(m.getAlleOk());
  // "Abbruch" leaves the mode and ends nothing; OK then closes.
  EXPECT_EQ(m.beenden(), M::MODUS_WECHSEL);
  EXPECT_EQ(m.getModus(), M::NORMAL);
  EXPECT_EQ(m.ok(), M::ENDE_OK);
}

TEST(ImportDialogModus, ButtonsByMode) {
  struct Fall {
    const char* name;
    // The steps run on a new object and hand back the action of the last one, so a row can first
    // enter a mode and then press the button under test.
    M::Aktion (*schritte)(M&);
    M::Aktion erwartet;
    M::Modus danach;
  };
  const Fall faelle[] = {
      {"OK in Edit takes the fields",
       [](M& m) {
         m.edit();
         return m.ok();
       },
       M::UEBERNIMM_FELD, M::NORMAL},
      {"OK in Auswahl takes the choice",
       [](M& m) {
         m.auswahl(true);
         return m.ok();
       },
       M::UEBERNIMM_WAHL, M::NORMAL},
      {"Auswahl without candidates", [](M& m) { return m.auswahl(false); }, M::NICHTS, M::NORMAL},
      {"Nicht", [](M& m) { return m.nicht(); }, M::ENDE_NICHT, M::NORMAL},
      {"Beenden", [](M& m) { return m.beenden(); }, M::ENDE_ABBRUCH, M::NORMAL},
      {"Escape in Edit",
       [](M& m) {
         // Unlike beenden(), which would just leave the mode, escape() ends the dialog at once and
         // the mode stays EDIT.
         m.edit();
         return m.escape();
       },
       M::ENDE_ABBRUCH, M::EDIT},
      {"Escape in Auswahl",
       [](M& m) {
         m.auswahl(true);
         return m.escape();
       },
       M::ENDE_ABBRUCH, M::AUSWAHL},
      {"Alle OK", [](M& m) { return m.alleOkKnopf(); }, M::ENDE_OK, M::NORMAL},
  };
  for (const Fall& f : faelle) {
    M m;
    EXPECT_EQ(f.schritte(m), f.erwartet) << f.name;
    EXPECT_EQ(m.getModus(), f.danach) << f.name;
  }
  M m;
  m.alleOkKnopf();
  EXPECT_TRUE(m.getAlleOk());
}

TEST(ImportDialogModus, InstanceStaysSixteenBit) {
  uint16_t w = 7;
  EXPECT_TRUE(M::instanz("65535", w));
  EXPECT_EQ(w, 65535);
  EXPECT_TRUE(M::instanz("0", w));
  EXPECT_EQ(w, 0);
  for (const char* falsch : {"65536", "70000", "", "12a", "-1", "000001"}) {
    // The 7 is set again before each call, so a refused text that still wrote a number would show.
    // "000001" is refused although its value 1 would fit.
    w = 7;
    EXPECT_FALSE(M::instanz(falsch, w)) << falsch;
    EXPECT_EQ(w, 7) << falsch;
  }
}
