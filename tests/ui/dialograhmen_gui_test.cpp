// The common dialog frame: placement, list styles from the options, the
// resize rule, the Return rule, the report list's helpers (row data, column
// sort, sorted insertion, exact find, selection mark, Ctrl+A) and the
// menu-bar form of a dialog, in its real modal loop and through the script.
#include <wx/button.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include "platform/Registry.h"
#include "platform/wx/Ui.h"
#include "tests/ui/UiTestHilfe.h"
#include "ui/editors/CBerichtsListe.h"
#include "ui/editors/CDlgCoverLink.h"
#include "ui/editors/CDlgEditBox.h"
#include "ui/editors/CDlgEditDvd.h"
#include "ui/editors/CDlgEditFilm.h"
#include "ui/editors/CDlgRahmen.h"
#include "ui/editors/CDlgText.h"
#include "ui/editors/CDlgTitel.h"
#include "ui/main/MenueIds.h"

using uitest::FensterTest;

namespace {

// Only the menu command passes through wxIdVon(). The constant holds the converted id, so
// Append(), Bind() and runCommand() agree on it.
constexpr int ID_LISTE = 1030, ID_FELD = 1031, ID_HINZU = 1032, ID_MENUE_EINS = wxIdVon(40100);

// A dialog of the frame as the later dialogs are built.
class CDlgProbe : public CDlgBasis {
 public:
  // The name "probe" is the key of the stored placement, read back as "WP_probe". Passing 0 for
  // art gives a dialog without a sizing border, which also gets no minimum size.
  explicit CDlgProbe(unsigned art = RAHMEN_GROESSE) : CDlgBasis(nullptr, "Probe", "probe", art) {
    setVorlage(200, 120);
    if (art & RAHMEN_GROESSE) setMindestGroesse(305, 290);
  }
  CBerichtsListe* liste = nullptr;
  // One entry for each call of layout(), so a test can count the calls and see the size the last
  // one was given.
  std::vector<wxSize> layouts;
  bool initAufruf = false;

  // The base call comes first because the list must exist before columns are added.
  // setInitialisiert() comes last: it releases the resize rule and causes the first layout, which
  // should find the dialog complete.
  bool OnInitDialog() override {
    CDlgBasis::OnInitDialog();
    liste->InsertColumn(0, "Titel", 80);
    liste->InsertColumn(1, "Regie", 80);
    liste->InsertColumn(2, "Jahr", 40);
    liste->setSortierbar(true);
    liste->setStrgA(true);
    setInitialisiert();
    return true;
  }
  // The default button adds the field's text; Return on an empty field.
  void OnHinzu() {
    // leereEingabe() returns true for an empty text and, if the option says so, also ends the
    // dialog. In both cases nothing is added.
    std::string text = GetDlgItemText(ID_FELD);
    if (leereEingabe(text)) return;
    liste->fuegeSortiert(0, {text, "", ""});
  }

 protected:
  void createControls() override {
    // Position and size are given in the template's units and converted by du() and duSize(). The
    // controls belong to client(), which destroys them, so liste is only a reference.
    liste = new CBerichtsListe(client(), ID_LISTE, du(7, 7), duSize(186, 80));
    new wxTextCtrl(client(), ID_FELD, wxString(), du(7, 95), duSize(120, 12));
    auto* b =
        new wxButton(client(), ID_HINZU, plat::toUi("Hinzufügen"), du(135, 95), duSize(58, 14));
    b->SetDefault();
    b->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnHinzu(); });
  }
  void layout(const wxSize& c) override { layouts.push_back(c); }
};

// The menu-bar form.
class CDlgMenueProbe : public CDlgMenueBasis {
 public:
  CDlgMenueProbe() : CDlgMenueBasis(nullptr, "Menüprobe", "menueprobe", RAHMEN_GROESSE) {
    setVorlage(180, 100);
  }
  int befehle = 0;
  bool elternGesperrt = false;

 protected:
  void createControls() override {
    auto* leiste = new wxMenuBar;
    auto* m = new wxMenu;
    m->Append(ID_MENUE_EINS, plat::toUi("&Eins"));
    leiste->Append(m, plat::toUi("&Druck"));
    SetMenuBar(leiste);
    // Bound to the one menu id, so befehle counts this command and no other menu event.
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { ++befehle; }, ID_MENUE_EINS);
    new wxButton(client(), plat::IDOK, plat::toUi("OK"), du(65, 80), duSize(50, 14));
  }
};

