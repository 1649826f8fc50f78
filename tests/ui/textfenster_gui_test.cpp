// The export folder chooser, the text window (display, menu bar, save with
// its question and its failure, print, clipboard, layout, a screenshot) and
// the status dialog with its worker, through the seams and in its real loop.
#include <wx/button.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>

#include "app/CApplikation.h"
#include "app/Log.h"
#include "ui/app/CDruckAusgabe.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/wx/Clipboard.h"
#include "platform/wx/FileChooser.h"
#include "platform/wx/Printing.h"
#include "platform/wx/Ui.h"
#include "tests/ui/UiTestHilfe.h"
#include "ui/main/CDlgInfos.h"
#include "ui/main/CDlgStatus.h"
#include "ui/main/MenueIds.h"

using plat::FileChooserScript;
using plat::MessageScript;

namespace {

// Fixture for the text window tests. The window is modal, so a test queues the window's script,
// the chooser's answer and the answer to an expected message first; DoModal then uses them up
// while it runs.
class TextfensterTest : public uitest::DateiFensterTest {
 protected:
  // Saves the text window's text through the scripted chooser.
  void speichere(const std::string& text, const std::string& antwort) {
    // The script is only registered here and runs inside DoModal below, which is why the chooser's
    // answer can still be queued after it. OnOK closes the window once the save command has
    // returned.
    plat::DialogScript::expect<CDlgInfos>([&](CDlgInfos& d) {
      d.runCommand(wxIdVon(CDlgInfos::ID_SPEICHERN));
      d.OnOK();
    });
    // Only the chooser is answered here. A test whose save leads to a question or an error message
    // has to queue that answer with MessageScript before it calls speichere.
    FileChooserScript::answer(antwort);
    CDlgInfos dlg;
    dlg.setDaten(nullptr, "Box-Info", text);
    dlg.DoModal();
  }
};

// Umlaut, ampersand, quotes, tabs and CR LF are all things a save or a copy could change. The text
// ends with a line break, so a line added later starts a new one.
const std::string TEXT = "Information zur DVD-Box \"Ärger & Co\"\r\n\tEAN:\t\t[4011]\r\n";

}  // namespace

TEST_F(TextfensterTest, ExportChooserAppendsTheExtensionAndSplitsThePath) {
  // Both strings are in-out: pfad goes in as the chooser's initial path and comes back as the
  // folder with its slash, while name comes back as the file name. The old name "vorher" plays no
  // part in the request.
  std::string pfad = ordner() + "alle exporte.box", name = "vorher";
  FileChooserScript::answer(ordner() + "sub/meine");
  ASSERT_TRUE(CMainFrame::selectExportVerzeichnis(pfad, name, "box"));
  EXPECT_EQ(pfad, ordner() + "sub/");
  EXPECT_EQ(name, "meine.box");
  ASSERT_EQ(FileChooserScript::requests().size(), 1u);
  const plat::FileRequest& r = FileChooserScript::requests()[0];
  EXPECT_TRUE(r.save);
  EXPECT_FALSE(r.overwritePrompt) << "the callers ask themselves";
  EXPECT_EQ(r.title, "Bitte das Export-Verzeichnis auswählen");
  EXPECT_EQ(r.filter, "box Datei (*.box)|*.box||");
  // The request keeps the Windows form with its closing "||"; wxWidgets takes plain pairs of
  // description and pattern, so the terminator has to go.
  EXPECT_EQ(plat::toolkitWildcard(r.filter), "box Datei (*.box)|*.box");
  EXPECT_EQ(r.initialPath, ordner() + "alle exporte.box");

  // an existing file with its own extension: no question, kept as typed
  testhilfe::schreibeDatei(ordner() + "da.txt", "x");
  FileChooserScript::answer(ordner() + "da.txt");
  ASSERT_TRUE(CMainFrame::selectExportVerzeichnis(pfad, name, "box"));
  EXPECT_EQ(pfad, ordner());
  EXPECT_EQ(name, "da.txt");

  // cancel leaves both texts
  FileChooserScript::cancel();
  EXPECT_FALSE(CMainFrame::selectExportVerzeichnis(pfad, name, "box"));
  EXPECT_EQ(pfad, ordner());
  EXPECT_EQ(name, "da.txt");
}

