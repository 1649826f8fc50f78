// What a window shows can be seen and used: the import questions' candidate
// box lies inside the dialog, clear of the buttons, and takes a typed choice
// through real clicks and keys; the memorial message shows its text whole.
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/control.h>
#include <wx/dcclient.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstring>
#include <functional>

#include "db/datenbank/Datenbank.h"
#include "platform/wx/Ui.h"
#include "tests/support/gui/EchteEingabe.h"
#include "tests/ui/TextPruefung.h"
#include "tests/ui/UiTestHilfe.h"
#include "ui/app/CDlgAnimText.h"
#include "ui/exchange/CDlgNeuesObjekt.h"

namespace {

const bool eigeneAnzeige = testhilfe::eigeneAnzeigeMitManager();

class SichtbarTest : public uitest::EchtFensterTest {};

// Opens a modal window outside the step's timer, as a click would, so that
// the following steps run inside its loop.
void oeffne(std::function<void()> f) { wxTheApp->CallAfter(std::move(f)); }

// The rectangle of a control in the coordinates of its dialog's client area.
wxRect imDialog(wxWindow* w) { return w->GetRect(); }

// Every button and the candidate box lie inside the client area, and the
// candidate box overlaps none of the other controls.
void pruefeLage(wxWindow* dlg) {
  ASSERT_TRUE(dlg);
  auto* kandidaten = dynamic_cast<wxComboBox*>(dlg->FindWindow(CDlgNeuBasis::IDC_KANDIDATEN));
  ASSERT_TRUE(kandidaten);
  const wxRect innen(wxPoint(0, 0), dlg->GetClientSize());
  const wxRect box = imDialog(kandidaten);
  EXPECT_TRUE(innen.Contains(box)) << "box " << box.x << "," << box.y << " " << box.width << "x"
                                   << box.height << " in " << innen.width << "x" << innen.height;
  EXPECT_GE(box.height, kandidaten->GetBestSize().GetHeight());
  for (wxWindow* k : dlg->GetChildren()) {
    if (k == kandidaten || !k->IsShown()) continue;
    EXPECT_FALSE(box.Intersects(imDialog(k))) << plat::fromUi(k->GetLabel());
    if (dynamic_cast<wxButton*>(k)) {
      EXPECT_TRUE(innen.Contains(imDialog(k))) << plat::fromUi(k->GetLabel());
    }
  }
}

using uitest::pruefeTexte;

TEST_F(SichtbarTest, MemorialMessageShowsItsWholeText) {
  CDlgAnimText dlg(nullptr);
  dlg.setTitel("In Erinnerung - ein-recht-langer-rechnername-im-netz");
  dlg.setText("Heute denken wir an die, die nicht mehr bei uns sind.\r\nFür sie brennt ein Licht.");
  int ergebnis = -1;
  auto fenster = [] { return testhilfe::fenster("In Erinnerung"); };
  testhilfe::Ablauf a;
  a.tu("Meldung öffnen", [&] { oeffne([&] { ergebnis = dlg.DoModal(); }); })
      .warteAufFenster("In Erinnerung")
      .tu("Texte", [&] {
        wxTopLevelWindow* f = fenster();
        pruefeTexte(f);
        // the caption fits the window beside the title bar's close box
        wxClientDC dc(f);
        dc.SetFont(f->GetFont().Bold());
        EXPECT_LT(dc.GetTextExtent(f->GetTitle()).GetWidth(), f->GetSize().GetWidth());
      })
      .klick([&] { return testhilfe::knopf(fenster(), "OK"); })
      .warteBisZu("In Erinnerung");
  ASSERT_TRUE(a.laufe()) << a.fehler();
  EXPECT_EQ(ergebnis, plat::IDOK);
}

TEST_F(SichtbarTest, ImportQuestionsShowTheirCandidateBoxAndTakeATypedChoice) {
  Datensatz1 a, b;
  a.id = 7;
  std::strcpy(a.cpText, "Thriller");
  b.id = 8;
  std::strcpy(b.cpText, "Drama");
  ListenElement eins, zwei;
  eins.pObjekt = &a;
  eins.pNext = &zwei;
  zwei.pObjekt = &b;

  CDlgNeuesObjekt dlg;
  dlg.setDaten(I_GENRE, "Krimii", &eins);
  int ergebnis = -1;
  auto fenster = [] { return testhilfe::fenster("Import"); };
  auto kandidaten = [&]() -> wxWindow* {
    wxWindow* f = fenster();
    return f ? f->FindWindow(CDlgNeuBasis::IDC_KANDIDATEN) : nullptr;
  };
  testhilfe::Ablauf ab;
  ab.tu("Frage öffnen", [&] { oeffne([&] { ergebnis = dlg.DoModal(); }); })
      .warteAufFenster("Import")
      .tu("Lage", [&] {
        pruefeLage(fenster());
        pruefeTexte(fenster());
      })
      .klick([&] { return testhilfe::knopf(fenster(), "Auswahl"); })
      .warteBis("Kandidaten frei", [&] { return kandidaten() && kandidaten()->IsEnabled(); })
      // a click into the box's text, then a name typed over the chosen entry
      .klick(kandidaten)
      .taste("a", testhilfe::STRG)
      .tippe("Krimi")
      .klick([&] { return testhilfe::knopf(fenster(), "OK"); })
      .warteBis("Name übernommen",
                [&] { return dlg.GetDlgItemText(CDlgNeuBasis::IDC_NAME) == "Krimi"; })
      .klick([&] { return testhilfe::knopf(fenster(), "OK"); })
      .warteBisZu("Import");
  ASSERT_TRUE(ab.laufe()) << ab.fehler();
  EXPECT_EQ(ergebnis, plat::IDOK);
  char puffer[129];
  dlg.getName(puffer);
  EXPECT_STREQ(puffer, "Krimi");

  // The person's question shares the layout below its three fields.
  Datensatz8 person;
  std::strcpy(person.cpName, "Muster");
  std::strcpy(person.cpVorname, "Max");
  CDlgNeuePerson p;
  p.setDaten(&person, nullptr);
  testhilfe::Ablauf ap;
  ap.tu("Frage öffnen", [&] { oeffne([&] { ergebnis = p.DoModal(); }); })
      .warteAufFenster("Import")
      .tu("Lage", [&] {
        pruefeLage(fenster());
        pruefeTexte(fenster());
      })
      .klick([&] { return testhilfe::knopf(fenster(), "Nicht"); })
      .warteBisZu("Import");
  ASSERT_TRUE(ap.laufe()) << ap.fehler();
  EXPECT_EQ(ergebnis, CDlgNeuBasis::IDNICHT);
}

}  // namespace

