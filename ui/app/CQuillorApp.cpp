#include "ui/app/CQuillorApp.h"

#include <clocale>

#include <wx/evtloop.h>
#include <wx/log.h>

#include <cstdio>

#include "ui/app/CDlgSplash.h"
#include "platform/Clock.h"
#include "platform/FileError.h"
#include "platform/wx/MessageBox.h"
#include "platform/wx/Pictures.h"
#include "platform/wx/TextInput.h"
#include "platform/wx/Ui.h"
#include "platform/wx/WindowPlacement.h"
#include "res/resource.h"
#include "ui/main/CMainFrame.h"

CQuillorApp& wxGetApp() { return *static_cast<CQuillorApp*>(wxApp::GetInstance()); }

namespace {
bool testBetrieb = false;
const char* const OHNE_ANZEIGE =
    "Quillor braucht eine grafische Oberfläche, konnte aber keine Anzeige öffnen "
    "(DISPLAY oder WAYLAND_DISPLAY fehlt oder ist nicht erreichbar).";
}  // namespace

void CQuillorApp::setTestBetrieb(bool an) { testBetrieb = an; }
bool CQuillorApp::istTestBetrieb() { return testBetrieb; }

// The toolkit leaves the C library's locale at "C"; the stock dialogs (file
// chooser, print dialog) take their words from the desktop's language through
// the messages category, which alone follows the environment: numbers and
// character classes stay as the program writes and reads them.
CQuillorApp::CQuillorApp() { std::setlocale(LC_MESSAGES, ""); }
CQuillorApp::~CQuillorApp() = default;

bool CQuillorApp::Initialize(int& argc, wxChar** argv) {
  // The command line was taken from main's arguments.
  if (!testBetrieb && !startVorRahmenwerk()) beendeProzess(0);
  bool ok;
  {
    // Without a display the toolkit's own complaint would be shown in a
    // window, which ends the process on a trap; we say it ourselves.
    wxLogNull still;
    ok = wxApp::Initialize(argc, argv);
  }
  // the program's fields take only letters its texts can hold
  if (ok) plat::installTextGuard();
  if (!ok) {
    std::string text = plat::toUi(OHNE_ANZEIGE).utf8_string() + "\n";
    std::fwrite(text.data(), 1, text.size(), stderr);
  }
  return ok;
}

bool CQuillorApp::OnInit() { return testBetrieb ? true : InitInstance() == TRUE; }

BOOL CQuillorApp::InitInstance() {
  // The instance check ran in Initialize; here the rest of the start-up.
  startNachRahmenwerk();
  dokument = std::make_unique<CQuillorDoc>();
  if (!dokument->OnNewDocument()) return FALSE;
  pHauptfenster = new CMainFrame();
  if (!pHauptfenster->erzeuge()) {
    int code = pHauptfenster->getEndeCode();
    pHauptfenster->Destroy();
    pHauptfenster = nullptr;
    // the data-version check ends the process before the window is shown
    if (code != 0) beendeProzess(code);
    return FALSE;
  }
  SetTopWindow(pHauptfenster);
  pHauptfenster->Show();
  pHauptfenster->Update();
  dokument->setMainFrame(pHauptfenster);
  pHauptfenster->setDokument(dokument.get());
  dokument->SetTitle(pHauptfenster->getTitel());
  return TRUE;
}

int CQuillorApp::OnExit() {
  int r = ExitInstance();
  wxApp::OnExit();
  return r;
}

int CQuillorApp::ExitInstance() {
  hIcon1 = wxIcon();
  hIcon2 = wxIcon();
  return CApplikation::ExitInstance();
}

void CQuillorApp::ladeIcons() {
  hIcon1 = plat::resourceIcon(IDI_APP_GROSS);
  hIcon2 = plat::resourceIcon(IDI_APP_KLEIN);
}

void CQuillorApp::zeigeSplash(int32_t ms) {
  CDlgSplash splash;
  splash.zeige(ms);
  // Wait the splash time while the toolkit keeps painting.
  uint32_t start = plat::ticks();
  while (static_cast<int64_t>(plat::ticks() - start) < ms) {
    Yield(true);
    plat::sleepMs(10);
  }
  splash.zerstoere();
  Yield(true);
}

void CQuillorApp::zeigeStartMeldung(const std::string& text) {
  plat::messageBox(text, "Einstellungen", plat::MB_OK | plat::MB_ICONWARNING);
}

bool CQuillorApp::OnExceptionInMainLoop() {
  try {
    throw;
  } catch (const plat::FileError& e) {
    plat::messageBox(e.message(), "Fehler", plat::MB_ICONERROR);
  } catch (const std::exception& e) {
    plat::messageBox(std::string("Unerwarteter Fehler:\n") + e.what(), "Fehler",
                     plat::MB_ICONERROR);
  }
  return true;
}

void CQuillorApp::OnUnhandledException() { OnExceptionInMainLoop(); }

BOOL CQuillorApp::ladeFensterPosition(const std::string& name, wxTopLevelWindow* fenster,
                                      int* extra) {
  if (!fenster) return FALSE;
  plat::TopLevelPlacement p(fenster);
  return CApplikation::ladeFensterPosition(name, &p, extra);
}

BOOL CQuillorApp::speichereFensterPosition(const std::string& name, wxTopLevelWindow* fenster,
                                           const int* extra) {
  if (!fenster) return FALSE;
  plat::TopLevelPlacement p(fenster);
  return CApplikation::speichereFensterPosition(name, &p, extra);
}
