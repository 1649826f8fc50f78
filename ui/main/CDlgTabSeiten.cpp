#include "ui/main/CDlgTabSeiten.h"

#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "db/datenbank/Datenbank.h"
#include "platform/wx/Ui.h"
#include "ui/main/CMainFrame.h"
#include "ui/main/Optionen.h"

bool CDlgTabListe::Create(wxWindow* parent) {
  if (!wxPanel::Create(parent, wxID_ANY)) return false;
  m_pListe = new wxListCtrl(this, IDC_LISTE, wxDefaultPosition, wxDefaultSize,
                            wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_NO_SORT_HEADER | zusatzStil());
  auto* s = new wxBoxSizer(wxVERTICAL);
  s->Add(m_pListe, 1, wxEXPAND);
  SetSizer(s);
  return true;
}

bool CDlgTabListe::OnInitDialog() {
  std::vector<const char*> sp = spalten();
  int w = m_pListe->GetClientSize().GetWidth();
  if (w < 100) w = GetParent() ? GetParent()->GetClientSize().GetWidth() - 8 : 400;
  int n = int(sp.size());
  for (int i = 0; i < n; ++i)
    m_pListe->InsertColumn(i, plat::toUi(sp[i]), wxLIST_FORMAT_LEFT, w / n);
  leeren();
  return true;
}

void CDlgTabListe::leeren() {
  m_pListe->DeleteAllItems();
  if (!m_pFrame) return;
  long stil = m_pListe->GetWindowStyleFlag() & ~(wxLC_HRULES | wxLC_VRULES);
  if (m_pFrame->getOptionen()->flag[OPT_GITTERLINIEN]) stil |= wxLC_HRULES | wxLC_VRULES;
  if (stil != m_pListe->GetWindowStyleFlag()) m_pListe->SetWindowStyleFlag(stil);
}

long CDlgTabPersonen::zusatzStil() const { return 0; }

CDlgTabBildformat::CDlgTabBildformat() : CDlgTabObjekte(I_BILDFORMAT, "Bildformat") {}
CDlgTabGenre::CDlgTabGenre() : CDlgTabObjekte(I_GENRE, "Genre") {}
CDlgTabUntertitel::CDlgTabUntertitel() : CDlgTabObjekte(I_UNTERTITEL, "Untertitel") {}

bool CDlgTabText::Create(wxWindow* parent) {
  if (!wxPanel::Create(parent, wxID_ANY)) return false;
  m_pText = new wxTextCtrl(this, IDC_TEXT, wxString(), wxDefaultPosition, wxDefaultSize,
                           wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2 | wxHSCROLL);
  auto* s = new wxBoxSizer(wxVERTICAL);
  s->Add(m_pText, 1, wxEXPAND);
  SetSizer(s);
  return true;
}
