// The right-pane part of the main frame: which form shows a tree item.
#include <wx/menu.h>

#include "ui/main/CMainFrame.h"
#include "ui/main/MenueIds.h"

namespace {
void befehl(CMainFrame* f, int id) {
  wxCommandEvent e(wxEVT_MENU, wxIdVon(id));
  e.SetEventObject(f);
  f->ProcessWindowEvent(e);
}
}  // namespace

void CMainFrame::editBox() { befehl(this, ID_BOX_BEARBEITEN); }
void CMainFrame::editDvd() { befehl(this, ID_DVD_BEARBEITEN); }
void CMainFrame::editFilm() { befehl(this, ID_FILM_BEARBEITEN); }

// TODO(object model)
void CMainFrame::OnTreeSelChanged(BaumElement*, const wxTreeItemId&) {}
void CMainFrame::updateAnsicht() {}
