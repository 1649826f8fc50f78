// The menu-bar windows under real input: keys pressed in them stay in them
// (no table byte changes from a key the window does not use), their menu
// commands run by click and by Alt and the mnemonic whether they were opened
// from the main window or from a dialog, and a window beneath a closed one is
// modal again.
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/wx/Printing.h"
#include "tests/support/SammlungGenerator.h"
#include "tests/support/gui/EchteEingabe.h"
#include "db/datenbank/Datenbank.h"
#include "tests/ui/UiTestHilfe.h"
#include "ui/main/CLeftView.h"
#include "ui/main/MenueIds.h"

namespace {

const bool eigeneAnzeige = testhilfe::eigeneAnzeigeMitManager();

using testhilfe::Ablauf;
using testhilfe::ALT;
using testhilfe::fenster;

class MenueFensterTest : public uitest::EchtFensterTest {
 protected:
  void SetUp() override {
    EchtFensterTest::SetUp();
    dieApp()->setVerzeichnisse();
    testhilfe::erzeugeSammlung({.boxen = 3, .dvds = 4, .filme = 6, .personen = 2, .funktionen = 1});
    frame = uitest::starte();
    ASSERT_TRUE(frame);
  }

  // Every file of the program folder but the settings, which closing a
  // window writes (its placement).
  std::map<std::string, std::string> tabellen() const {
    std::map<std::string, std::string> m;
    for (auto& e : std::filesystem::recursive_directory_iterator(ordner())) {
      if (!e.is_regular_file()) continue;
      std::string n = e.path().string();
      if (n.size() > 4 && (n.substr(n.size() - 4) == ".ini" || n.substr(n.size() - 4) == ".cfg"))
        continue;
      std::ifstream f(e.path(), std::ios::binary);
      std::ostringstream s;
      s << f.rdbuf();
      m[n] = s.str();
    }
    return m;
  }

  // The first item of the type below the tree's root, depth first.
  wxTreeItemId ersterVom(int typ) {
    wxTreeCtrl* b = frame->getTreeCtrl();
    std::function<wxTreeItemId(wxTreeItemId)> suche = [&](wxTreeItemId i) -> wxTreeItemId {
      if (i != b->GetRootItem() && CMainFrame::getTyp(frame->getLeftView()->getBaumElement(i)) == typ)
        return i;
      if (i != b->GetRootItem()) b->Expand(i);
      wxTreeItemIdValue c;
      for (wxTreeItemId k = b->GetFirstChild(i, c); k.IsOk(); k = b->GetNextChild(i, c))
        if (wxTreeItemId t = suche(k); t.IsOk()) return t;
      return wxTreeItemId();
    };
    return suche(b->GetRootItem());
  }

