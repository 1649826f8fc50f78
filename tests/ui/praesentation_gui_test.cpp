// The about box with its links and desktop shortcut, the credits window, the
// memorial message and the splash.
#include <wx/animate.h>
#include <wx/stattext.h>

#include "app/CApplikation.h"
#include "ui/app/CDlgAnimText.h"
#include "ui/app/CDlgCredits.h"
#include "ui/app/CDlgInfo.h"
#include "ui/app/CDlgSplash.h"
#include "ui/app/CStaticLink.h"
#include "platform/ComputerName.h"
#include "platform/Paths.h"
#include "platform/wx/Shell.h"
#include "platform/wx/Ui.h"
#include "tests/ui/UiTestHilfe.h"
#include "ui/main/MenueIds.h"

using uitest::FensterTest;

namespace {

// Points the desktop folder into the test's temporary folder, so that the shortcut written by the
// about box lands there and not on the real desktop.
class PraesentationTest : public FensterTest {
 protected:
  void SetUp() override {
    FensterTest::SetUp();
    plat::setDesktopFolder(tmp() + "Schreibtisch/");
    plat::makeFolder(tmp() + "Schreibtisch/");
  }
  // Also runs when an ASSERT ended the test early, so the shell script and the desktop folder
  // never leak into the next test. Both are reset before the base class tears down.
  void TearDown() override {
    plat::ShellScript::uninstall();
    plat::setDesktopFolder("");
    FensterTest::TearDown();
  }
  // Hands the event straight to the window's handler, with no real pointer involved. ProcessEvent
  // is synchronous: a modal dialog opened by the click runs and closes before klick returns, so
  // its script has to be queued beforehand.
  void klick(wxWindow* w) {
    wxMouseEvent e(wxEVT_LEFT_DOWN);
    e.SetEventObject(w);
    w->GetEventHandler()->ProcessEvent(e);
  }
  // Queues the answer for one credits window. Call it before each action that opens the credits;
  // pending() back at 0 afterwards proves that the window really came up.
  static void schliesseCredits() {
    plat::DialogScript::expect<CDlgCredits>([](CDlgCredits& c) { c.OnOK(); });
  }
  std::string verknuepfung() { return tmp() + "Schreibtisch/Please Visit.desktop"; }
};

TEST_F(PraesentationTest, AboutBoxTextsLinksAndShortcut) {
  CApplikation* app = dieApp();
  std::string datei, produkt, kommentar, copyright;
  ASSERT_TRUE(app->getVersionInfo(datei, produkt, kommentar, copyright));
  plat::ShellScript::install(true);

  // Only queued here; the body runs inside zeigeInfo() at the end of the test, while the captured
  // strings are still alive. A failing ASSERT in it leaves just the lambda, not the test.
  plat::DialogScript::expect<CDlgInfo>([&](CDlgInfo& d) {
    EXPECT_EQ(d.caption(), "Info über die Quillor");
    EXPECT_EQ(d.GetDlgItemText(CDlgInfo::IDC_VERSION), "Version (" + datei + ")");
    EXPECT_EQ(d.GetDlgItemText(CDlgInfo::IDC_COPYRIGHT), copyright);
    EXPECT_EQ(d.GetDlgItemText(CDlgInfo::IDC_KOMMENTAR), kommentar);
    EXPECT_FALSE(d.GetDlgItemText(CDlgInfo::IDC_INFOTEXT).empty());
    EXPECT_EQ(d.GetDlgItemText(CDlgInfo::IDC_ADRESSE), WEB_ADRESSE);
    EXPECT_EQ(d.GetDlgItemText(CDlgInfo::IDC_CREDITS), "Credits...");
    ASSERT_TRUE(dynamic_cast<wxAnimationCtrl*>(d.GetDlgItem(CDlgInfo::IDC_ANIMATION)));
    EXPECT_EQ(d.getAdressLink().getFarbe(), CStaticLink::FARBE_NEU);
    EXPECT_TRUE(d.getAdressLink().GetFont().GetUnderlined());

    // Shown just for the screenshot. The clicks below go directly to the handlers and need no
    // visible window.
    d.Show();
    uitest::warte(10);
    const std::string pfad = uitest::buildOrdner() + "info.png";
    EXPECT_TRUE(uitest::bildschirmfoto(&d, pfad)) << pfad;
    d.Hide();

    // the address: its text is the link; opened, it turns purple
    klick(&d.getAdressLink());
    ASSERT_EQ(plat::ShellScript::opened().size(), 1u);
    EXPECT_EQ(plat::ShellScript::opened()[0], WEB_ADRESSE);
    EXPECT_EQ(d.getAdressLink().getFarbe(), CStaticLink::FARBE_BESUCHT);

    // "Credits...": no address, no string: the credits
    schliesseCredits();
    klick(&d.getCreditsLink());
    // Still the one address from the click before: the credits link passed nothing to the shell.
    EXPECT_EQ(plat::ShellScript::opened().size(), 1u);
    EXPECT_EQ(plat::DialogScript::pending(), 0u);

    // a right double click anywhere
    schliesseCredits();
    wxMouseEvent doppel(wxEVT_RIGHT_DCLICK);
    // wxWidgets does not pass mouse events up to the parent by itself, so sending this one to a
    // child control checks that the double click is caught there as well, not just on the dialog's
    // bare background.
    d.GetDlgItem(CDlgInfo::IDC_KOMMENTAR)->GetEventHandler()->ProcessEvent(doppel);
    EXPECT_EQ(plat::DialogScript::pending(), 0u);

    // the icon: first the desktop shortcut, then the credits
    EXPECT_FALSE(plat::isFile(verknuepfung()));
    schliesseCredits();
    klick(d.GetDlgItem(CDlgInfo::IDC_ICON));
    EXPECT_EQ(plat::DialogScript::pending(), 0u);
    EXPECT_TRUE(plat::isFile(verknuepfung()));
    EXPECT_NE(testhilfe::leseDatei(verknuepfung()).find(std::string("URL=") + WEB_ADRESSE),
              std::string::npos);
    // the animation does the same and replaces the shortcut
    testhilfe::schreibeDatei(verknuepfung(), "alt");
    schliesseCredits();
    d.OnKlickAnimation();
    EXPECT_NE(testhilfe::leseDatei(verknuepfung()), "alt");
    d.OnOK();
  });
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  frame->zeigeInfo();
  EXPECT_EQ(plat::DialogScript::pending(), 0u);
}

TEST_F(PraesentationTest, LinkThatCannotBeOpenedOrIsDisabled) {
  // With false the attempt to open is still recorded but reports failure. That is why the list
  // below holds one entry while the link keeps its unvisited colour.
  plat::ShellScript::install(false);
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  auto* link = new CStaticLink("https://nirgends.example/", false);
  ASSERT_TRUE(link->erzeuge(frame, 4711, "Adresse", wxPoint(0, 0)));
  int credits = 0;
  link->credits = [&] { ++credits; };
  klick(link);
  // the link, then the text ("Adresse" is no address), then no string: credits
  ASSERT_EQ(plat::ShellScript::opened().size(), 1u);
  EXPECT_EQ(link->getFarbe(), CStaticLink::FARBE_NEU);
  EXPECT_EQ(credits, 1);
  // Both counts must stay at 1, the values left by the first click: a disabled link tries neither
  // the shell nor the credits.
  link->setGesperrt(true);
  klick(link);
  EXPECT_EQ(plat::ShellScript::opened().size(), 1u);
  EXPECT_EQ(credits, 1);
  link->Destroy();
}

TEST_F(PraesentationTest, CreditsRunAPassAndCloseOnAKey) {
  plat::DialogScript::expect<CDlgCredits>([](CDlgCredits& d) {
    EXPECT_TRUE(d.timerLaeuft());
    EXPECT_FALSE(d.hatMusik()) << "no Credits.mp3 in the templates folder";
    ASSERT_TRUE(dynamic_cast<wxAnimationCtrl*>(d.GetDlgItem(CDlgCredits::IDC_ANIMATION)));
    d.Show();
    int ticks = 0;
    // Calls the timer handler directly instead of waiting for real time. The limit of 20000 ticks
    // turns a pass that never finishes into a failed check below instead of a hanging test.
    while (d.getAblauf().getDurchlaeufe() == 0 && ticks < 20000) {
      d.OnTimer();
      ++ticks;
    }
    EXPECT_EQ(d.getAblauf().getDurchlaeufe(), 1);
    EXPECT_FALSE(d.ended());
    // half way into the second pass, so the picture and lines are in view
    for (int i = 0; i < 260; ++i) d.OnTimer();
    uitest::warte(10);
    const std::string pfad = uitest::buildOrdner() + "credits.png";
    EXPECT_TRUE(uitest::bildschirmfoto(&d, pfad)) << pfad;
    d.Hide();
    wxKeyEvent taste(wxEVT_CHAR_HOOK);
    taste.m_keyCode = WXK_ESCAPE;
    d.GetEventHandler()->ProcessEvent(taste);
    EXPECT_TRUE(d.ended());
    // Escape closes the window with IDOK, not with a cancel result, and DoModal below returns the
    // same value.
    EXPECT_EQ(d.result(), plat::IDOK);
    EXPECT_FALSE(d.timerLaeuft());
  });
  CDlgCredits dlg(nullptr);
  EXPECT_EQ(dlg.DoModal(), plat::IDOK);

  // four passes close the window by themselves; a click on the animation too
  plat::DialogScript::expect<CDlgCredits>([](CDlgCredits& d) {
    int ticks = 0;
    // Nothing but OnTimer drives this loop, so ended() can turn true only through the window
    // closing itself. The count of exactly 4 shows that it stops at the end of the fourth pass.
    while (!d.ended() && ticks < 100000) {
      d.OnTimer();
      ++ticks;
    }
    EXPECT_TRUE(d.ended());
    EXPECT_EQ(d.getAblauf().getDurchlaeufe(), 4);
  });
  // Each run gets its own dialog, so the pass count and the ended state of the one before cannot
  // carry over.
  CDlgCredits zweiter(nullptr);
  zweiter.DoModal();
  // klick is a member of the fixture, so this lambda has to capture, unlike the two before it.
  plat::DialogScript::expect<CDlgCredits>([&](CDlgCredits& d) {
    klick(d.GetDlgItem(CDlgCredits::IDC_ANIMATION));
    EXPECT_TRUE(d.ended());
  });
  CDlgCredits dritter(nullptr);
  dritter.DoModal();
}

TEST_F(PraesentationTest, MemorialMessageNamesTheComputer) {
  std::string rechner;
  // The expected caption is built from the name the platform layer reports, so the test does not
  // depend on the machine it runs on.
  ASSERT_TRUE(plat::computerName(rechner));
  frame = uitest::starte();
  ASSERT_TRUE(frame);
  plat::DialogScript::expect<CDlgAnimText>([&](CDlgAnimText& d) {
    EXPECT_EQ(d.caption(), "In Erinnerung - " + rechner);
    // The stored text keeps its \r\n line ends, while the text read back from the control has no
    // \r left.
    EXPECT_NE(d.getText().find("\r\n"), std::string::npos);
    EXPECT_EQ(d.GetDlgItemText(CDlgAnimText::IDC_TEXT).find('\r'), std::string::npos);
    ASSERT_TRUE(dynamic_cast<wxAnimationCtrl*>(d.GetDlgItem(CDlgAnimText::IDC_ANIMATION)));
    d.OnOK();
  });
  // the menu's command reaches it as the system menu's did
  wxCommandEvent befehl(wxEVT_MENU, wxIdVon(ID_MEMORIAM));
  // The modal message opens and is answered within this call, so its script must already be
  // queued.
  frame->GetEventHandler()->ProcessEvent(befehl);
  EXPECT_EQ(plat::DialogScript::pending(), 0u);
}

TEST_F(PraesentationTest, SplashShowsItsPictureUntilDestroyed) {
  CDlgSplash splash;
  splash.zeige(1500);
  ASSERT_TRUE(splash.fenster());
  EXPECT_EQ(splash.getZeit(), 1500);
  // The window is up as soon as zeige has returned, so the call does not wait out the given time.
  EXPECT_TRUE(splash.fenster()->IsShown());
  splash.zerstoere();
  // The pointer is null directly after zerstoere, with no event loop run in between.
  EXPECT_FALSE(splash.fenster());
}

}  // namespace
