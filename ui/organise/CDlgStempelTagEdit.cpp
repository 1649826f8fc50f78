/*
 * Edits one stamp tag while moving its text between three forms: TAB for a line break in storage,
 * CR LF in the member, LF in the control. setDaten, called before the dialog opens, and getDaten
 * convert at the borders, and OnOK takes over the input, so after a cancel getDaten still gives
 * the earlier values.
 */
#include "ui/organise/CDlgStempelTagEdit.h"

#include <wx/button.h>
#include <wx/textctrl.h>

#include "app/CApplikation.h"
#include "app/TagText.h"
#include "platform/wx/Ui.h"

CDlgStempelTagEdit::CDlgStempelTagEdit(wxWindow* parent)
    : CDlgBasis(parent, "Stempel Tag", "", RAHMEN_OHNE_ICON) {
  setVorlage(250, 118);
}

void CDlgStempelTagEdit::setDaten(int32_t id, uint8_t flags, const std::string& text) {
  m_nId = id;
  m_nFlags = flags;
  m_strText = tagBearbeitet(text);
}

uint8_t CDlgStempelTagEdit::getDaten(std::string& text) const {
  text = tagGespeichert(m_strText);
  return m_nFlags;
}

void CDlgStempelTagEdit::createControls() {
  m_pText = field(IDC_TEXT, 7, 7, 236, 62, wxTE_MULTILINE | wxVSCROLL);
  label("Automatisch zuweisen bei Neuanlage von:", 7, 76);
  check(IDC_BOX, "Box", du(7, 88));
  check(IDC_DVD, "Dvd", du(52, 88));
  check(IDC_FILM, "Film", du(97, 88));
  button(plat::IDOK, "OK", 139, 97, 50, 14)->SetDefault();
  button(plat::IDCANCEL, "Abbrechen", 193, 97, 50, 14);
}

bool CDlgStempelTagEdit::OnInitDialog() {
  CDlgBasis::OnInitDialog();
  CheckDlgButton(IDC_BOX, (m_nFlags & 1) != 0);
  CheckDlgButton(IDC_DVD, (m_nFlags & 2) != 0);
  CheckDlgButton(IDC_FILM, (m_nFlags & 4) != 0);
  // the control's own line breaks are LF; the dialog's text keeps CR LF
  m_pText->ChangeValue(plat::toUi(CApplikation::ersetze(m_strText, "\r\n", "\n")));
  // -1, -1 selects the whole text, so typing replaces it.
  m_pText->SetSelection(-1, -1);
  m_pText->SetFocus();
  return true;
}

void CDlgStempelTagEdit::OnOK() {
  // The bits are those read in OnInitDialog: Dvd and Film ticked give 2 | 4 = 6.
  uint8_t f = 0;
  if (IsDlgButtonChecked(IDC_BOX)) f |= 1;
  if (IsDlgButtonChecked(IDC_DVD)) f |= 2;
  if (IsDlgButtonChecked(IDC_FILM)) f |= 4;
  m_nFlags = f;
  // whatever line ends the control gives, the text has CR LF
  m_strText = tagBearbeitet(tagGespeichert(GetDlgItemText(IDC_TEXT)));
  EndDialog(plat::IDOK);
}
