// The main window's edit commands of an existing box and DVD: the box
// editor and the DVD editor on the selected object, then the row stored and
// the tree brought up to date.
#include <wx/treectrl.h>

#include "app/CApplikation.h"
#include "db/datenbank/BaumElement.h"
#include "db/datenbank/Datenbank.h"
#include "db/datenbank/Elemente.h"
#include "platform/wx/Ui.h"
#include "ui/editors/CDlgEditBox.h"
#include "ui/editors/CDlgEditDvd.h"
#include "ui/main/CLeftView.h"
#include "ui/main/CMainFrame.h"

namespace {
// The item that many levels up, invalid when the tree ends before.
wxTreeItemId hoch(CLeftView* baum, wxTreeItemId i, int stufen) {
  for (int k = 0; k < stufen && i.IsOk(); ++k) i = baum->GetItemParent(i);
  return i;
}
}  // namespace

void CMainFrame::OnBoxEdit() {
  wxTreeItemId item;
  int typ = getSelektion(&item, nullptr, nullptr);
  int32_t modus = 0;
  if (typ == I_BOX) {
    modus = 1;
  } else if (typ == I_BOXEXTRA) {
    modus = 19;
    item = hoch(m_pLeftView, item, 2);
  } else if (typ == -I_BOXEXTRA) {
    modus = 19;
    item = hoch(m_pLeftView, item, 1);
  }
  BaumElement* d = modus && item.IsOk() ? m_pLeftView->getBaumElement(item) : nullptr;
  auto* box = d && d->nTyp == I_BOX ? static_cast<BoxElement*>(d->pElement) : nullptr;
  if (box) {
    loadBoxObjekte(box, item);
    CDlgEditBox dlg(this);
    dlg.setDaten(box, modus, this);
    if (dlg.DoModal() == plat::IDOK) {
      datenbank.updateBox(*box);
      m_pLeftView->SetItemText(item, plat::toUi(box->cpText));
      loadBoxObjekte(box, item);
      m_pLeftView->SortChildren(m_pLeftView->GetRootItem());
      if (CApplikation* app = dieApp()) app->sortGeladeneBoxListe();
      showBox(box);
      m_pLeftView->SelectItem(item);
    }
  }
  updateAnsicht();
}

void CMainFrame::OnDvdEdit() {
  wxTreeItemId item;
  int typ = getSelektion(&item, nullptr, nullptr);
  int32_t modus = 0;
  if (typ == I_DVD) {
    modus = 3;
  } else if (typ == I_EXTRA) {
    modus = 4;
    item = hoch(m_pLeftView, item, 2);
  } else if (typ == -I_EXTRA) {
    modus = 4;
    item = hoch(m_pLeftView, item, 1);
  }
  BaumElement* d = modus && item.IsOk() ? m_pLeftView->getBaumElement(item) : nullptr;
  auto* dvd = d && d->nTyp == I_DVD ? static_cast<DvdElement*>(d->pElement) : nullptr;
  if (dvd) {
    loadDvdObjekte(dvd, item);
    CDlgEditDvd dlg(this);
    dlg.setDaten(dvd, modus, this);
    if (dlg.DoModal() == plat::IDOK) {
      datenbank.updateDvd(*dvd);
      m_pLeftView->SetItemText(item, plat::toUi(dvd->cpText));
      loadDvdObjekte(dvd, item);
    }
  }
  updateAnsicht();
}