std::vector<std::string> spalte(CBerichtsListe* l, int s) {
  std::vector<std::string> t;
  for (int i = 0; i < l->GetItemCount(); ++i) t.push_back(l->getText(i, s));
  return t;
}

// Stands in for a click on the column header. ProcessEvent() handles it before returning, so the
// new order can be checked on the next line.
void klickeSpalte(CBerichtsListe* l, int s) {
  wxListEvent e(wxEVT_LIST_COL_CLICK, l->GetId());
  e.SetEventObject(l);
  e.SetColumn(s);
  l->GetEventHandler()->ProcessEvent(e);
}

}  // namespace

// The editors' captions, as their windows show them.
TEST_F(FensterTest, EditorCaptions) {
  CDlgEditBox box;
  CDlgEditDvd dvd;
  CDlgEditFilm film;
  CDlgTitel titel;
  CDlgText text;
  CDlgCoverLink link;
  const std::pair<plat::ModalWindow*, const char*> faelle[] = {
      {&box, "Box"},         {&dvd, "DVD"},          {&film, "Film"},
      {&titel, "DVD-Titel"}, {&text, "Film-Inhalt"}, {&link, "Cover-Link wählen..."}};
  for (const auto& [dlg, caption] : faelle) EXPECT_EQ(dlg->caption(), caption);
}

TEST_F(FensterTest, PlacementIsStoredAtCloseAndRestoredAtTheNextOpening) {
  std::string wp;
  // No placement is stored at the start, so the value found later must come from closing the
  // dialog.
  EXPECT_FALSE(plat::Registry::readString("WP_probe", wp));
  plat::DialogScript::expect<CDlgProbe>([](CDlgProbe& d) {
    EXPECT_EQ(plat::fromUi(d.GetTitle()), "Probe");
    EXPECT_TRUE(d.GetIcon().IsOk());
    EXPECT_EQ(d.GetMinSize(), wxSize(305, 290));
    EXPECT_EQ(d.GetClientSize(), d.duSize(200, 120));  // the template's size
    // Both sides lie above the minimum of 305 by 290, so the size is not corrected and must come
    // back exactly.
    d.SetSize(wxRect(60, 70, 420, 330));
    d.OnOK();
  });
  {
    CDlgProbe d;
    EXPECT_EQ(d.DoModal(), plat::IDOK);
  }
  ASSERT_TRUE(plat::Registry::readString("WP_probe", wp));
  // Ten commas separate eleven values.
  EXPECT_EQ(std::count(wp.begin(), wp.end(), ','), 10) << wp;
  plat::DialogScript::expect<CDlgProbe>([](CDlgProbe& d) {
    EXPECT_EQ(d.GetSize(), wxSize(420, 330));
    d.OnCancel();
  });
  CDlgProbe d2;
  EXPECT_EQ(d2.DoModal(), plat::IDCANCEL);
}

TEST_F(FensterTest, ListStylesAreReadWhenADialogOpens) {
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  frame->getOptionen()->flag[OPT_GITTERLINIEN] = 1;
  // The scripts are used in the order they are queued. This one switches the option off while its
  // dialog is open, and the next dialog must then open without grid lines.
  plat::DialogScript::expect<CDlgProbe>([this](CDlgProbe& d) {
    d.setFrame(frame);
    EXPECT_TRUE(d.liste->hatGitter());
    frame->getOptionen()->flag[OPT_GITTERLINIEN] = 0;  // while open: no change
    EXPECT_TRUE(d.liste->hatGitter());
    d.OnCancel();
  });
  plat::DialogScript::expect<CDlgProbe>([](CDlgProbe& d) {
    EXPECT_FALSE(d.liste->hatGitter());
    d.OnCancel();
  });
  {
    CDlgProbe d;
    d.setFrame(frame);
    d.DoModal();
  }
  CDlgProbe d;
  d.setFrame(frame);
  d.DoModal();
}

TEST_F(FensterTest, ResizeRuleWaitsForTheInitialisedFlag) {
  plat::DialogScript::expect<CDlgProbe>([](CDlgProbe& d) {
    size_t vorher = d.layouts.size();
    EXPECT_GE(vorher, 1u);  // once when the flag was set
    d.SetSize(wxSize(500, 400));
    // The size event is sent by hand, so the check does not depend on when the window system would
    // deliver one.
    wxSizeEvent groesser(d.GetSize(), d.GetId());
    d.ProcessWindowEvent(groesser);
    ASSERT_GT(d.layouts.size(), vorher);
    EXPECT_EQ(d.layouts.back(), d.GetClientSize());
    d.OnCancel();
  });
  CDlgProbe d;
  d.DoModal();
  // no layout before the dialog was initialised: sizes set at creation don't count
  plat::DialogScript::expect<CDlgProbe>([](CDlgProbe& d) { d.OnCancel(); });
  // The counterpart with art 0: its list stays empty although it runs through the same
  // OnInitDialog().
  CDlgProbe fest(0);
  fest.DoModal();
  EXPECT_TRUE(fest.layouts.empty()) << "a dialog without sizing border lays out nothing";
}