TEST_F(TextfensterTest, TextWindowShowsTheTextWithItsCaptionAndMenuBar) {
  plat::DialogScript::expect<CDlgInfos>([](CDlgInfos& d) {
    EXPECT_EQ(plat::fromUi(d.GetTitle()), "Info");
    EXPECT_EQ(d.getAnzeige(), "");
    ASSERT_TRUE(d.GetMenuBar());
    ASSERT_EQ(d.GetMenuBar()->GetMenuCount(), 3u);
    // GetMenuLabel returns the label with its "&" mnemonic, so the accelerator letters are checked
    // as well.
    const char* texte[3] = {"&Druck", "&Zwischenablage", "&Speichern"};
    for (size_t i = 0; i < 3; ++i)
      EXPECT_EQ(plat::fromUi(d.GetMenuBar()->GetMenuLabel(i)), texte[i]);
    EXPECT_EQ(d.GetMinSize(), wxSize(305, 290));
    d.OnOK();
  });
  {
    // Without setDaten the window has to open with its default caption and no text.
    CDlgInfos leer;
    EXPECT_EQ(leer.DoModal(), plat::IDOK);
  }
  plat::DialogScript::expect<CDlgInfos>([](CDlgInfos& d) {
    EXPECT_EQ(plat::fromUi(d.GetTitle()), "Box-Info");
    // The display holds bare LF, while getText keeps the CR LF that saving and copying pass on.
    // Comparing the display with TEXT itself would therefore fail.
    EXPECT_EQ(d.getAnzeige(), "Information zur DVD-Box \"Ärger & Co\"\n\tEAN:\t\t[4011]\nzwei\n");
    EXPECT_EQ(d.getText(), TEXT + "zwei\r\n") << "the text keeps its CR LF";
    // the resize rule: the text above a 29-pixel strip, OK centred 3 pixels above the bottom
    d.SetClientSize(600, 400);
    // The size event is sent by hand so that the layout has run before the positions are read,
    // whenever the toolkit delivers its own.
    wxSizeEvent e(d.GetSize(), d.GetId());
    d.ProcessWindowEvent(e);
    wxSize c = d.GetClientSize();
    wxWindow* text = d.GetDlgItem(CDlgInfos::IDC_RICHEDIT);
    wxWindow* ok = d.GetDlgItem(plat::IDOK);
    EXPECT_EQ(text->GetRect(), wxRect(0, 0, c.x, c.y - 29));
    // Both halves are rounded down separately. With a client width of 600 and a button 75 wide
    // this gives 300 - 37 = 263, whereas (600 - 75) / 2 would give 262.
    EXPECT_EQ(ok->GetPosition().x, c.x / 2 - ok->GetSize().x / 2);
    // GetBottom is the last pixel row inside the rectangle, so one is added to get the edge. In a
    // client area 400 high the button ends at 397.
    EXPECT_EQ(ok->GetRect().GetBottom() + 1, c.y - 3);
    d.OnCancel();
  });
  CDlgInfos dlg;
  dlg.setDaten(nullptr, "Box-Info", TEXT);
  // The call adds the line end itself: "zwei" arrives in the text as "zwei" plus CR LF.
  dlg.addZeileSz("zwei");
  dlg.DoModal();
}

