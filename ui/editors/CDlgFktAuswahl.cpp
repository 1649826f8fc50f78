/*
 * Shows a lent list of functions in a one-column report list and returns the id of the chosen row.
 * setDaten has to run before the dialog opens, since OnInitDialog fills the rows from that list.
 * The OK button and a double-click both end in OnOK, which keeps the row's key for getAuswahl.
 */
#include "ui/editors/CDlgFktAuswahl.h"

#include <wx/button.h>

#include "db/tabellen/Tabelle1.h"
#include "ui/editors/CBerichtsListe.h"

CDlgFktAuswahl::CDlgFktAuswahl() : CDlgBasis(nullptr, "Funktionsauswahl", "") {
  setVorlage(150, 140);
}

void CDlgFktAuswahl::setDaten(ListenElement* funktionen, CMainFrame* frame) {
  m_pFunktionen = funktionen;
  setFrame(frame);
}

void CDlgFktAuswahl::createControls() {
  m_pListeCtrl = new CBerichtsListe(client(), ID_LISTE, du(7, 7), duSize(136, 106),
                                    wxLC_SINGLE_SEL | wxLC_NO_SORT_HEADER);
  button(plat::IDOK, "OK", 22, 119, 50, 14)->SetDefault();
  button(plat::IDCANCEL, "Abbrechen", 78, 119, 50, 14);
  m_pListeCtrl->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent& e) {
    // OnOK reads the selection mark, so the activated row has to be marked first.
    m_pListeCtrl->setSelectionMark(static_cast<int>(e.GetIndex()));
    OnOK();
  });
}

bool CDlgFktAuswahl::OnInitDialog() {
  CDlgBasis::OnInitDialog();
  m_pListeCtrl->InsertColumn(0, "Funktionen", m_pListeCtrl->GetClientSize().x);
  for (ListenElement* p = m_pFunktionen; p; p = p->pNext) {
    auto* s = static_cast<Datensatz1*>(p->pObjekt);
    if (!s) continue;
    int zeile = m_pListeCtrl->fuegeZeile(s->id, {s->cpText});
    if (s->id == 1) m_pListeCtrl->waehle(zeile);
  }
  setInitialisiert();
  return true;
}

void CDlgFktAuswahl::OnOK() {
  int zeile = m_pListeCtrl->getSelectionMark();
  // Without a valid row the dialog stays open.
  if (zeile < 0 || zeile >= m_pListeCtrl->GetItemCount()) return;
  m_nAuswahl = m_pListeCtrl->getKey(zeile);
  EndDialog(plat::IDOK);
}
