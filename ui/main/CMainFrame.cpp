#include "ui/main/CMainFrame.h"

#include "app/Log.h"
#include "app/fenster/CQuillorApp.h"
#include "platform/wx/Ui.h"

CMainFrame::CMainFrame() = default;
CMainFrame::~CMainFrame() = default;

bool CMainFrame::erzeuge() {
  if (!Create(nullptr, wxID_ANY, plat::toUi(APP_TITEL), wxDefaultPosition, wxSize(800, 600)))
    return false;
  SetIcon(wxGetApp().hIcon1);
  int extra = 0;
  if (wxGetApp().ladeFensterPosition("WP_main", this, &extra))
    splitterBreite = extra;
  else
    splitterBreite = 250;
  Bind(wxEVT_DESTROY, &CMainFrame::OnDestroy, this);
  updateTitel();
  return true;
}

int CMainFrame::getBoxAnzahl() const { return 0; }

std::string CMainFrame::getTitel() const {
  int n = getBoxAnzahl();
  return formatiere("%s {%d Box%s}", APP_TITEL, n, n == 1 ? "" : "en");
}

void CMainFrame::updateTitel() { SetTitle(plat::toUi(getTitel())); }

void CMainFrame::OnDestroy(wxWindowDestroyEvent& e) {
  if (e.GetEventObject() == this) wxGetApp().speichereFensterPosition("WP_main", this, &splitterBreite);
  e.Skip();
}
