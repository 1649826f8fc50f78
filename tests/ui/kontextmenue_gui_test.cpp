// The context menus of the result lists and the hit list's "XML..." under
// real input: a right click on a row opens the menu, a click on an entry (or
// its mnemonic) runs it, and what it runs shows: the window it opens appears,
// the XML text it shows can be saved to a file.
#include <wx/listctrl.h>
#include <wx/time.h>
#include <wx/treectrl.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "db/datenbank/Datenbank.h"
#include "platform/wx/FileChooser.h"
#include "platform/wx/Ui.h"
#include "tests/support/SammlungGenerator.h"
#include "tests/support/gui/EchteEingabe.h"
#include "tests/ui/UiTestHilfe.h"
#include "ui/main/CLeftView.h"
#include "ui/organise/CDlgSuchTags.h"

namespace {

const bool eigeneAnzeige = testhilfe::eigeneAnzeigeMitManager();

using testhilfe::Ablauf;
using testhilfe::ALT;
using testhilfe::fenster;

// The first report list among the window's children.
wxListCtrl* ersteListe(wxWindow* w) {
  if (!w) return nullptr;
  if (auto* l = dynamic_cast<wxListCtrl*>(w)) return l;
  for (wxWindow* k : w->GetChildren())
    if (wxListCtrl* l = ersteListe(k)) return l;
  return nullptr;
}

class KontextMenueTest : public uitest::EchtFensterTest {
 protected:
  void SetUp() override {
    EchtFensterTest::SetUp();
    dieApp()->setVerzeichnisse();
    testhilfe::erzeugeSammlung({.boxen = 3, .dvds = 4, .filme = 6, .personen = 2, .funktionen = 1});
    // a watch list to put hits on, a tag on each box for the tag search
    Datensatz1 n;
    std::strcpy(n.cpText, "Liste A");
    datenbank.insertVormerkName(n);
    for (int32_t id : {1, 2, 3}) dieApp()->schreibeTagTexte(1, id, {"Lieblingsbox"});
    frame = uitest::starte();
    ASSERT_TRUE(frame);
    plat::FileChooserScript::install();
  }
  void TearDown() override {
    EXPECT_EQ(plat::FileChooserScript::unanswered(), 0u);
    EXPECT_TRUE(plat::FileChooserScript::errors().empty());
    plat::FileChooserScript::uninstall();
    EchtFensterTest::TearDown();
  }

  // The main window active with the first box selected by a click.
  void bereite(Ablauf& a) {
    a.warteBis("Hauptfenster aktiv", [this] { return frame->IsActive(); });
    a.tu("sichtbar", [this] { frame->getTreeCtrl()->EnsureVisible(ersteBox()); })
        .pause(50)
        .tu("Klick in den Baum",
            [this] {
              wxTreeCtrl* b = frame->getTreeCtrl();
              if (b->GetSelection() != ersteBox()) testhilfe::eingabe::klickBaum(b, ersteBox());
            })
        .warteBis("gewählt", [this] { return frame->getTreeCtrl()->GetSelection() == ersteBox(); });
  }

  wxTreeItemId ersteBox() {
    wxTreeCtrl* b = frame->getTreeCtrl();
    wxTreeItemIdValue c;
    for (wxTreeItemId k = b->GetFirstChild(b->GetRootItem(), c); k.IsOk();
         k = b->GetNextChild(b->GetRootItem(), c))
      if (CMainFrame::getTyp(frame->getLeftView()->getBaumElement(k)) == I_BOX) return k;
    return wxTreeItemId();
  }

