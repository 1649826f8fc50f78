// How the dialogs meet a person at the keyboard: Escape closes the dialogs
// that have only an OK button, the first typed letters land in the first
// field of each editor, message boxes speak German and show their icon, and
// a window opens over its parent and on the screen.
#include <wx/display.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "exchange/HttpDownload.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "platform/wx/MessageBox.h"
#include "platform/wx/Ui.h"
#include "tests/support/SammlungGenerator.h"
#include "tests/support/TestServer.h"
#include "tests/support/gui/EchteEingabe.h"
#include "tests/ui/UiTestHilfe.h"
#include "ui/app/CDlgAnimText.h"
#include "ui/app/CDlgInfo.h"
#include "ui/main/CDlgDvdInfo.h"
#include "ui/main/CLeftView.h"
#include "ui/editors/CDlgPersonen.h"
#include "ui/editors/CDlgEditFilm.h"
#include "ui/organise/CDlgFilterEintrag.h"
#include "ui/organise/CDlgUmbenennen.h"

namespace {

const bool eigeneAnzeige = testhilfe::eigeneAnzeigeMitManager();

using testhilfe::fenster;
using testhilfe::kind;
using testhilfe::knopf;

class FensterverhaltenTest : public uitest::EchtFensterTest {
 protected:
  void SetUp() override {
    EchtFensterTest::SetUp();
    dieApp()->setVerzeichnisse();
    testhilfe::erzeugeSammlung({.boxen = 2, .dvds = 3, .filme = 4, .personen = 2, .funktionen = 1});
    frame = uitest::starte();
    ASSERT_TRUE(frame);
  }
  testhilfe::Ablauf& bereit(testhilfe::Ablauf& a) {
    return a.warteBis("Hauptfenster aktiv", [this] { return frame->IsActive(); });
  }
  // Opens a dialog from the main window's loop, as a command would.
  static void spaeter(std::function<void()> f) { wxTheApp->CallAfter(std::move(f)); }
  wxTreeItemId ersterFilm() {
    CLeftView* baum = frame->getLeftView();
    wxTreeItemIdValue c1, c2, c3;
    for (wxTreeItemId box = baum->GetFirstChild(baum->GetRootItem(), c1); box.IsOk();
         box = baum->GetNextChild(baum->GetRootItem(), c1)) {
      baum->Expand(box);
      for (wxTreeItemId dvd = baum->GetFirstChild(box, c2); dvd.IsOk();
           dvd = baum->GetNextChild(box, c2)) {
        baum->Expand(dvd);
        for (wxTreeItemId f = baum->GetFirstChild(dvd, c3); f.IsOk(); f = baum->GetNextChild(dvd, c3))
          if (CMainFrame::getTyp(baum->getBaumElement(f)) == 6) return f;
      }
    }
    return wxTreeItemId();
  }
};

// Escape ends each dialog whose only button is OK, as its close box does.
TEST_F(FensterverhaltenTest, EscapeClosesEveryOkOnlyDialog) {
  struct Fall {
    const char* titel;
    std::function<void(testhilfe::Ablauf&)> oeffne;
  };
  CMainFrame* f = frame;
  const Fall faelle[] = {
      {"Anzahl", [](testhilfe::Ablauf& a) { a.taste("d", testhilfe::ALT).taste("a"); }},
      {"Info über die Quillor",
       [f](testhilfe::Ablauf& a) {
         a.tu("öffnen", [f] { spaeter([f] { CDlgInfo(f).DoModal(); }); });
       }},
      {"DVD-Informationen",
       [f](testhilfe::Ablauf& a) {
         a.tu("öffnen", [f] {
           spaeter([f] {
             CDlgDvdInfo d(f);
             d.setDaten(nullptr);
             d.DoModal();
           });
         });
       }},
      {"In Erinnerung",
       [f](testhilfe::Ablauf& a) {
         a.tu("öffnen", [f] {
           spaeter([f] {
             CDlgAnimText d(f);
             d.setTitel("In Erinnerung - Rechner");
             d.setText("Text");
             d.DoModal();
           });
         });
       }},
      {"Suchen", [](testhilfe::Ablauf& a) { a.taste("d", testhilfe::ALT).taste("s"); }},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.titel);
    testhilfe::Ablauf a;
    bereit(a);
    fall.oeffne(a);
    a.warteAufFenster(fall.titel).taste("Escape").warteBisZu(fall.titel, 3000);
    EXPECT_TRUE(a.laufe()) << a.fehler();
  }
}

