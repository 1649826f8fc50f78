// The info lists, the XML output and the validation run reached through the
// main window's menu: the text window with its caption, extension and text,
// and the validation behind the status dialog, run to its end and cancelled
// in the real dialog.
#include <wx/menu.h>
#include <wx/treectrl.h>

#include <atomic>

#include "app/CApplikation.h"
#include "app/Log.h"
#include "app/ZeilenZiel.h"
#include "db/datenbank/Datenbank.h"
#include "exchange/XmlAusgabe.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/wx/Ui.h"
#include "tests/support/SammlungGenerator.h"
#include "tests/ui/UiTestHilfe.h"
#include "ui/main/CDlgInfos.h"
#include "ui/main/CDlgStatus.h"
#include "ui/main/CLeftView.h"
#include "ui/main/MenueIds.h"
#include "ui_kern/Infoliste.h"
#include "ui_kern/Validierung.h"

namespace {

class AusgabeTest : public uitest::FensterTest {
 protected:
  // The collection is written before uitest::starte(), so the new window finds it in the tables.
  // All sizes hang on boxen: the default 3 gives 6 DVDs and 12 films, and 20 gives 40 and 80.
  void starte(int boxen = 3) {
    dieApp()->setVerzeichnisse();
    testhilfe::erzeugeSammlung(
        {.boxen = boxen, .dvds = boxen * 2, .filme = boxen * 4, .personen = 8, .funktionen = 2});
    frame = uitest::starte();
    ASSERT_TRUE(frame);
  }
  CLeftView* baum() { return frame->getLeftView(); }
  wxTreeItemId ersteBox() {
    wxTreeItemIdValue c;
    return baum()->GetFirstChild(baum()->GetRootItem(), c);
  }
  // Looks at direct children that are already in the tree, so the level under e must be loaded
  // first. The first match wins; without one the result is an invalid item, to be tested with
  // IsOk().
  wxTreeItemId kindVomTyp(const wxTreeItemId& e, int t) {
    wxTreeItemIdValue c;
    for (wxTreeItemId k = baum()->GetFirstChild(e, c); k.IsOk(); k = baum()->GetNextChild(e, c))
      if (CMainFrame::getTyp(baum()->getBaumElement(k)) == t) return k;
    return wxTreeItemId();
  }
  void waehle(const wxTreeItemId& i) {
    baum()->SelectItem(i);
    uitest::warte();
  }
  template <class E>
  E* element(const wxTreeItemId& i) {
    return static_cast<E*>(baum()->getBaumElement(i)->pElement);
  }
  std::string log() { return testhilfe::leseDatei(meldungenPfad + "db_validate.log"); }
};

TEST_F(AusgabeTest, InfoListsOpenForTheirOwnKindOnly) {
  starte();
  wxTreeItemId box = ersteBox();
  waehle(box);
  std::string text;
  // The script runs in place of the dialog's modal loop, so it is registered before the command
  // that opens the dialog, and it has to end the dialog itself. The text is copied out for the
  // comparison after the dialog is closed.
  plat::DialogScript::expect<CDlgInfos>([&](CDlgInfos& d) {
    EXPECT_EQ(d.getTitel(), "Box-Info");
    EXPECT_EQ(d.getExtension(), "txt");
    text = d.getText();
    d.SetClientSize(620, 420);
    d.Show();
    uitest::warte(20);
    EXPECT_TRUE(uitest::bildschirmfoto(&d, uitest::buildOrdner() + "infoliste.png"));
    d.Hide();
    d.OnOK();
  });
  befehl(ID_BOX_INFO);
  // the command loaded every level, so the list of the loaded box is the same
  TextZiel ziel;
  Infoliste(datenbank, *dieApp(), ziel, false).zeigeInfoliste(element<BoxElement>(box));
  EXPECT_EQ(text, ziel.text);
  // 103 is the 101 characters of INFO_TRENNER plus \r\n, so a separator of another length fails
  // too.
  EXPECT_EQ(text.substr(0, 103), std::string(INFO_TRENNER) + "\r\n");
  EXPECT_NE(text.find("Information zum Film"), std::string::npos);

  // a box selected: the DVD and film lists show nothing
  befehl(ID_DVD_INFO);
  befehl(ID_FILM_INFO);

  wxTreeItemId dvd = kindVomTyp(box, 3);
  waehle(dvd);
  plat::DialogScript::expect<CDlgInfos>([&](CDlgInfos& d) {
    EXPECT_EQ(d.getTitel(), "Dvd-Info");
    // rfind() with position 0 tries the start of the text alone, so 0 means that the text begins
    // with these words.
    EXPECT_EQ(d.getText().rfind("Information zur DVD \"", 0), 0u);
    d.OnOK();
  });
  befehl(ID_DVD_INFO);
  baum()->Expand(dvd);
  wxTreeItemId film = kindVomTyp(dvd, 6);
  ASSERT_TRUE(film.IsOk());
  waehle(film);
  plat::DialogScript::expect<CDlgInfos>([&](CDlgInfos& d) {
    EXPECT_EQ(d.getTitel(), "Film-Info");
    EXPECT_EQ(d.getText().rfind("Information zum Film \"", 0), 0u);
    d.OnOK();
  });
  befehl(ID_FILM_INFO);
}

TEST_F(AusgabeTest, XmlOfTheSelectionWithTheStopwatchInTheCaption) {
  starte();
  uint32_t jetzt = 5000;
  // Each reading is 1500 ms later than the one before, for example 5000 at the start and 6500 at
  // the end. The difference of 1500 ms appears in the caption as 00.00.01, the half second cut
  // off; one more reading in between would make it 3000 ms and fail.
  plat::setTicksOverride([&] {
    uint32_t t = jetzt;
    jetzt += 1500;  // the run takes one and a half seconds
    return t;
  });
  wxTreeItemId box = ersteBox();
  waehle(box);
  std::string text;
  plat::DialogScript::expect<CDlgInfos>([&](CDlgInfos& d) {
    EXPECT_EQ(d.getTitel(), "XML-Ausgabe [00.00.01]");
    EXPECT_EQ(d.getExtension(), "xml");
    text = d.getText();
    d.OnOK();
  });
  befehl(ID_BOX_XML);
  // The override refers to the local jetzt, so it is taken back before the test ends.
  plat::setTicksOverride(nullptr);
  TextZiel ziel;
  XmlAusgabe x(datenbank, *dieApp(), ziel, frame->getOptionen2()->flag[2] != 0, true, nullptr);
  x.XmlBox(element<BoxElement>(box), true);
  EXPECT_EQ(text, ziel.text);
  EXPECT_NE(text.find("<Dvd "), std::string::npos);
  EXPECT_NE(text.find("<Film "), std::string::npos);

  // without sub-objects; the DVD and film commands need their own kind
  frame->getOptionen2()->flag[3] = 0;
  plat::DialogScript::expect<CDlgInfos>([&](CDlgInfos& d) {
    EXPECT_EQ(d.getText().find("<Dvd "), std::string::npos);
    d.OnOK();
  });
  befehl(ID_BOX_XML);
  befehl(ID_DVD_XML);
  befehl(ID_FILM_XML);
  wxTreeItemId dvd = kindVomTyp(box, 3);
  baum()->Expand(dvd);
  wxTreeItemId film = kindVomTyp(dvd, 6);
  waehle(film);
  plat::DialogScript::expect<CDlgInfos>([&](CDlgInfos& d) {
    EXPECT_EQ(d.getTitel().rfind("XML-Ausgabe [", 0), 0u);
    EXPECT_NE(d.getText().find("<Film Titel=\""), std::string::npos);
    EXPECT_NE(d.getText().find("</KAVEX_4>"), std::string::npos);
    d.OnOK();
  });
  befehl(ID_FILM_XML);
}

TEST_F(AusgabeTest, ValidationAsksFirstAndRunsBehindTheStatusDialog) {
  starte();
  plat::MessageScript::answer(plat::IDNO);
  befehl(ID_VALIDIEREN);
  // After "No" there is no log file, so the question has to come before the log is begun.
  EXPECT_FALSE(plat::isFile(meldungenPfad + "db_validate.log"));
  ASSERT_EQ(plat::MessageScript::shown().size(), 1u);
  EXPECT_EQ(plat::MessageScript::shown()[0].caption, "Hinweis...");
  EXPECT_EQ(plat::MessageScript::shown()[0].style, plat::MB_YESNO | plat::MB_ICONQUESTION);

  // Answers are used in order: IDYES for the question, IDOK for the message at the end.
  plat::MessageScript::answer(plat::IDYES);
  plat::MessageScript::answer(plat::IDOK);
  plat::DialogScript::expect<CDlgStatus>([&](CDlgStatus& d) {
    EXPECT_EQ(d.GetCount(), 3u);
    d.warteAufEnde();
    EXPECT_EQ(d.getStatusText().rfind("(", 0), 0u);
  });
  befehl(ID_VALIDIEREN);
  // shown() still holds the question from the refused run, so the two new messages bring it to 3
  // and the closing one is at index 2.
  ASSERT_EQ(plat::MessageScript::shown().size(), 3u);
  EXPECT_EQ(plat::MessageScript::shown()[2].text, "Die Validierung ist abgeschlossen.");
  EXPECT_EQ(plat::MessageScript::shown()[2].caption, "Datenbank");
  std::string l = log();
  EXPECT_EQ(l.rfind("Datenbank-Validierung gestartet =>\r\n", 0), 0u);
  EXPECT_NE(l.find("Normierung aller DVD- und Film-Positionen der Boxen abgeschlossen."),
            std::string::npos);
  EXPECT_GE(l.size(), 34u);
  EXPECT_EQ(l.substr(l.size() - 34), "<= Datenbank-Validierung beendet\r\n");
  EXPECT_FALSE(CDlgStatus::laeuftEiner());
}

// The validation's step, with "Abbrechen" pressed while the third step runs.
std::atomic<int> schritte{0};
// Calls the real step and counts it. Step 1 is phase 0, steps 2 and 3 handle the first two boxes.
void schrittMitAbbruch(StatusDaten* d) {
  CMainFrame::validiereSchritt(d);
  if (++schritte != 3) return;
  CDlgStatus* dlg = d->pDialog;
  // wx controls belong to the GUI thread, so the click is queued for it instead of being sent from
  // the step.
  dlg->CallAfter([dlg] {
    wxCommandEvent klick(wxEVT_BUTTON, plat::IDCANCEL);
    klick.SetEventObject(dlg->GetDlgItem(plat::IDCANCEL));
    dlg->GetDlgItem(plat::IDCANCEL)->GetEventHandler()->ProcessEvent(klick);
  });
  // The third step is held open until the click has cleared bLaeuft; otherwise a fourth step could
  // start before the cancel is handled. The limit of 5000 waits of 1 ms ends the loop if the click
  // has no effect.
  for (int i = 0; i < 5000 && d->bLaeuft == 1; ++i) plat::sleepMs(1);
}

TEST_F(AusgabeTest, CancelInTheRealStatusDialogStopsTheValidationAfterTheStepUnderWay) {
  starte(20);
  plat::DialogScript::uninstall();  // the real modal loop
  beginneValidierungsLog();
  // Declared outside the block because the dialog is given a pointer to it and the box list is
  // released after the dialog is gone.
  ValidierungsKontext k;
  schritte = 0;
  {
    CDlgStatus dlg;
    dlg.SetCallback(schrittMitAbbruch);
    dlg.SetContext(&k);
    dlg.SetCount(uint32_t(ladeValidierungsBoxen(datenbank, k)));
    EXPECT_EQ(dlg.GetCount(), 20u);
    dlg.DoModal();
    EXPECT_FALSE(dlg.worker());
    EXPECT_EQ(dlg.getStatusText(), "(1/3) Normalisiere Objekte von Box 2 / 20");
  }
  plat::DialogScript::install();
  EXPECT_EQ(schritte, 3) << "phase 0 and two boxes";
  EXPECT_EQ(k.nPhase, 1);
  gibValidierungFrei(datenbank, k);
  EXPECT_EQ(k.pBoxListe, nullptr);
  beendeValidierungsLog();
  std::string l = log();
  size_t boxen = 0;
  // The line break in the pattern counts lines that begin with "Box " and passes over the word
  // inside a line.
  for (size_t p = l.find("\r\nBox "); p != std::string::npos; p = l.find("\r\nBox ", p + 1))
    ++boxen;
  EXPECT_EQ(boxen, 2u);
  // A fatal check, because l.size() - 34 is unsigned and would wrap on a shorter log.
  ASSERT_GE(l.size(), 34u);
  EXPECT_EQ(l.substr(l.size() - 34), "<= Datenbank-Validierung beendet\r\n");
  EXPECT_FALSE(CDlgStatus::laeuftEiner());
  EXPECT_FALSE(dieApp()->istBeschaeftigt());
}

}  // namespace
