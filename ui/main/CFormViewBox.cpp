/*
 * Creates the controls of the box form in the constructor and completes them in OnInitialUpdate,
 * which adds the list column and blanks the fields. The edit button only hands over to the frame.
 */
#include "ui/main/CFormViewBox.h"

#include <wx/button.h>
#include <wx/listctrl.h>

#include "platform/wx/Ui.h"
#include "ui/main/CMainFrame.h"

CFormViewBox::CFormViewBox(wxWindow* parent, int id) : CFormBasis(parent, id, 323, 197) {
  statistikBlock(false);
  label("Titel", 2, 102);
  edit(IDC_TITEL, 2, 113, 146, 13);
  label("EAN", 2, 127);
  edit(IDC_EAN, 2, 138, 79, 13);
  label("Verpackungstyp", 2, 152);
  edit(IDC_VERPACKUNG, 2, 163, 146, 13);
  m_pExtras = list(IDC_EXTRAS, 161, 3, 161, 142);
  auto* b = button(IDC_BEARBEITEN, "&Bearbeiten", 136, 180, 50, 14);
  b->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBtnBearbeiten(); });
  // the box form never shows scroll bars
  ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_NEVER);
}

void CFormViewBox::OnInitialUpdate() {
  CFormBasis::OnInitialUpdate();
  // The column gets the client width measured now; nothing here adjusts it after a later resize.
  m_pExtras->InsertColumn(0, plat::toUi("Extras"), wxLIST_FORMAT_LEFT,
                          m_pExtras->GetClientSize().GetWidth());
  setListenStil(m_pExtras);
  SetDlgItemText(IDC_TITEL, "");
  SetDlgItemText(IDC_EAN, "");
  SetDlgItemText(IDC_VERPACKUNG, "");
}

void CFormViewBox::OnBtnBearbeiten() {
  // Without a frame the click has no effect.
  if (m_pFrame) m_pFrame->editBox();
}
