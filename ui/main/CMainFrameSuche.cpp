// The criteria search and the filter manager of the main window.
#include "ui/main/CMainFrame.h"
#include "ui/main/MenueIds.h"
#include "ui/organise/CDlgFilter.h"
#include "ui/organise/CDlgSuche.h"

bool CMainFrame::suchBefehl(int id) {
  switch (id) {
    case ID_SUCHEN: OnSuchen(); return true;
    case ID_FILTER: OnFilter(); return true;
    default: return false;
  }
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

void sucheImBaum(CMainFrame* frame, int art, int32_t id) {
  (void)frame;
  (void)art;
  (void)id;
}