TEST_F(FensterTest, ReturnOnAnEmptyFieldClosesOnlyWhenTheOptionSaysSo) {
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  for (int ok : {0, 1}) {
    frame->getOptionen()->flag[OPT_LEER_EINGABE_OK] = static_cast<uint8_t>(ok);
    plat::DialogScript::expect<CDlgProbe>([ok](CDlgProbe& d) {
      // Calls what the default button does. With the option at 1 this already ends the dialog with
      // OK; with 0 it stays open, takes "Zorro" and is cancelled, which gives the two results
      // checked below.
      d.OnHinzu();  // empty field
      EXPECT_EQ(d.ended(), ok == 1);
      EXPECT_EQ(d.liste->GetItemCount(), 0);
      if (!ok) {
        d.SetDlgItemText(ID_FELD, "Zorro");
        d.OnHinzu();
        EXPECT_EQ(d.liste->GetItemCount(), 1);
        d.OnCancel();
      }
    });
    CDlgProbe d;
    d.setFrame(frame);
    EXPECT_EQ(d.DoModal(), ok ? plat::IDOK : plat::IDCANCEL);
  }
}

TEST_F(FensterTest, ColumnClicksSortByTheRowDataEmptyTextsIncluded) {
  plat::DialogScript::expect<CDlgProbe>([](CDlgProbe& d) {
    CBerichtsListe* l = d.liste;
    // The first argument is the row's key. It travels with the row, so the checks below can tell
    // which film stands where after sorting.
    l->fuegeZeile(1, {"alien", "Scott", "1979"});
    l->fuegeZeile(2, {"Brazil", "", "1985"});  // empty middle column
    l->fuegeZeile(3, {"Zorro", "Campbell", "1998"});
    l->fuegeZeile(4, {"abyss", "Cameron", ""});
    // 'B' and 'Z' have smaller byte values than 'a', so "Zorro" comes before "abyss".
    klickeSpalte(l, 0);  // bytes: upper case first
    EXPECT_EQ(spalte(l, 0), (std::vector<std::string>{"Brazil", "Zorro", "abyss", "alien"}));
    klickeSpalte(l, 0);  // same column: descending
    EXPECT_EQ(spalte(l, 0), (std::vector<std::string>{"alien", "abyss", "Zorro", "Brazil"}));
    // A different column starts ascending again, although the last click on the title column had
    // turned the order round.
    klickeSpalte(l, 1);  // the empty text first; the year column stays in its place
    EXPECT_EQ(spalte(l, 1), (std::vector<std::string>{"", "Cameron", "Campbell", "Scott"}));
    klickeSpalte(l, 2);
    EXPECT_EQ(spalte(l, 2), (std::vector<std::string>{"", "1979", "1985", "1998"}));
    // Sorted by year, "abyss" with its empty year leads with key 4. "alien" from 1979 follows, and
    // "Brazil" from 1985 with key 2 stands in row 2.
    EXPECT_EQ(l->getKey(0), 4);
    EXPECT_EQ(l->getZeilenDaten(2)->key, 2);
    EXPECT_EQ(CApplikation::getString(l->getZeilenDaten(2), 2), "1985");
    // a column past the last one changes nothing
    std::vector<std::string> vorher = spalte(l, 0);
    klickeSpalte(l, 7);
    EXPECT_EQ(spalte(l, 0), vorher);
    d.OnCancel();
  });
  CDlgProbe d;
  d.DoModal();
}