// The first letters typed into a freshly opened editor land in its first
// editable field: never in a read-only field, never on a button whose
// mnemonic they would press, never on a radio button.
TEST_F(FensterverhaltenTest, TypedLettersLandInTheFirstFieldOfEachEditor) {
  struct Fall {
    const char* titel;
    std::function<void(testhilfe::Ablauf&)> oeffne;
    std::vector<int> felder;  // the field that must get the text (either of them)
  };
  CMainFrame* f = frame;
  wxTreeItemId film = ersterFilm();
  ASSERT_TRUE(film.IsOk());
  const Fall faelle[] = {
      {"Umbenennen",
       [f](testhilfe::Ablauf& a) {
         a.tu("öffnen", [f] {
           spaeter([f] {
             CDlgUmbenennen d(f);
             d.SetNamen("Alter Name", "");
             d.DoModal();
           });
         });
       },
       {CDlgUmbenennen::IDC_NEU}},
      {"Filtereintrag",
       [f](testhilfe::Ablauf& a) {
         a.tu("öffnen", [f] {
           spaeter([f] {
             CDlgFilterEintrag d(f);
             d.setDaten("intern", "", "Genre");
             d.DoModal();
           });
         });
       },
       {CDlgFilterEintrag::IDC_EXTERN}},
      {"Personen",
       [](testhilfe::Ablauf& a) { a.taste("o", testhilfe::ALT).taste("p"); },
       {CDlgPersonen::ID_NAME, CDlgPersonen::ID_NACHNAME}},
      {"Film",
       [this, film](testhilfe::Ablauf& a) {
         a.tu("Film wählen", [this, film] { frame->getLeftView()->SelectItem(film); })
             .pause(100)
             .taste("o", testhilfe::ALT)
             .taste("f")
             .taste("b");
       },
       {CDlgEditFilm::IDC_TITEL}},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.titel);
    std::string getippt;
    std::string offen;
    testhilfe::Ablauf a;
    bereit(a);
    fall.oeffne(a);
    a.warteAufFenster(fall.titel)
        .tippe("qz")
        .pause(100)
        .tu("lesen",
            [&] {
              wxTopLevelWindow* w = testhilfe::aktivesFenster();
              offen = w ? testhilfe::titel(w) : "";
              for (int id : fall.felder)
                if (auto* t = dynamic_cast<wxTextCtrl*>(w ? kind(w, id) : nullptr);
                    t && plat::fromUi(t->GetValue()) == "qz")
                  getippt = "qz";
            })
        .taste("Escape")
        .warteBisZu(fall.titel, 3000);
    EXPECT_TRUE(a.laufe()) << a.fehler();
    EXPECT_EQ(offen.rfind(fall.titel, 0), 0u) << offen;  // no other dialog opened
    EXPECT_EQ(getippt, "qz");
  }
}

// The two dialogs that replace one text by another: each shows its own title
// and labels and the old text read-only, takes at most 128 characters behind
// the given new text, and Return hands the edited text back.
TEST_F(FensterverhaltenTest, RenameAndFilterEntryShowTheirTextsAndTakeTheEditedOne) {
  struct Fall {
    const char* titel;
    std::vector<std::string> labels;
    int idAlt, idNeu;
    // opens the dialog with the old text "Alt" and the new text "Neu"; the
    // edited text after OK, "-" after any other end
    std::function<std::string(CMainFrame*)> oeffne;
  };
  const Fall faelle[] = {
      {"Umbenennen",
       {"Alter Bezeichner", "Neuer Bezeichner"},
       CDlgUmbenennen::IDC_ALT,
       CDlgUmbenennen::IDC_NEU,
       [](CMainFrame* f) {
         CDlgUmbenennen d(f);
         d.SetNamen("Alt", "Neu");
         return d.DoModal() == plat::IDOK ? d.GetNeuerName() : std::string("-");
       }},
      {"Filtereintrag [Genre]",
       {"Interne Schreibweise", "Externe Schreibweise"},
       CDlgFilterEintrag::IDC_INTERN,
       CDlgFilterEintrag::IDC_EXTERN,
       [](CMainFrame* f) {
         CDlgFilterEintrag d(f);
         d.setDaten("Alt", "Neu", "Genre");
         return d.DoModal() == plat::IDOK ? d.getExtern() : std::string("-");
       }},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.titel);
    std::string ergebnis, titel, alt, neu;
    std::vector<std::string> labels;
    bool altFest = false, fertig = false;
    CMainFrame* f = frame;
    testhilfe::Ablauf a;
    bereit(a)
        .tu("öffnen",
            [&] {
              spaeter([&, f] {
                ergebnis = fall.oeffne(f);
                fertig = true;
              });
            })
        .warteAufFenster(fall.titel)
        .tu("lesen",
            [&] {
              wxTopLevelWindow* w = testhilfe::aktivesFenster();
              if (!w) return;
              titel = testhilfe::titel(w);
              std::function<void(wxWindow*)> sammle = [&](wxWindow* p) {
                for (wxWindow* k : p->GetChildren()) {
                  if (auto* l = dynamic_cast<wxStaticText*>(k))
                    labels.push_back(plat::fromUi(l->GetLabel()));
                  sammle(k);
                }
              };
              sammle(w);
              if (auto* t = dynamic_cast<wxTextCtrl*>(kind(w, fall.idAlt))) {
                alt = plat::fromUi(t->GetValue());
                altFest = !t->IsEditable();
              }
              if (auto* t = dynamic_cast<wxTextCtrl*>(kind(w, fall.idNeu)))
                neu = plat::fromUi(t->GetValue());
            })
        .taste("End")
        .tippe(std::string(130, 'x'))
        .pause(100)
        .taste("Return")
        .warteBisZu(fall.titel, 3000)
        .warteBis("Dialog zu Ende", [&] { return fertig; }, 3000);
    EXPECT_TRUE(a.laufe()) << a.fehler();
    EXPECT_EQ(titel, fall.titel);
    EXPECT_EQ(labels, fall.labels);
    EXPECT_EQ(alt, "Alt");
    EXPECT_TRUE(altFest);
    EXPECT_EQ(neu, "Neu");
    EXPECT_EQ(ergebnis, "Neu" + std::string(125, 'x'));
  }
}