  // Escape until only the main window is shown.
  void schliesseUebrige(Ablauf& a) {
    a.warteBis(
        "übrige zu",
        [this] {
          bool offen = false;
          for (wxWindow* f : wxTopLevelWindows) offen |= f != frame && f->IsShown();
          if (!offen) return true;
          static long long zuletzt = 0;
          long long jetzt = wxGetLocalTimeMillis().GetValue();
          if (jetzt - zuletzt > 300) {
            zuletzt = jetzt;
            testhilfe::eingabe::taste("Escape");
          }
          return false;
        },
        8000);
  }
};

// "Suchen" with one criterion that every box meets, searched: the hit list
// opens over the search dialog.
void oeffneTrefferliste(Ablauf& a) {
  a.taste("d", ALT).taste("s").warteAufFenster("Suchen");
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

// "Tags suchen" for the tag of the boxes: the found tags open over it.
void oeffneTagTreffer(Ablauf& a) {
  a.taste("d", ALT).taste("t").warteAufFenster("Tags suchen");
  // the text field takes several lines: Return does not search
  a.klick([] { return testhilfe::kind(fenster("Tags suchen"), CDlgSuchTags::IDC_TEXT); })
      .tippe("Lieblings*")
      .klick([] { return testhilfe::knopf(fenster("Tags suchen"), "Suchen"); })
      .warteAufFenster("Gefundene Tags");
}

// The first row chosen by a click, then the context menu by a right click
// on it.
void kontextMenue(Ablauf& a, const std::string& titel) {
  a.tu("Zeile gewählt", [titel] { testhilfe::eingabe::klickZeile(ersteListe(fenster(titel)), 0); })
      .warteBis("eine Zeile gewählt",
                [titel] { return ersteListe(fenster(titel))->GetSelectedItemCount() == 1; })
      .pause(150)
      .tu("Rechtsklick",
          [titel] { testhilfe::eingabe::klickZeile(ersteListe(fenster(titel)), 0, true); })
      .warteBis("Menü offen", [] { return testhilfe::eingabe::menueOffen(); }, 3000)
      .pause(100);
}

// Each entry of the context menus, chosen by a click and by its mnemonic
// where it has one: the window it opens appears over the list (the tags
// dialog for the object of the row), and once that is closed the list has
// the keyboard again.
TEST_F(KontextMenueTest, ContextMenuEntriesOpenTheirWindows) {
  struct Eintrag {
    const char* text;
    const char* taste;    // null: no mnemonic
    const char* fenster;  // the beginning of the title of the window it opens
  };
  struct Fall {
    const char* name;
    std::function<void(Ablauf&)> oeffne;
    const char* titel;
    int titelSpalte;  // the column of the row's object title
    std::vector<Eintrag> eintraege;
  };
  std::vector<Fall> faelle = {
      {"Trefferliste aus \"Suchen\"", oeffneTrefferliste, "Boxen:", 0,
       {{"Tags", nullptr, "Tags für"}, {"&Stempeltags...", "s", "Stempel-Tags"}}},
      {"Gefundene Tags aus \"Tags suchen\"", oeffneTagTreffer, "Gefundene Tags", 1,
       {{"&Tags", "t", "Tags für"}, {"&Vormerken", "v", "Vormerklisten"}}},
  };
  for (const Fall& f : faelle) {
    for (const Eintrag& e : f.eintraege) {
      for (bool klick : {true, false}) {
        if (!klick && !e.taste) continue;
        SCOPED_TRACE(std::string(f.name) + ": " + e.text + (klick ? " Klick" : " Taste"));
        std::string titel = f.titel;
        std::string ziel = e.fenster;
        Ablauf a;
        bereite(a);
        f.oeffne(a);
        kontextMenue(a, titel);
        std::string objekt;
        a.tu("Titel der Zeile", [titel, &objekt, &f] {
          objekt = plat::fromUi(ersteListe(fenster(titel))->GetItemText(0, f.titelSpalte));
        });
        if (klick)
          a.tu(std::string("Klick auf ") + e.text,
               [&e] { testhilfe::eingabe::klickMenueEintrag(e.text); });
        else
          a.taste(e.taste);
        a.warteBis(ziel + " offen",
                   [ziel] {
                     wxTopLevelWindow* w = fenster(ziel);
                     return w && w->IsActive();
                   },
                   5000)
            .tu("für das Objekt der Zeile",
                [ziel, &objekt] {
                  if (ziel == "Tags für") {
                    EXPECT_FALSE(objekt.empty());
                    EXPECT_NE(testhilfe::titel(fenster(ziel)).find("\"" + objekt + "\""),
                              std::string::npos)
                        << testhilfe::titel(fenster(ziel)) << " / " << objekt;
                  }
                })
            .pause(100)
            .taste("Escape")
            .warteBis(ziel + " zu", [ziel] { return !fenster(ziel); }, 3000)
            .warteAufFenster(titel, 3000)
            .taste("Escape")
            .warteBisZu(titel);
        schliesseUebrige(a);
        EXPECT_TRUE(a.laufe()) << a.fehler();
      }
    }
  }
}

// "XML..." on the bar of the hit list and of the found tags, clicked: the
// XML text of the selected hit opens, and its "&Speichern" writes it to the
// file chosen.
TEST_F(KontextMenueTest, XmlOfTheHitsOpensAndIsSaved) {
  struct Fall {
    const char* name;
    std::function<void(Ablauf&)> oeffne;
    const char* titel;
    int titelSpalte;  // the column of the row's object title
  };
  std::vector<Fall> faelle = {
      {"Trefferliste aus \"Suchen\"", oeffneTrefferliste, "Boxen:", 0},
      {"Gefundene Tags aus \"Tags suchen\"", oeffneTagTreffer, "Gefundene Tags", 1},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    std::string datei = ordner() + "/ausgabe-" + std::to_string(&f - faelle.data()) + ".xml";
    std::filesystem::remove(datei);
    plat::FileChooserScript::answer(datei);
    std::string titel = f.titel, boxTitel;
    Ablauf a;
    bereite(a);
    f.oeffne(a);
    a.tu("Zeile gewählt", [titel] { testhilfe::eingabe::klickZeile(ersteListe(fenster(titel)), 0); })
        .warteBis("eine Zeile gewählt",
                  [titel, &boxTitel, &f] {
                    wxListCtrl* l = ersteListe(fenster(titel));
                    if (l->GetSelectedItemCount() != 1) return false;
                    boxTitel = plat::fromUi(l->GetItemText(0, f.titelSpalte));
                    return true;
                  })
        .pause(150)
        .tu("Klick auf XML...",
            [titel] { testhilfe::eingabe::klickMenueTitel(fenster(titel), "XML..."); })
        .warteAufFenster("XML-Ausgabe", 5000)
        .taste("s", ALT)
        .warteBis("Datei geschrieben",
                  [datei] { return std::filesystem::exists(datei); }, 5000)
        .pause(100)
        .warteAufFenster("XML-Ausgabe", 3000)
        .taste("Escape")
        .warteBisZu("XML-Ausgabe");
    schliesseUebrige(a);
    EXPECT_TRUE(a.laufe()) << a.fehler();
    std::ifstream in(datei, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    std::string xml = s.str();
    EXPECT_EQ(xml.rfind("<?xml", 0), 0u) << xml;
    EXPECT_NE(xml.find("<Box "), std::string::npos) << xml;
    EXPECT_FALSE(boxTitel.empty());
    EXPECT_NE(xml.find("Titel=\"" + boxTitel + "\""), std::string::npos) << boxTitel << "\n" << xml;
    EXPECT_NE(xml.find("</KAVEX_4>"), std::string::npos) << xml;
  }
}

}  // namespace
