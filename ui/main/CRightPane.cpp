/*
 * Holds the box, DVD and film forms in one panel and shows one at a time, with OnCreateClient
 * having to run before setFrame and initialUpdate, which use the forms without a null check.
 */
#include "ui/main/CRightPane.h"

#include <wx/sizer.h>

#include "ui/main/CFormViewBox.h"
#include "ui/main/CFormViewDvd.h"
#include "ui/main/CFormViewFilm.h"

CRightPane::CRightPane(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(100, 100)) {}

bool CRightPane::OnCreateClient() {
  m_pBox = new CFormViewBox(this, 1);
  m_pDvd = new CFormViewDvd(this, 2);
  m_pFilm = new CFormViewFilm(this, 3);
  auto* s = new wxBoxSizer(wxVERTICAL);
  for (CFormBasis* f : {static_cast<CFormBasis*>(m_pBox), static_cast<CFormBasis*>(m_pDvd),
                        static_cast<CFormBasis*>(m_pFilm)})
    s->Add(f, 1, wxEXPAND);
  SetSizer(s);
  // Only the first form stays visible, matching m_nAnsicht = 1.
  m_pDvd->Hide();
  m_pFilm->Hide();
  m_nAnsicht = 1;
  Layout();
  return true;
}

void CRightPane::setFrame(CMainFrame* frame) {
  m_pFrame = frame;
  for (int t = 1; t <= 3; ++t) getView(t)->setFrame(frame);
}

void CRightPane::initialUpdate() {
  for (int t = 1; t <= 3; ++t) getView(t)->OnInitialUpdate();
}

CFormBasis* CRightPane::getView(int typ) const {
  switch (typ) {
    case 1: return m_pBox;
    case 2: return m_pDvd;
    case 3: return m_pFilm;
    default: return nullptr;
  }
}

void CRightPane::switchView(int typ) {
  CFormBasis* alt = getView(m_nAnsicht);
  CFormBasis* neu = getView(typ);
  // An unknown number or the current view changes nothing; otherwise the form just shown would be
  // hidden again below.
  if (!neu || neu == alt) return;
  neu->Show();
  if (alt) alt->Hide();
  m_nAnsicht = typ;
  Layout();
}