TEST_F(TextfensterTest, SaveProposesTheProgramFolderAndWritesTheExactBytes) {
  speichere(TEXT, ordner() + "info");
  // The proposal is a pattern and not a file name: the folder, "*." and the window's extension.
  // That is txt here, and xml after setExtension further down.
  EXPECT_EQ(FileChooserScript::requests().at(0).initialPath, ordner() + "*.txt");
  EXPECT_EQ(testhilfe::leseDatei(ordner() + "info.txt"), TEXT) << "Windows-1252 bytes, CR LF";
  EXPECT_TRUE(MessageScript::shown().empty()) << "a new file needs no question";

  // an existing file: No leaves it, Yes replaces it
  MessageScript::answer(plat::IDNO);
  // The new text differs from what the file holds, so a write in spite of No would show in the
  // comparison below.
  speichere("neu\r\n", ordner() + "info.txt");
  ASSERT_EQ(MessageScript::shown().size(), 1u);
  EXPECT_EQ(MessageScript::shown()[0].text, "Die Datei existiert bereits.\nÜberschreiben?");
  EXPECT_EQ(MessageScript::shown()[0].caption, "Warnung");
  // The low four bits of a message box style hold the set of buttons; the mask leaves icon flags
  // out of the comparison.
  EXPECT_EQ(MessageScript::shown()[0].style & 0xF, plat::MB_YESNO);
  EXPECT_EQ(testhilfe::leseDatei(ordner() + "info.txt"), TEXT);
  MessageScript::answer(plat::IDYES);
  speichere("neu\r\n", ordner() + "info.txt");
  EXPECT_EQ(testhilfe::leseDatei(ordner() + "info.txt"), "neu\r\n");

  // the extension of XML output
  plat::DialogScript::expect<CDlgInfos>([](CDlgInfos& d) {
    // speichere has no way to set an extension, so its steps are spelled out here.
    d.runCommand(wxIdVon(CDlgInfos::ID_SPEICHERN));
    d.OnOK();
  });
  FileChooserScript::answer(ordner() + "aus");
  CDlgInfos xml;
  xml.setExtension("xml");
  xml.addZeile("<a/>");
  xml.DoModal();
  // The earlier saves of this test asked the chooser too; back() picks the request of this one.
  EXPECT_EQ(FileChooserScript::requests().back().initialPath, ordner() + "*.xml");
  EXPECT_EQ(testhilfe::leseDatei(ordner() + "aus.xml"), "<a/>\r\n");
}