  // Clicks the item in the tree and waits until it is the selected one (a
  // click on the selected item would begin to rename it).
  void waehle(Ablauf& a, int typ) {
    a.tu("sichtbar", [this, typ] { frame->getTreeCtrl()->EnsureVisible(ersterVom(typ)); })
        .pause(50)
        .tu("Klick in den Baum",
            [this, typ] {
              wxTreeCtrl* b = frame->getTreeCtrl();
              if (b->GetSelection() != ersterVom(typ))
                testhilfe::eingabe::klickBaum(b, ersterVom(typ));
            })
        .warteBis("gewählt",
                  [this, typ] { return frame->getTreeCtrl()->GetSelection() == ersterVom(typ); });
  }
};

// How a menu-bar window is opened by real input with a record of the type
// selected in the tree, and its title.
struct Oeffner {
  const char* name;
  std::function<void(Ablauf&, int)> oeffne;
  std::function<const char*(int)> titel;
};

// "&Infoliste" of the selected record's menu in "&Objekte".
void oeffneInfoliste(Ablauf& a, int typ) {
  a.taste("o", ALT).taste(typ == I_BOX ? "b" : typ == I_DVD ? "d" : "f").taste("i");
}
const char* infoTitel(int typ) {
  return typ == I_BOX ? "Box-Info" : typ == I_DVD ? "Dvd-Info" : "Film-Info";
}

void oeffneSuche(Ablauf& a) {
  a.taste("d", ALT).taste("s").warteAufFenster("Suchen");
}

// The criteria search with one criterion that every box meets, searched:
// the hit list opens over the search dialog.
void oeffneTrefferliste(Ablauf& a) {
  oeffneSuche(a);
  // the first criterion and the first operator, by the keyboard
  a.klick([] { return testhilfe::kind(fenster("Suchen"), 1003); })
      .taste("Tab", testhilfe::UMSCHALT)
      .taste("Tab", testhilfe::UMSCHALT)
      .taste("Down")
      .taste("Tab")
      .taste("Down")
      .taste("Tab")
      .tippe("o")
      .taste("Return")
      .warteBis("eine Zeile in der Liste",
                [] {
                  auto* l = dynamic_cast<wxListCtrl*>(testhilfe::kind(fenster("Suchen"), 1005));
                  return l && l->GetItemCount() > 0;
                })
      .klick([] { return testhilfe::knopf(fenster("Suchen"), "Suchen"); })
      .warteAufFenster("Boxen:");
}

const std::vector<Oeffner>& oeffner() {
  static const std::vector<Oeffner> v = {
      {"Vormerklisten vom Hauptfenster", [](Ablauf& a, int) { a.taste("d", ALT).taste("v"); },
       [](int) { return "Vormerklisten"; }},
      {"Infoliste vom Hauptfenster", oeffneInfoliste, infoTitel},
      {"Trefferliste aus \"Suchen\"", [](Ablauf& a, int) { oeffneTrefferliste(a); },
       [](int) { return "Boxen:"; }},
  };
  return v;
}

// Delete, Insert and the context-menu key in each window, with a box, a DVD
// and a film selected in the tree: the main window's commands must not run,
// so no byte of the tables changes and no question of the main window shows.
TEST_F(MenueFensterTest, KeysInAMenuBarWindowStayInIt) {
  for (const Oeffner& o : oeffner()) {
    for (int typ : {I_BOX, I_DVD, I_FILM}) {
      SCOPED_TRACE(std::string(o.name) + " Typ " + std::to_string(typ));
      auto vorher = tabellen();
      Ablauf a;
      a.warteBis("Hauptfenster aktiv", [this] { return frame->IsActive(); });
      waehle(a, typ);
      o.oeffne(a, typ);
      std::string titel = o.titel(typ);
      a.warteAufFenster(titel);
      auto menueZu = [titel] {
        // a context menu of the window itself is closed again
        if (!fenster(titel)->IsActive()) testhilfe::eingabe::taste("Escape");
      };
      for (const char* t : {"Delete", "Insert", "Menu"})
        a.taste(t).pause(150).tu("Menü zu", menueZu).warteAufFenster(titel, 3000);
      a.taste("F10", testhilfe::UMSCHALT).pause(150).tu("Menü zu", menueZu);
      a.warteAufFenster(titel, 3000).taste("Escape").warteBisZu(titel);
      a.tu("übrige zu", [] {
        if (fenster("Suchen")) testhilfe::eingabe::taste("Escape");
      });
      a.warteBisZu("Suchen");
      ASSERT_TRUE(a.laufe()) << a.fehler();
      EXPECT_TRUE(vorher == tabellen()) << "a table changed";
      EXPECT_TRUE(frame->IsShown());
    }
  }
}

// A command directly on the bar of the text window: by Alt and its mnemonic
// and by a click on its title, opened from the main window and from the hit
// list of the search (a menu-bar window opened from a dialog).
TEST_F(MenueFensterTest, BarCommandsRunByMnemonicAndByClickAtAnyDepth) {
  std::string gedruckt;
  plat::setPrintHandler([&](wxPrintout&) {
    gedruckt = "ja";
    return false;
  });
  auto klickeDruck = [](const char* titel) {
    return [titel] {
      auto* f = dynamic_cast<wxFrame*>(fenster(titel));
      wxMenuBar* b = f ? f->GetMenuBar() : nullptr;
      if (!b) return;
      // "&Druck" is the bar's first title, at its left end
      wxRect r = b->GetScreenRect();
      testhilfe::eingabe::klickBildschirm(wxPoint(r.x + 12, r.y + r.height / 2));
    };
  };
  struct Fall {
    const char* name;
    std::function<void(Ablauf&)> oeffne;
    const char* titel;
  };
  std::vector<Fall> faelle = {
      {"Infoliste vom Hauptfenster", [](Ablauf& a) { oeffneInfoliste(a, I_BOX); }, "Box-Info"},
      {"Trefferliste aus \"Suchen\"", oeffneTrefferliste, "Boxen:"},
  };
  for (const Fall& f : faelle) {
    for (bool klick : {false, true}) {
      SCOPED_TRACE(std::string(f.name) + (klick ? " Klick" : " Alt"));
      gedruckt.clear();
      Ablauf a;
      a.warteBis("Hauptfenster aktiv", [this] { return frame->IsActive(); });
      waehle(a, I_BOX);
      f.oeffne(a);
      a.warteAufFenster(f.titel);
      if (klick)
        a.tu("Klick auf \"Druck\"", klickeDruck(f.titel));
      else
        a.taste("d", ALT);
      a.warteBis("gedruckt", [&] { return gedruckt == "ja"; }, 3000)
          .warteAufFenster(f.titel, 3000)
          .taste("Escape")
          .warteBisZu(f.titel);
      a.tu("übrige zu", [] {
        if (fenster("Suchen")) testhilfe::eingabe::taste("Escape");
      });
      a.warteBisZu("Suchen");
      EXPECT_TRUE(a.laufe()) << a.fehler();
    }
  }
  plat::setPrintHandler({});
}

// When the hit list closes, "Suchen" beneath it is modal again: it has the
// keyboard, and a click on the main window's tree selects nothing there.
TEST_F(MenueFensterTest, TheWindowBeneathIsModalAgainWhenANestedOneCloses) {
  wxTreeItemId vorher;
  Ablauf a;
  a.warteBis("Hauptfenster aktiv", [this] { return frame->IsActive(); });
  waehle(a, I_BOX);
  a.tu("Auswahl", [&] { vorher = frame->getTreeCtrl()->GetSelection(); });
  oeffneTrefferliste(a);
  a.taste("Escape")
      .warteBisZu("Boxen:")
      .warteAufFenster("Suchen", 3000)
      .tu("Klick auf einen Film im Baum",
          [this] { testhilfe::eingabe::klickBaum(frame->getTreeCtrl(), ersterVom(I_FILM)); })
      .pause(300)
      .warteBis("Auswahl unverändert",
                [&] { return frame->getTreeCtrl()->GetSelection() == vorher; }, 500)
      .warteAufFenster("Suchen", 2000)
      .taste("Escape")
      .warteBisZu("Suchen");
  EXPECT_TRUE(a.laufe()) << a.fehler();
}

}  // namespace
