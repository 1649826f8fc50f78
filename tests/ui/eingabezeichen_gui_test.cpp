// A letter that no program text can hold never reaches a field: typed, it is
// refused with a beep; pasted with others, a message names them; the field
// shows what is stored, and nothing becomes "?".
#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/textctrl.h>

#include "platform/wx/MessageBox.h"
#include "platform/wx/TextInput.h"
#include "platform/wx/Ui.h"
#include "tests/support/SammlungGenerator.h"
#include "tests/support/gui/EchteEingabe.h"
#include "tests/ui/UiTestHilfe.h"
#include "ui/exchange/CDlgUebersicht.h"

namespace {

const bool eigeneAnzeige = testhilfe::eigeneAnzeigeMitManager();

class EingabeZeichenTest : public uitest::EchtFensterTest {
 protected:
  void SetUp() override {
    EchtFensterTest::SetUp();
    dieApp()->setVerzeichnisse();
    testhilfe::erzeugeSammlung({.boxen = 1, .dvds = 1, .filme = 1, .personen = 1, .funktionen = 1});
    frame = uitest::starte();
    ASSERT_TRUE(frame);
  }
  static wxTextCtrl* titelFeld() {
    wxWindow* dlg = testhilfe::fenster("Gesamtübersicht");
    return dlg ? dynamic_cast<wxTextCtrl*>(testhilfe::kind(dlg, CDlgUebersicht::IDC_TITEL))
               : nullptr;
  }
};

TEST_F(EingabeZeichenTest, TypedLettersWithoutAFormAreRefusedAndTheRestIsStored) {
  CDlgUebersicht dlg(frame);
  UebersichtDaten leer;
  dlg.setDaten(&leer);
  int ergebnis = 0;
  wxString gezeigt;
  testhilfe::Ablauf a;
  a.warteBis("Hauptfenster aktiv", [this] { return frame->IsActive(); })
      // from the event loop, as a menu command would, not inside the step
      .tu("Dialog", [&] { wxTheApp->CallAfter([&] { ergebnis = dlg.DoModal(); }); })
      .warteAufFenster("Gesamtübersicht")
      .klick([] { return titelFeld(); })
      .tippe("Zweiter \xC5\x81\xC3\xB3" "d\xC5\xBA \xF0\x9F\x98\x80 Film \xE2\x82\xAC")  // Łódź 😀 €
      .warteBis("getippt", [] { return titelFeld() && titelFeld()->GetValue().EndsWith(wxString(L"Film \u20AC")); })
      .tu("gezeigt", [&] { gezeigt = titelFeld()->GetValue(); })
      .klick([] { return testhilfe::knopf(testhilfe::fenster("Gesamtübersicht"), "Erzeugen"); })
      .warteBisZu("Gesamtübersicht");
  ASSERT_TRUE(a.laufe()) << a.fehler();
  EXPECT_EQ(ergebnis, plat::IDOK);
  // ó and € have their Windows-1252 forms; Ł, ź and 😀 were never typed in
  EXPECT_EQ(dlg.getFelder().Titel, "Zweiter \xF3" "d  Film \x80");
  EXPECT_EQ(gezeigt, plat::toUi(dlg.getFelder().Titel));
  EXPECT_EQ(dlg.getFelder().Titel.find('?'), std::string::npos);
}

TEST_F(EingabeZeichenTest, APasteOfSeveralSuchLettersIsRefusedWithAMessageNamingThem) {
  ASSERT_TRUE(wxTheClipboard->Open());
  wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(
      "Zweiter \xF0\x9F\x98\x80 Film \xE6\xBC\xA2\xE5\xAD\x97")));  // 😀 漢字
  wxTheClipboard->Close();
  CDlgUebersicht dlg(frame);
  UebersichtDaten leer;
  dlg.setDaten(&leer);
  // the message itself is read from the seam; the paste is a real Ctrl+V
  plat::MessageScript::install();
  plat::MessageScript::answer(plat::IDOK);
  testhilfe::Ablauf a;
  a.warteBis("Hauptfenster aktiv", [this] { return frame->IsActive(); })
      .tu("Dialog", [&] { wxTheApp->CallAfter([&] { dlg.DoModal(); }); })
      .warteAufFenster("Gesamtübersicht")
      .klick([] { return titelFeld(); })
      .tippe("Alt ")
      .taste("v", testhilfe::STRG)
      .warteBis("Meldung", [] { return !plat::MessageScript::shown().empty(); })
      .tu("Inhalt", [&] { EXPECT_EQ(titelFeld()->GetValue(), plat::toUi("Alt ")); })
      .taste("Escape")
      .warteBisZu("Gesamtübersicht");
  bool gelaufen = a.laufe();
  std::vector<plat::ShownMessage> gezeigt = plat::MessageScript::shown();
  plat::MessageScript::uninstall();
  ASSERT_TRUE(gelaufen) << a.fehler();
  ASSERT_EQ(gezeigt.size(), 1u);
  EXPECT_EQ(gezeigt[0].text, plat::refusedLettersMessage(U"\U0001F600\u6F22\u5B57"));
  EXPECT_NE(gezeigt[0].text.find("(U+1F600, U+6F22, U+5B57)"), std::string::npos);
  EXPECT_EQ(gezeigt[0].caption, "Hinweis");
}

}  // namespace