// Questions and messages: German buttons, the icon the call names.
TEST_F(FensterverhaltenTest, MessageBoxesHaveGermanButtonsAndTheirIcon) {
  struct Fall {
    unsigned stil;
    std::vector<std::string> knoepfe;
    const char* antwortKnopf;
    int antwort;
  };
  const Fall faelle[] = {
      {plat::MB_YESNO | plat::MB_ICONQUESTION, {"Ja", "Nein"}, "Nein", plat::IDNO},
      {plat::MB_YESNOCANCEL | plat::MB_ICONWARNING, {"Ja", "Nein", "Abbrechen"}, "Ja",
       plat::IDYES},
      {plat::MB_OKCANCEL | plat::MB_ICONINFORMATION, {"OK", "Abbrechen"}, "Abbrechen",
       plat::IDCANCEL},
      {plat::MB_OK | plat::MB_ICONERROR, {"OK"}, "OK", plat::IDOK},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.antwortKnopf);
    int ergebnis = -1;
    bool knoepfeDa = false, bildDa = false;
    CMainFrame* f = frame;
    testhilfe::Ablauf a;
    bereit(a)
        .tu("fragen",
            [&ergebnis, &fall, f] {
              spaeter([&ergebnis, &fall, f] {
                ergebnis = plat::messageBox("Frage?", "Meldung", fall.stil, f);
              });
            })
        .warteAufFenster("Meldung")
        .tu("ansehen",
            [&] {
              wxTopLevelWindow* w = fenster("Meldung");
              knoepfeDa = true;
              for (const std::string& k : fall.knoepfe) knoepfeDa &= knopf(w, k) != nullptr;
              for (const char* englisch : {"Yes", "No", "Cancel"}) knoepfeDa &= !knopf(w, englisch);
              for (wxWindow* k : w->GetChildren())
                if (auto* b = dynamic_cast<wxStaticBitmap*>(k); b && b->GetBitmap().IsOk())
                  bildDa = true;
            })
        .klick([&fall] { return knopf(fenster("Meldung"), fall.antwortKnopf); })
        .warteBisZu("Meldung");
    EXPECT_TRUE(a.laufe()) << a.fehler();
    EXPECT_TRUE(knoepfeDa);
    EXPECT_TRUE(bildDa);
    EXPECT_EQ(ergebnis, fall.antwort);
  }
}