// A save onto a symbolic link writes its target and keeps the link and the
// target's permissions; whatever stands at the path gets the question.
TEST_F(TextfensterTest, SaveWritesThroughALinkAndAsksForAnythingAtThePath) {
  testhilfe::schreibeDatei(ordner() + "ziel.txt", "alt");
  // The mode is set explicitly so that it does not depend on the umask. A save that replaced the
  // file with a new one would be likely to lose 0640.
  ASSERT_EQ(::chmod((ordner() + "ziel.txt").c_str(), 0640), 0);
  // A relative link target is resolved from the link's own folder, not from the working directory.
  ASSERT_EQ(::symlink("ziel.txt", (ordner() + "verweis.txt").c_str()), 0);
  MessageScript::answer(plat::IDYES);
  speichere(TEXT, ordner() + "verweis.txt");
  ASSERT_EQ(MessageScript::shown().size(), 1u);
  EXPECT_EQ(MessageScript::shown()[0].text, "Die Datei existiert bereits.\nÜberschreiben?");
  struct stat st;
  // lstat looks at the link itself, where stat would follow it; the permissions of the target are
  // read with stat further down.
  ASSERT_EQ(::lstat((ordner() + "verweis.txt").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";
  EXPECT_EQ(testhilfe::leseDatei(ordner() + "ziel.txt"), TEXT);
  ASSERT_EQ(::stat((ordner() + "ziel.txt").c_str(), &st), 0);
  // st_mode also carries the file type; the mask leaves the permission and special bits.
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  // a link whose target is missing and a FIFO: asked, and No leaves them
  ASSERT_EQ(::symlink("nirgends.txt", (ordner() + "lose.txt").c_str()), 0);
  // Opening a FIFO for writing normally blocks until a reader comes, so the question has to be
  // asked before the save opens the path.
  ASSERT_EQ(::mkfifo((ordner() + "rohr.txt").c_str(), 0600), 0);
  for (const char* name : {"lose.txt", "rohr.txt"}) {
    SCOPED_TRACE(name);
    // Messages of the earlier saves are dropped so that the count of one below belongs to this
    // round.
    MessageScript::shown().clear();
    MessageScript::answer(plat::IDNO);
    speichere(TEXT, ordner() + name);
    ASSERT_EQ(MessageScript::shown().size(), 1u);
    EXPECT_EQ(MessageScript::shown()[0].text, "Die Datei existiert bereits.\nÜberschreiben?");
  }
  // Writing through the dangling link would have created its target, so the missing file shows
  // that No stopped the save in time.
  EXPECT_FALSE(plat::existsAtPath(ordner() + "nirgends.txt"));
  ASSERT_EQ(::lstat((ordner() + "rohr.txt").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(TextfensterTest, AFailedSaveSaysSo) {
  MessageScript::answer(plat::IDOK);
  // The folder "fehlt" is not created, so nothing stands at the path: the one message is the
  // failure notice and not the overwrite question.
  speichere(TEXT, ordner() + "fehlt/info.txt");
  ASSERT_EQ(MessageScript::shown().size(), 1u);
  EXPECT_EQ(MessageScript::shown()[0].text, "Die Datei konnte nicht geschrieben werden.");
  EXPECT_EQ(MessageScript::shown()[0].caption, "Warnung");
  EXPECT_FALSE(plat::isFile(ordner() + "fehlt/info.txt"));
}

TEST_F(TextfensterTest, PrintAndClipboardGetTheText) {
  std::string gedruckt;
  plat::setPrintHandler([&](wxPrintout& p) {
    // The handler receives the wxPrintout base class. The cast shows that the window passed a
    // CDruckAusgabe; for another printout gedruckt stays empty and the test fails.
    auto* a = dynamic_cast<CDruckAusgabe*>(&p);
    if (a) gedruckt = "ja";
    return false;  // cancelled
  });
  MessageScript::answer(plat::IDOK);  // "Der Text wurde kopiert."
  plat::DialogScript::expect<CDlgInfos>([](CDlgInfos& d) {
    d.runCommand(wxIdVon(CDlgInfos::ID_DRUCK));
    d.runCommand(wxIdVon(CDlgInfos::ID_ZWISCHENABLAGE));
    d.OnOK();
  });
  CDlgInfos dlg;
  dlg.setDaten(nullptr, "Film-Info", TEXT);
  dlg.DoModal();
  // The handler holds a reference to the local gedruckt, so it has to be removed before this test
  // returns.
  plat::setPrintHandler({});
  EXPECT_EQ(gedruckt, "ja");
  std::string ablage;
  ASSERT_TRUE(plat::getClipboardText(ablage));
  EXPECT_EQ(ablage, TEXT);
  // One message in all: the copy reports itself, the cancelled print stays silent.
  ASSERT_EQ(MessageScript::shown().size(), 1u);
  EXPECT_EQ(MessageScript::shown()[0].text, "Der Text wurde kopiert.");
}

TEST_F(TextfensterTest, ScreenshotOfTheTextWindow) {
  plat::DialogScript::expect<CDlgInfos>([](CDlgInfos& d) {
    d.SetClientSize(560, 360);
    d.Show();
    uitest::warte(20);
    EXPECT_TRUE(uitest::bildschirmfoto(&d, uitest::buildOrdner() + "textfenster.png"));
    d.Hide();
    d.OnOK();
  });
  CDlgInfos dlg;
  dlg.setDaten(nullptr, "Box-Info", "");
  dlg.addZeile("Information zur DVD-Box \"Ärger im Paradies\"");
  dlg.addZeile("-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-");
  dlg.addZeile("EAN:\t\t[4011905431514]");
  dlg.addZeile("Verpackungstyp:\t'Amaray'");
  dlg.addZeile("Regionalcode(s):\t2 ");
  dlg.addZeile("          DVD \"Ärger im Paradies\" (1998)");
  dlg.addZeile("               Film \"Über den Wolken\"");
  dlg.DoModal();
}

TEST_F(TextfensterTest, ScreenshotOfTheStatusDialog) {
  plat::DialogScript::expect<CDlgStatus>([](CDlgStatus& d) {
    d.SetStatusText("(1/3) Normalisiere Objekte von Box 2 / 5");
    d.Show();
    uitest::warte(20);
    EXPECT_EQ(d.getStatusText(), "(1/3) Normalisiere Objekte von Box 2 / 5");
    EXPECT_TRUE(uitest::bildschirmfoto(&d, uitest::buildOrdner() + "statusdialog.png"));
    d.Hide();
    d.OnCancel();  // without a step function only the user ends it
    d.warteAufEnde();
  });
  // No callback is set, so the status text comes from the script alone and cannot change while the
  // picture is taken.
  CDlgStatus dlg;
  dlg.SetCount(5);
  EXPECT_EQ(dlg.DoModal(), plat::IDCANCEL);
}

// --- the status dialog --------------------------------------------------------------

namespace {
// Shared through pKontext between the worker, which runs the steps, and the GUI thread, which
// checks them. Fields written during the run are atomic; stopBei and abbrechen are plain because
// they are set before DoModal starts the worker and only read afterwards.
struct Zaehler {
  std::atomic<int> schritte{0};
  int stopBei = 1;
  std::atomic<bool> beschaeftigt{false};
  std::atomic<bool> schrittZurueck{false};
  CDlgStatus* abbrechen = nullptr;  // the step that presses "Abbrechen"
  std::atomic<bool> dialogZuFrueh{false};
};

// One step of the worker, which keeps calling it while bLaeuft is set. With stopBei 2 the first
// call leaves the flag alone and the second clears it. With abbrechen set, stopBei is ignored and
// the third call waits for the button to clear the flag.
void zaehle(StatusDaten* d) {
  auto* z = static_cast<Zaehler*>(d->pKontext);
  int n = ++z->schritte;
  z->beschaeftigt = dieApp()->istBeschaeftigt();
  d->setStatusText(formatiere("Schritt %d", n));
  if (z->abbrechen && n == 3) {
    // the user presses "Abbrechen" while this step still runs
    CDlgStatus* dlg = z->abbrechen;
    // Controls may only be touched on the GUI thread, so the worker queues the click there instead
    // of sending it itself.
    dlg->CallAfter([dlg, z] {
      wxCommandEvent klick(wxEVT_BUTTON, plat::IDCANCEL);
      klick.SetEventObject(dlg->GetDlgItem(plat::IDCANCEL));
      // ProcessEvent handles the click before it returns, so ended() on the next line tells
      // whether the button itself closed the dialog while the step was still running.
      dlg->GetDlgItem(plat::IDCANCEL)->GetEventHandler()->ProcessEvent(klick);
      if (dlg->ended()) z->dialogZuFrueh = true;
    });
    // Keeps this step under way until the click has cleared the flag, for at most 5000 waits of 1
    // ms.
    for (int i = 0; i < 5000 && d->bLaeuft == 1; ++i) plat::sleepMs(1);
    z->schrittZurueck = true;
    return;
  }
  if (!z->abbrechen && n >= z->stopBei) d->bLaeuft = 0;
}
}  // namespace

TEST_F(TextfensterTest, StatusDialogRunsTheStepsOnItsWorkerUntilTheyStop) {
  for (uint32_t anzahl : {3u, 0u}) {
    Zaehler z;
    // Count 3 runs one step, count 0 runs two.
    z.stopBei = anzahl == 0 ? 2 : 1;
    plat::DialogScript::expect<CDlgStatus>([&](CDlgStatus& d) {
      EXPECT_TRUE(d.worker());
      // Text and position come from the worker's steps, so they are read only after the run has
      // ended.
      d.warteAufEnde();
      EXPECT_EQ(d.getStatusText(), formatiere("Schritt %d", z.stopBei));
      // With count 0 two steps run, yet the position is 1: the second step does not move it on.
      EXPECT_EQ(d.getPosition(), anzahl == 0 ? 1 : z.stopBei) << "one progress step a call";
    });
    CDlgStatus dlg;
    dlg.SetCallback(zaehle);
    dlg.SetContext(&z);
    dlg.SetCount(anzahl);
    EXPECT_EQ(dlg.GetCount(), anzahl);
    EXPECT_EQ(dlg.DoModal(), plat::IDCANCEL) << "it always ends with cancel";
    EXPECT_EQ(z.schritte, z.stopBei);
    EXPECT_TRUE(z.beschaeftigt) << "busy while the worker runs";
    EXPECT_FALSE(dieApp()->istBeschaeftigt());
    EXPECT_FALSE(dlg.worker()) << "joined before the dialog goes";
    EXPECT_FALSE(CDlgStatus::laeuftEiner());
  }
}

TEST_F(TextfensterTest, OnlyOneStatusDialogRunsAtATime) {
  Zaehler z;
  z.stopBei = 1000000;  // runs until cancelled
  plat::DialogScript::expect<CDlgStatus>([&](CDlgStatus& d) {
    EXPECT_TRUE(CDlgStatus::laeuftEiner());
    // This script is meant to stay unused, because the second DoModal returns at once. Should that
    // dialog open after all, the script reports it and closes it.
    plat::DialogScript::expect<CDlgStatus>([](CDlgStatus& zweiter) {
      ADD_FAILURE() << "a second status dialog must not start";
      zweiter.OnCancel();
    });
    CDlgStatus zweiter;
    zweiter.SetCallback(zaehle);
    EXPECT_EQ(zweiter.DoModal(), plat::IDCANCEL);
    EXPECT_FALSE(zweiter.worker());
    EXPECT_TRUE(CDlgStatus::laeuftEiner()) << "the first one still runs";
    // The first worker gets time for at least one step before the cancel, which the check of
    // schritte at the end relies on.
    for (int i = 0; i < 5000 && z.schritte == 0; ++i) plat::sleepMs(1);
    d.OnCancel();
    d.warteAufEnde();
  });
  CDlgStatus dlg;
  dlg.SetCallback(zaehle);
  dlg.SetContext(&z);
  dlg.DoModal();
  EXPECT_GE(z.schritte, 1);
  EXPECT_FALSE(CDlgStatus::laeuftEiner());
}

TEST_F(TextfensterTest, CancelInTheRealStatusDialogWaitsForTheStepUnderWay) {
  // The click queued by the third step needs a running event loop to arrive, which the scripted
  // DoModal would replace.
  plat::DialogScript::uninstall();  // the real modal loop
  Zaehler z;
  CDlgStatus dlg;
  z.abbrechen = &dlg;
  dlg.SetCallback(zaehle);
  dlg.SetContext(&z);
  dlg.SetCount(10);
  EXPECT_EQ(dlg.DoModal(), plat::IDCANCEL);
  // Steps 1 and 2 return normally and step 3 is cancelled while it runs. The count of 10 would
  // have left room for more.
  EXPECT_EQ(z.schritte, 3) << "no step after the one that was under way";
  EXPECT_TRUE(z.schrittZurueck);
  EXPECT_FALSE(z.dialogZuFrueh) << "the button only clears the flag";
  EXPECT_FALSE(dlg.worker());
  EXPECT_FALSE(dieApp()->istBeschaeftigt());
  EXPECT_EQ(dlg.getStatusText(), "Schritt 3");
  // The cancelled step still counts as progress, since it was allowed to finish.
  EXPECT_EQ(dlg.getPosition(), 3);
  plat::DialogScript::install();
}