namespace {

// A message box as wide as its short text still shows its caption whole
// beside the title bar's buttons, and its text and buttons whole.
TEST_F(SichtbarTest, AMessageBoxShowsItsWholeCaption) {
  int ergebnis = -1;
  auto fenster = [] { return testhilfe::fenster("Versionsfehler"); };
  testhilfe::Ablauf a;
  a.tu("Meldung öffnen", [&] {
     oeffne([&] {
       ergebnis = plat::messageBox("IST-Version:\tV1.0\rSOLL-Version:\tV1.1", "Versionsfehler",
                                   plat::MB_OK | plat::MB_ICONERROR, nullptr);
     });
   })
      .warteAufFenster("Versionsfehler")
      .tu("Breite", [&] {
        wxTopLevelWindow* f = fenster();
        wxClientDC dc(f);
        dc.SetFont(f->GetFont().Bold());
        // the title bar's close box and margins need about 100 pixels
        EXPECT_GE(f->GetSize().GetWidth(), dc.GetTextExtent(f->GetTitle()).GetWidth() + 100);
        pruefeTexte(f);
      })
      .klick([&] { return testhilfe::knopf(fenster(), "OK"); })
      .warteBisZu("Versionsfehler");
  ASSERT_TRUE(a.laufe()) << a.fehler();
  EXPECT_EQ(ergebnis, plat::IDOK);
}

}  // namespace
