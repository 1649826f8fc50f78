// The tree part of the main frame: root fill, loaders, selection queries.
#include "ui/main/CLeftView.h"
#include "ui/main/CMainFrame.h"
#include "ui/main/MenueIds.h"

// TODO(object model): the loaders over the element lists once merged.
int CMainFrame::getTyp(const BaumElement*) { return 0; }
void CMainFrame::OnInitDialog(CLeftView*) { updateTitel(); }
void CMainFrame::baumAufklappen(const wxTreeItemId&) {}
void CMainFrame::baumAuswahl(const wxTreeItemId&) { updateTitel(); }
void CMainFrame::freeBaumDaten() {}
void CMainFrame::waehleFilmOrdner(int) {}
void CMainFrame::updateObjektMenu(const BaumElement*) {}
void CMainFrame::checkTagsMenu(int, int32_t) {}
void CMainFrame::checkTexteMenu(int32_t) {}
std::vector<std::pair<std::string, int32_t>> CMainFrame::getFilterEintraege() const { return {}; }
