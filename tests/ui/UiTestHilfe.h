// Helpers of the main-window tests: a main window on a temporary program
// folder, closed and deleted again at the end.
#pragma once
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/event.h>
#include <wx/window.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>

#include "db/datenbank/Datenbank.h"
#include "db/datenbank/Elemente.h"
#include "db/tabellen/Tabelle.h"
#include "platform/wx/FileChooser.h"
#include "platform/wx/MessageBox.h"
#include "platform/wx/ModalDialog.h"
#include "tests/support/TestUmgebung.h"
#include "ui/main/CMainFrame.h"
#include "ui/main/MenueIds.h"

namespace uitest {

// A failed toolkit assertion fails the test instead of opening a dialog.
inline void assertFehler(const wxString& datei, int zeile, const wxString& funktion,
                         const wxString& bedingung, const wxString& text) {
  ADD_FAILURE() << "wx assert " << datei.utf8_string() << ":" << zeile << " "
                << funktion.utf8_string() << " " << bedingung.utf8_string() << " "
                << text.utf8_string();
}
inline const bool assertUmgeleitet = (wxSetAssertHandler(assertFehler), true);

// Fills a fixed text field of a table row, cut to the field's length.
template <size_t N>
void text(char (&feld)[N], const std::string& wert) {
  std::memset(feld, 0, N);
  std::memcpy(feld, wert.data(), std::min(wert.size(), N - 1));
}

inline void warte(int runden = 5) {
  for (int i = 0; i < runden; ++i) {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
    wxMilliSleep(5);
  }
}

// A catalogue list of named objects, as the cache hands it out.
inline ListenElement* katalog(std::initializer_list<std::pair<int32_t, const char*>> zeilen) {
  ListenElement* liste = nullptr;
  for (auto [id, text] : zeilen) {
    auto* s = new Datensatz1;
    s->id = id;
    std::strncpy(s->cpText, text, 128);
    datenbank.addListenElement(Tabelle::newElement(s), &liste);
  }
  return liste;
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

// Draws the window with its children into a PNG file. The window is drawn
// off the screen by the toolkit itself, so windows of tests running beside
// this one on the same display cannot cover it. The toolkit's and cairo's
// functions are looked up in the running process (the toolkit loaded them).
inline bool bildschirmfoto(wxWindow* w, const std::string& pfad) {
  w->Refresh();
  w->Update();
  warte(20);
  using Flaeche = void*;
  auto fn = [](const char* name) { return dlsym(RTLD_DEFAULT, name); };
  auto breiteVon = reinterpret_cast<int (*)(void*)>(fn("gtk_widget_get_allocated_width"));
  auto hoeheVon = reinterpret_cast<int (*)(void*)>(fn("gtk_widget_get_allocated_height"));
  auto zeichne = reinterpret_cast<void (*)(void*, void*)>(fn("gtk_widget_draw"));
  auto neueFlaeche = reinterpret_cast<Flaeche (*)(int, int, int)>(fn("cairo_image_surface_create"));
  auto neuerKontext = reinterpret_cast<void* (*)(Flaeche)>(fn("cairo_create"));
  auto schreibePng =
      reinterpret_cast<int (*)(Flaeche, const char*)>(fn("cairo_surface_write_to_png"));
  auto freiKontext = reinterpret_cast<void (*)(void*)>(fn("cairo_destroy"));
  auto freiFlaeche = reinterpret_cast<void (*)(Flaeche)>(fn("cairo_surface_destroy"));
  if (!breiteVon || !hoeheVon || !zeichne || !neueFlaeche || !neuerKontext || !schreibePng ||
      !freiKontext || !freiFlaeche)
    return false;
  void* widget = w->GetHandle();
  if (!widget) return false;
  int b = breiteVon(widget), h = hoeheVon(widget);
  if (b <= 0 || h <= 0) return false;
  Flaeche f = neueFlaeche(0 /* ARGB32 */, b, h);
  void* cr = neuerKontext(f);
  zeichne(widget, cr);
  freiKontext(cr);
  bool ok = schreibePng(f, pfad.c_str()) == 0;  // CAIRO_STATUS_SUCCESS
  freiFlaeche(f);
  return ok;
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
  // Runs a menu command of the main window as its menu bar does.
  void befehl(int id) {
    wxCommandEvent e(wxEVT_MENU, wxIdVon(id));
    e.SetEventObject(frame);
    frame->ProcessWindowEvent(e);
    warte();
  }
  CMainFrame* frame = nullptr;
};

// The main window with its real dialogs and message boxes, for tests that send
// real input (tests/support/gui/EchteEingabe.h): no script stands in for a
// window. The program runs on a display of the test's own with a window
// manager; the test waits until the main window is active.
class EchtFensterTest : public testhilfe::ProgrammOrdnerTest {
 protected:
  void TearDown() override {
    schliesse(frame);
    testhilfe::ProgrammOrdnerTest::TearDown();
  }
  CMainFrame* frame = nullptr;
};

// The same with a script for the file chooser, every answer used up.
class DateiFensterTest : public FensterTest {
 protected:
  void SetUp() override {
    FensterTest::SetUp();
    plat::FileChooserScript::install();
  }
  void TearDown() override {
    EXPECT_EQ(plat::FileChooserScript::unanswered(), 0u);
    EXPECT_TRUE(plat::FileChooserScript::errors().empty());
    plat::FileChooserScript::uninstall();
    FensterTest::TearDown();
  }
};

}  // namespace uitest
