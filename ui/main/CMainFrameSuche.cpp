// The criteria search and the filter manager of the main window.
#include "ui/main/CMainFrame.h"
#include "ui/main/MenueIds.h"
#include "ui/organise/CDlgFilter.h"
#include "ui/organise/CDlgSuche.h"

const std::vector<CMainFrame::Befehl>& CMainFrame::suchBefehle() {
  static const std::vector<Befehl> tabelle = {
      {ID_SUCHEN, &CMainFrame::OnSuchen},
      {ID_FILTER, &CMainFrame::OnFilter},
  };
  return tabelle;
}

void CMainFrame::OnSuchen() {
  CDlgSuche dlg;
  dlg.setFrame(this);
  dlg.DoModal();
}

void CMainFrame::OnFilter() {
  {
    CDlgFilter dlg;
    dlg.setFrame(this);
    dlg.DoModal();
  }
  // the dialog may have changed or deleted the active filters
  ladeFilter();
  ladeXmlFilter();
}
