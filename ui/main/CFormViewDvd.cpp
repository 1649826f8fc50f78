#include "ui/main/CFormViewDvd.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>

#include "platform/wx/Ui.h"
#include "ui/main/CMainFrame.h"

CFormViewDvd::CFormViewDvd(wxWindow* parent, int id) : CFormBasis(parent, id, 323, 197) {
  statistikBlock(true);
  label("Bezeichnung", 2, 102);
  edit(1017, 2, 113, 146, 13);
  label("Format", 2, 127);
  edit(1019, 2, 138, 146, 13);
  label("Ländercode (RC)", 2, 152, 1103);
  for (int i = 0; i < 8; ++i) {
    check(1143 + i, std::string(1, char('1' + i)), du(2 + 18 * i, 163))->Disable();
  }
  label("Prod.-Jahr", 2, 173, 1102);
  edit(1012, 2, 183, 35, 14, true);
  label("Seriennummer", 161, 149);
  edit(1005, 161, 159, 81, 13);
  label("Bytes (Low)", 243, 149, 1009);
  edit(1013, 243, 159, 49, 14, true);
  label("Bytes (High)", 284, 149, 1015);
  edit(1014, 294, 159, 28, 14, true);
  m_pExtras = list(1018, 161, 3, 161, 142);
  auto* b = button(1075, "&Bearbeiten", 136, 180, 50, 14);
  b->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBtnBearbeiten(); });
}

void CFormViewDvd::OnInitialUpdate() {
  CFormBasis::OnInitialUpdate();
  m_pExtras->InsertColumn(0, plat::toUi("Extras"), wxLIST_FORMAT_LEFT,
                          m_pExtras->GetClientSize().GetWidth());
  setListenStil(m_pExtras);
  for (int id : {1017, 1019, 1012, 1005, 1013, 1014}) SetDlgItemText(id, "");
}

bool CFormViewDvd::istRegionAn(int i) const {
  auto* c = dynamic_cast<wxCheckBox*>(FindWindow(1143 + i));
  return c && c->GetValue();
}

void CFormViewDvd::showRegionCode(uint8_t code) {
  for (int i = 0; i < 8; ++i)
    if (auto* c = dynamic_cast<wxCheckBox*>(FindWindow(1143 + i))) c->SetValue((code >> i) & 1);
}

void CFormViewDvd::OnBtnBearbeiten() {
  if (m_pFrame) m_pFrame->editDvd();
}
