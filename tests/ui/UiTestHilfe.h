// Helpers of the main-window tests: a main window on a temporary program
// folder, closed and deleted again at the end.
#pragma once
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/window.h>

#include <string>

#include "platform/wx/MessageBox.h"
#include "platform/wx/ModalDialog.h"
#include "tests/support/TestUmgebung.h"
#include "ui/main/CMainFrame.h"

namespace uitest {

// A failed toolkit assertion fails the test instead of opening a dialog.
inline void assertFehler(const wxString& datei, int zeile, const wxString& funktion,
                         const wxString& bedingung, const wxString& text) {
  ADD_FAILURE() << "wx assert " << datei.utf8_string() << ":" << zeile << " "
                << funktion.utf8_string() << " " << bedingung.utf8_string() << " "
                << text.utf8_string();
}
inline const bool assertUmgeleitet = (wxSetAssertHandler(assertFehler), true);

inline void warte(int runden = 5) {
  for (int i = 0; i < runden; ++i) {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
    wxMilliSleep(5);
  }
}

inline CMainFrame* starte() {
  auto* f = new CMainFrame();
  if (!f->erzeuge()) {
    f->Destroy();
    warte();
    return nullptr;
  }
  f->Show();
  warte();
  return f;
}

inline void schliesse(CMainFrame*& f) {
  if (!f) return;
  f->Close(true);
  warte();
  wxTheApp->ProcessIdle();
  f = nullptr;
}

// The build folder (the program lives in its "bin").
inline std::string buildOrdner() {
  std::string exe = QUILLOR_EXE;
  size_t p = exe.rfind("/bin/");
  return p == std::string::npos ? std::string("./") : exe.substr(0, p + 1);
}

// Copies what the screen shows of the window into a PNG file.
inline bool bildschirmfoto(wxWindow* w, const std::string& pfad) {
  w->Raise();
  w->Refresh();
  w->Update();
  warte(20);
  // tests running beside this one share the display: come to the top last
  w->Raise();
  w->Update();
  warte(3);
  wxRect r = w->GetScreenRect();
  wxBitmap bmp(r.width, r.height);
  wxMemoryDC mem(bmp);
  wxScreenDC screen;
  mem.Blit(0, 0, r.width, r.height, &screen, r.x, r.y);
  mem.SelectObject(wxNullBitmap);
  return bmp.SaveFile(wxString::FromUTF8(pfad), wxBITMAP_TYPE_PNG);
}

// Program folder, scripts for dialogs and messages.
class FensterTest : public testhilfe::ProgrammOrdnerTest {
 protected:
  void SetUp() override {
    testhilfe::ProgrammOrdnerTest::SetUp();
    plat::MessageScript::install();
    plat::DialogScript::install();
  }
  void TearDown() override {
    schliesse(frame);
    EXPECT_EQ(plat::DialogScript::pending(), 0u);
    EXPECT_TRUE(plat::DialogScript::errors().empty());
    EXPECT_TRUE(plat::MessageScript::errors().empty());
    plat::DialogScript::uninstall();
    plat::MessageScript::uninstall();
    testhilfe::ProgrammOrdnerTest::TearDown();
  }
  CMainFrame* frame = nullptr;
};

}  // namespace uitest
