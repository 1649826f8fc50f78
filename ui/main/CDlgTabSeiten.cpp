/*
 * Builds the controls of the film detail pages and keeps the list pages' columns and grid lines in
 * shape. Create makes the one control and lets a sizer stretch it over the page; OnInitDialog must
 * come later, as it inserts columns into the list that Create made. The setFilm methods then call
 * leeren before they insert rows. Column texts and extra list styles come from virtual methods, so
 * one base class serves every list page.
 */
#include "ui/main/CDlgTabSeiten.h"

#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "app/Optionen.h"
#include "db/datenbank/Datenbank.h"
#include "platform/wx/Ui.h"
#include "ui/main/CMainFrame.h"

bool CDlgTabListe::Create(wxWindow* parent) {
  if (!wxPanel::Create(parent, wxID_ANY)) return false;
  // zusatzStil() is virtual and reaches the derived page because Create runs after construction,
  // not in a constructor.
  m_pListe = new wxListCtrl(this, IDC_LISTE, wxDefaultPosition, wxDefaultSize,
                            wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_NO_SORT_HEADER | zusatzStil());
  auto* s = new wxBoxSizer(wxVERTICAL);
  s->Add(m_pListe, 1, wxEXPAND);
  SetSizer(s);
  // the page gets its size only when the notebook lays it out, and again
  // whenever the form changes size: the columns follow the list's width
  m_pListe->Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    // Without Skip the list's own size handling would not run.
    e.Skip();
    spaltenBreiten();
  });
  return true;
}

bool CDlgTabListe::OnInitDialog() {
  std::vector<const char*> sp = spalten();
  for (size_t i = 0; i < sp.size(); ++i)
    m_pListe->InsertColumn(long(i), plat::toUi(sp[i]), wxLIST_FORMAT_LEFT);
  spaltenBreiten();
  leeren();
  return true;
}

void CDlgTabListe::spaltenBreiten() {
  // Size events can arrive before OnInitDialog has inserted columns; the check keeps w / n from
  // dividing by zero.
  int n = m_pListe->GetColumnCount();
  if (n <= 0) return;
  // A client width of 200 with three columns gives 66 each and leaves 2 pixels over.
  int w = m_pListe->GetClientSize().GetWidth();
  if (w <= 0) return;
  // the width, its half or its third, each truncated
  for (int i = 0; i < n; ++i) m_pListe->SetColumnWidth(i, w / n);
}

void CDlgTabListe::leeren() {
  m_pListe->DeleteAllItems();
  if (!m_pFrame) return;
  // Only the two grid bits change, and the style is set only when it differs. The option is read
  // on each clearing, so a changed setting shows with the next film.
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
