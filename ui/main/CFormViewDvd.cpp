/*
 * Builds the DVD form in the constructor, then adds the list column and blanks the text fields in
 * OnInitialUpdate. The region check boxes form one row with consecutive ids, which showRegionCode
 * sets and istRegionAn reads. Editing is left to the frame.
 */
#include "ui/main/CFormViewDvd.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>

#include "platform/wx/Ui.h"
#include "ui/main/CMainFrame.h"

CFormViewDvd::CFormViewDvd(wxWindow* parent, int id) : CFormBasis(parent, id, 323, 197) {
  statistikBlock(true);
  label("Bezeichnung", 2, 102);
  edit(IDC_BEZEICHNUNG, 2, 113, 146, 13);
  label("Format", 2, 127);
  edit(IDC_FORMAT, 2, 138, 146, 13);
  label("Ländercode (RC)", 2, 152, IDC_LAENDERCODE_TEXT);
  // Box i has the id IDC_LAENDERCODE_1 + i and the caption i + 1, at x = 2 + 18 * i: the last one
  // is "8" at 128. Disabled boxes still take SetValue, but no clicks.
  for (int i = 0; i < 8; ++i) {
    check(IDC_LAENDERCODE_1 + i, std::string(1, char('1' + i)), du(2 + 18 * i, 163))->Disable();
  }
  label("Prod.-Jahr", 2, 173, IDC_JAHR_TEXT);
  edit(IDC_JAHR, 2, 183, 35, 14, true);
  label("Seriennummer", 161, 149);
  edit(IDC_SERIENNUMMER, 161, 159, 81, 13);
  label("Bytes (Low)", 243, 149, IDC_BYTES_LOW_TEXT);
  edit(IDC_BYTES_LOW, 243, 159, 49, 14, true);
  label("Bytes (High)", 284, 149, IDC_BYTES_HIGH_TEXT);
  edit(IDC_BYTES_HIGH, 294, 159, 28, 14, true);
  m_pExtras = list(IDC_EXTRAS, 161, 3, 161, 142);
  auto* b = button(IDC_BEARBEITEN, "&Bearbeiten", 136, 180, 50, 14);
  b->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBtnBearbeiten(); });
}

void CFormViewDvd::OnInitialUpdate() {
  CFormBasis::OnInitialUpdate();
  m_pExtras->InsertColumn(0, plat::toUi("Extras"), wxLIST_FORMAT_LEFT,
                          m_pExtras->GetClientSize().GetWidth());
  setListenStil(m_pExtras);
  for (int id :
       {IDC_BEZEICHNUNG, IDC_FORMAT, IDC_JAHR, IDC_SERIENNUMMER, IDC_BYTES_LOW, IDC_BYTES_HIGH})
    SetDlgItemText(id, "");
}

bool CFormViewDvd::istRegionAn(int i) const {
  // An index without a check box gives false instead of failing.
  auto* c = dynamic_cast<wxCheckBox*>(FindWindow(IDC_LAENDERCODE_1 + i));
  return c && c->GetValue();
}

// Bit i belongs to box i: code 5 is binary 101 and ticks "1" and "3"; the other six are cleared.
void CFormViewDvd::showRegionCode(uint8_t code) {
  for (int i = 0; i < 8; ++i)
    if (auto* c = dynamic_cast<wxCheckBox*>(FindWindow(IDC_LAENDERCODE_1 + i)))
      c->SetValue((code >> i) & 1);
}

void CFormViewDvd::OnBtnBearbeiten() {
  if (m_pFrame) m_pFrame->editDvd();
}
