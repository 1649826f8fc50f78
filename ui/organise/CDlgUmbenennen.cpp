#include "ui/organise/CDlgUmbenennen.h"

#include <wx/button.h>
#include <wx/textctrl.h>

CDlgUmbenennen::CDlgUmbenennen(wxWindow* parent)
    : CDlgBasis(parent, "Umbenennen", "", RAHMEN_OHNE_LISTENSTIL) {
  setVorlage(250, 75);
}

void CDlgUmbenennen::SetNamen(const std::string& alt, const std::string& neu) {
  m_strAlt = alt;
  m_strNeu = neu;
}

void CDlgUmbenennen::createControls() {
  label("Alter Bezeichner", 7, 7);
  field(IDC_ALT, 7, 17, 236, 12, wxTE_READONLY);
  label("Neuer Bezeichner", 7, 33);
  field(IDC_NEU, 7, 43, 236, 12)->SetMaxLength(128);
  button(plat::IDOK, "OK", 138, 59, 50, 14)->SetDefault();
  button(plat::IDCANCEL, "Abbrechen", 193, 59, 50, 14);
}

bool CDlgUmbenennen::OnInitDialog() {
  CDlgBasis::OnInitDialog();
  SetDlgItemText(IDC_ALT, m_strAlt);
  SetDlgItemText(IDC_NEU, m_strNeu);
  return true;
}

void CDlgUmbenennen::OnOK() {
  m_strNeu = GetDlgItemText(IDC_NEU);
  EndDialog(plat::IDOK);
}
