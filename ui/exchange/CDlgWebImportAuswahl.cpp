/*
 * Shows the hits of a search as rows and marks the selected ones in the caller's own list.
 * setDaten has to come before DoModal, because OnInitDialog walks the linked entries to build the
 * rows; m_Zeilen then leads from a row back to its entry.
 */
#include "ui/exchange/CDlgWebImportAuswahl.h"

#include <wx/button.h>
#include <wx/utils.h>

#include "app/Log.h"

CDlgWebImportAuswahl::CDlgWebImportAuswahl()
    : CDlgBasis(nullptr, "Web-Import Auswahl", "", RAHMEN_GROESSE | RAHMEN_OHNE_LISTENSTIL) {
  setVorlage(260, 160);
  setMindestGroesse(420, 270);
}

void CDlgWebImportAuswahl::createControls() {
  m_pCtrl = new CBerichtsListe(client(), IDC_LISTE, du(0, 0), duSize(260, 140));
  button(plat::IDOK, "OK", 75, 143, 50, 14)->SetDefault();
  button(plat::IDCANCEL, "Abbrechen", 135, 143, 50, 14);
  m_pCtrl->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OnOK(); });
}

bool CDlgWebImportAuswahl::OnInitDialog() {
  CDlgBasis::OnInitDialog();
  setCaption(formatiere("Web-Import Auswahl (%d)", int(m_lAnzahl)));
  int breite = m_pCtrl->GetClientSize().x;
  // The width is split one to three: 400 pixels give 100 and 300.
  m_pCtrl->InsertColumn(0, "EAN", breite * 10 / 40);
  m_pCtrl->InsertColumn(1, "BoxTitel", breite * 30 / 40);
  m_pCtrl->setStil(true, true);
  m_pCtrl->setSortierbar(true);
  m_pCtrl->setStrgA(true);
  m_Zeilen.clear();
  for (ImpDbEintrag* e = m_pListe; e; e = e->pNext) {
    m_Zeilen.push_back(e);
    std::vector<std::string> texte{e->cpEAN ? e->cpEAN : ""};
    if (e->cpTitel) texte.push_back(e->cpTitel);
    // The size after push_back is the key, so keys start at 1 and still find their entry when
    // sorting moves the rows.
    m_pCtrl->fuegeZeile(int32_t(m_Zeilen.size()), texte);
  }
  setInitialisiert();
  return true;
}

void CDlgWebImportAuswahl::OnOK() {
  wxBusyCursor warten;
  std::vector<int> auswahl = m_pCtrl->getAuswahl();
  // OK without a selected row counts as cancelling.
  if (auswahl.empty()) {
    OnCancel();
    return;
  }
  for (int z : auswahl) {
    int32_t key = m_pCtrl->getKey(z);
    if (key >= 1 && size_t(key) <= m_Zeilen.size()) m_Zeilen[size_t(key - 1)]->bGewaehlt = true;
  }
  EndDialog(plat::IDOK);
}

void CDlgWebImportAuswahl::layout(const wxSize& c) {
  // The lower 29 pixels stay free for the buttons; a smaller window gives the list height 0, not a
  // negative one.
  m_pCtrl->SetSize(0, 0, c.x, c.y - 29 > 0 ? c.y - 29 : 0);
  wxWindow* ok = GetDlgItem(plat::IDOK);
  wxWindow* ab = GetDlgItem(plat::IDCANCEL);
  if (ok) {
    wxSize g = ok->GetSize();
    ok->Move(c.x / 2 - g.x / 2 - 51, c.y - 3 - g.y);
  }
  if (ab) {
    wxSize g = ab->GetSize();
    ab->Move(c.x / 2 - g.x / 2 + 48, c.y - 3 - g.y);
  }
}
