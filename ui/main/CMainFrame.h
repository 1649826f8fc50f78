// The main window.
#pragma once
#include <string>
#include <wx/frame.h>

class CQuillorDoc;

class CMainFrame : public wxFrame {
 public:
  CMainFrame();
  ~CMainFrame() override;
  // Creates the window with its client area; false when that failed.
  bool erzeuge();
  std::string getTitel() const;
  void updateTitel();
  int getBoxAnzahl() const;
  void setDokument(CQuillorDoc* doc) { pDokument = doc; }

 private:
  void OnDestroy(wxWindowDestroyEvent& e);
  CQuillorDoc* pDokument = nullptr;
  int splitterBreite = 250;
};