// A window without a stored placement opens centred on its parent, also one
// whose stored text holds too few numbers to place it; a stored one that
// lies off the screen is moved onto it with its size: a dialog and a window
// with a menu bar.
TEST_F(FensterverhaltenTest, WindowsOpenOverTheirParentAndOnTheScreen) {
  wxRect schirm = wxDisplay(0u).GetClientArea();
  frame->SetSize(100, 80, 800, 600);
  uitest::warte(20);
  struct Fall {
    const char* titel;
    const char* schluessel;
    const char* taste;  // in the menu "&Objekte", "&Film"
    const char* gespeichert;  // the stored placement, or none
    wxSize groesse;           // its size; none: centred on the parent
  };
  const Fall faelle[] = {
      {"Film", "WP_film", "b", nullptr, {}},
      {"Film", "WP_film", "b", "0,1,-1,-1,-1,-1,0,724,600,1124,", {600, 400}},
      {"Film", "WP_film", "b", "0,1,-1,-1,-1,-1,1100,100,1700,500,", {600, 400}},
      {"Film", "WP_film", "b", "0,1,-1,-1,", {}},
      {"Film-Inhalt", "WP_text", "a", nullptr, {}},
      {"Film-Inhalt", "WP_text", "a", "0,1,-1,-1,-1,-1,0,724,527,1024,", {527, 300}},
      {"Film-Inhalt", "WP_text", "a", "0,1,-1,-1,-1,-1,-300,-200,300,200,", {600, 400}},
      {"Film-Inhalt", "WP_text", "a", "kaputt", {}},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(std::string(fall.titel) + " " + (fall.gespeichert ? fall.gespeichert : "-"));
    if (fall.gespeichert)
      ASSERT_TRUE(plat::Registry::writeString(fall.schluessel, fall.gespeichert));
    else
      plat::Registry::deleteValue(fall.schluessel);
    wxRect platz, eltern = frame->GetRect();
    testhilfe::Ablauf a;
    bereit(a)
        .tu("Film wählen", [this] { frame->getLeftView()->SelectItem(ersterFilm()); })
        .pause(100)
        .taste("o", testhilfe::ALT)
        .taste("f")
        .taste(fall.taste)
        .warteAufFenster(fall.titel)
        .pause(500)
        .tu("messen", [&] { platz = fenster(fall.titel)->GetRect(); })
        .taste("Escape")
        .warteBisZu(fall.titel);
    EXPECT_TRUE(a.laufe()) << a.fehler();
    EXPECT_TRUE(schirm.Contains(platz)) << platz.x << "," << platz.y << " " << platz.width << "x"
                                        << platz.height;
    if (fall.groesse != wxSize()) {
      EXPECT_EQ(platz.GetSize(), fall.groesse) << platz.width << "x" << platz.height;
    } else {
      wxPoint m(platz.x + platz.width / 2, platz.y + platz.height / 2);
      wxPoint e(eltern.x + eltern.width / 2, eltern.y + eltern.height / 2);
      EXPECT_LE(std::abs(m.x - e.x), 20) << m.x << " " << e.x;
      EXPECT_LE(std::abs(m.y - e.y), 30) << m.y << " " << e.y;
    }
  }
}

// A download that stalls: the wait window speaks German, the error and the
// result are answered by key, and Escape then still closes "Web-Import".
TEST_F(FensterverhaltenTest, WebImportTakesEscapeAfterADownloadThatTimedOut) {
  testhilfe::TestServer server;
  plat::makeFolder(dieApp()->getRestePfad());
  dieApp()->setImportUrl(server.url("/start/"));
  server.setze("/start/links.ini", "1;" + server.url("/s1/") + ";\r\n");
  server.setze("/s1/ImpDB.zor", testhilfe::Antwort{200, "", "", -1, true});
  httpStandard().lowSpeedSeconds = 2;
  std::vector<std::string> texte;
  auto aktiv = [](const std::string& t) {
    return [t] {
      wxTopLevelWindow* w = testhilfe::aktivesFenster();
      return w && testhilfe::titel(w) == t;
    };
  };
  testhilfe::Ablauf a;
  bereit(a)
      .taste("d", testhilfe::ALT)
      .taste("w")
      .warteAufFenster("Web-Import")
      .klick([] { return knopf(fenster("Web-Import"), "Manuelle Suche (Box-Titel)"); })
      .warteAufFenster("Suche nach")
      .tippe("boot")
      .taste("Return")
      .warteBis("Warten", [] { return fenster("Herunterladen") != nullptr; })
      .pause(200)
      .tu("lesen",
          [&texte] {
            for (wxWindow* k : fenster("Herunterladen")->GetChildren())
              texte.push_back(plat::fromUi(k->GetLabel()));
          })
      .warteBis("Fehlermeldung", aktiv("Quillor"), 15000)
      .taste("Return")
      .warteBis("Ergebnis", aktiv("Suche beendet"))
      .taste("Return")
      .warteAufFenster("Web-Import")
      .taste("Escape")
      .warteBisZu("Web-Import", 3000);
  EXPECT_TRUE(a.laufe()) << a.fehler();
  httpStandard() = plat::HttpSession();
  std::string alle;
  for (const std::string& t : texte) alle += "[" + t + "]";
  for (const char* t : {"Verstrichene Zeit:", "Abbrechen"})
    EXPECT_NE(alle.find(std::string("[") + t + "]"), std::string::npos) << alle;
  EXPECT_EQ(alle.find("Elapsed"), std::string::npos) << alle;
  EXPECT_EQ(alle.find("Cancel"), std::string::npos) << alle;
}

}  // namespace
