// The toolkit's application: the application object with its windows.
#pragma once
#include <wx/app.h>
#include <wx/icon.h>
#include <wx/toplevel.h>

#include <memory>

#include "app/CApplikation.h"
#include "app/CQuillorDoc.h"
#include "platform/wx/CPicture.h"

class CMainFrame;

class CQuillorApp : public wxApp, public CApplikation {
 public:
  CQuillorApp();
  ~CQuillorApp() override;

  // Start-up up to the instance check runs before the toolkit starts, so a
  // second instance ends without touching the display.
  bool Initialize(int& argc, wxChar** argv) override;
  bool OnInit() override;
  int OnExit() override;
  BOOL InitInstance() override;
  int ExitInstance() override;
  void ladeIcons() override;
  bool OnExceptionInMainLoop() override;
  void OnUnhandledException() override;

  using CApplikation::ladeFensterPosition;
  using CApplikation::speichereFensterPosition;
  BOOL ladeFensterPosition(const std::string& name, wxTopLevelWindow* fenster, int* extra);
  BOOL speichereFensterPosition(const std::string& name, wxTopLevelWindow* fenster,
                                const int* extra);

  // Tests run the toolkit without the program's start-up.
  static void setTestBetrieb(bool an);
  static bool istTestBetrieb();

  wxIcon hIcon1, hIcon2;
  CMainFrame* getHauptfenster() const { return pHauptfenster; }
  CQuillorDoc* getDokument() const { return dokument.get(); }

  // --- main window ------------------------------------------------------------
  // The background picture tiled behind the three forms of the right pane.
  CPicture HintergrundBild;

 protected:
  void zeigeSplash(int32_t ms) override;
  void zeigeStartMeldung(const std::string& text) override;

 private:
  std::unique_ptr<CQuillorDoc> dokument;
  CMainFrame* pHauptfenster = nullptr;
};

wxDECLARE_APP(CQuillorApp);