TEST_F(FensterTest, SortedInsertionExactFindSelectionMarkAndCtrlA) {
  plat::DialogScript::expect<CDlgProbe>([](CDlgProbe& d) {
    CBerichtsListe* l = d.liste;
    // The insertion ignores case, unlike the column sort. "Alien" counts as equal to "alien" and
    // goes behind it, and "Ärger" comes after the plain letters.
    for (const char* t : {"Matrix", "alien", "Ärger", "brazil", "Alien"})
      l->fuegeSortiert(0, {t, "", ""});
    EXPECT_EQ(spalte(l, 0),
              (std::vector<std::string>{"alien", "Alien", "brazil", "Matrix", "Ärger"}));
    EXPECT_EQ(l->findeExakt("ALIEN"), 0);
    // The second argument is the row after which the search begins, so 0 skips "alien" and finds
    // "Alien" in row 1.
    EXPECT_EQ(l->findeExakt("ALIEN", 0), 1);
    EXPECT_EQ(l->findeExakt("äRGER"), 4);
    EXPECT_EQ(l->findeExakt("Ali"), -1);  // exact, not a prefix
    EXPECT_EQ(l->getSelectionMark(), -1);
    l->waehle(3);
    EXPECT_EQ(l->getSelectionMark(), 3);
    // Row 1 lies above the mark, so the mark moves from 3 to 2 to stay on the same entry.
    l->loescheZeile(1);
    EXPECT_EQ(l->getSelectionMark(), 2);  // still "Matrix"
    EXPECT_EQ(l->getText(l->getSelectionMark(), 0), "Matrix");
    EXPECT_FALSE(l->bearbeiteTaste('A', false));
    EXPECT_TRUE(l->bearbeiteTaste('A', true));
    // Four rows are left of the five inserted, and Ctrl+A selects them all. With setStrgA(false)
    // the same key is not handled and nothing is selected.
    EXPECT_EQ(l->getAuswahl().size(), 4u);
    l->setStrgA(false);
    l->waehleKeine();
    EXPECT_FALSE(l->bearbeiteTaste('A', true));
    EXPECT_TRUE(l->getAuswahl().empty());
    l->loescheAlle();
    EXPECT_EQ(l->GetItemCount(), 0);
    EXPECT_EQ(l->getSelectionMark(), -1);
    d.OnCancel();
  });
  CDlgProbe d;
  d.DoModal();
}

TEST_F(FensterTest, MenuBarDialogThroughTheScript) {
  plat::DialogScript::expect<CDlgMenueProbe>([](CDlgMenueProbe& d) {
    ASSERT_TRUE(d.GetMenuBar());
    EXPECT_EQ(plat::fromUi(d.GetMenuBar()->GetMenuLabel(0)), "&Druck");
    // runCommand() returns true when a handler took the command, and the counter shows that it was
    // the dialog's own.
    EXPECT_TRUE(d.runCommand(ID_MENUE_EINS));
    EXPECT_EQ(d.befehle, 1);
    EXPECT_FALSE(d.IsShown());
    d.OnOK();
  });
  CDlgMenueProbe d;
  EXPECT_EQ(d.DoModal(), plat::IDOK);
  std::string wp;
  EXPECT_TRUE(plat::Registry::readString("WP_menueprobe", wp));
}

TEST_F(FensterTest, MenuBarDialogIsModalInItsOwnLoop) {
  // Without the script layer DoModal() runs a real event loop, which the call queued below has to
  // end.
  plat::DialogScript::uninstall();  // the real loop
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  CDlgMenueProbe d;
  bool gelaufen = false;
  // Queued before DoModal() and run by its loop. The references to d and gelaufen hold because
  // both live until the end of the test.
  wxTheApp->CallAfter([&] {
    gelaufen = true;
    EXPECT_TRUE(d.IsShown());
    EXPECT_EQ(plat::ModalWindow::topOpen(), &d) << "the modal window on top while it runs";
    EXPECT_EQ(d.GetParent(), frame) << "it stays over the main window";
    d.runCommand(ID_MENUE_EINS);
    // Escape cancels, as in a dialog
    wxKeyEvent esc(wxEVT_CHAR_HOOK);
    // This key press ends the loop; without it DoModal() would not return.
    esc.m_keyCode = WXK_ESCAPE;
    esc.SetEventObject(&d);
    d.ProcessWindowEvent(esc);
  });
  // The dialog is created without a parent, and the check inside the loop expects the main window
  // in that place, so that window is made the top window before DoModal().
  wxTheApp->SetTopWindow(frame);
  EXPECT_EQ(d.DoModal(), plat::IDCANCEL);
  // Makes sure the queued checks really ran, as they would otherwise be skipped without a trace.
  EXPECT_TRUE(gelaufen);
  EXPECT_EQ(d.befehle, 1);
  EXPECT_FALSE(d.IsShown());
  EXPECT_EQ(plat::ModalWindow::openCount(), 0u);
  plat::DialogScript::install();  // for the fixture's end
}
