// The real input of the window tests reaches the program's windows: a menu
// command by Alt and its mnemonic, a dialog's button by a click, a key in a
// field, and the modal loop that the command opens goes on around the steps.
#include <wx/textctrl.h>

#include "tests/support/SammlungGenerator.h"
#include "tests/support/gui/EchteEingabe.h"
#include "tests/ui/UiTestHilfe.h"
#include "ui/main/CDlgAnzahl.h"

namespace {

const bool eigeneAnzeige = testhilfe::eigeneAnzeigeMitManager();

class EchteEingabeTest : public uitest::EchtFensterTest {
 protected:
  void SetUp() override {
    EchtFensterTest::SetUp();
    dieApp()->setVerzeichnisse();
    testhilfe::erzeugeSammlung({.boxen = 2, .dvds = 3, .filme = 4, .personen = 2, .funktionen = 1});
    frame = uitest::starte();
    ASSERT_TRUE(frame);
  }
};

TEST_F(EchteEingabeTest, MenuByMnemonicOpensTheDialogAndAClickOnOkClosesIt) {
  testhilfe::Ablauf a;
  a.warteBis("Hauptfenster aktiv", [this] { return frame->IsActive(); })
      .taste("d", testhilfe::ALT)
      .taste("a")
      .warteAufFenster("Anzahl")
      .klick([] { return testhilfe::knopf(testhilfe::fenster("Anzahl"), "OK"); })
      .warteBisZu("Anzahl");
  EXPECT_TRUE(a.laufe()) << a.fehler();
}

TEST_F(EchteEingabeTest, AStepThatIsNeverReachedFailsTheRunAndClosesWhatItOpened) {
  testhilfe::Ablauf a;
  a.warteBis("Hauptfenster aktiv", [this] { return frame->IsActive(); })
      .taste("d", testhilfe::ALT)
      .taste("a")
      .warteAufFenster("Anzahl")
      .warteBis("nie", [] { return false; }, 300);
  EXPECT_FALSE(a.laufe());
  EXPECT_NE(a.fehler().find("nie"), std::string::npos) << a.fehler();
  EXPECT_EQ(testhilfe::fenster("Anzahl"), nullptr);
}

}  // namespace
