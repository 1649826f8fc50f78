#include "ui/organise/CDlgFilterEintrag.h"

#include <wx/button.h>
#include <wx/textctrl.h>

#include "app/CApplikation.h"

CDlgFilterEintrag::CDlgFilterEintrag(wxWindow* parent)
    : CDlgBasis(parent, "Filtereintrag []", "", RAHMEN_OHNE_LISTENSTIL) {
  setVorlage(250, 75);
}

void CDlgFilterEintrag::setDaten(const std::string& intern, const std::string& extern_,
                                 const std::string& typName) {
  m_strIntern = intern;
  m_strExtern = extern_;
  m_strTyp = typName;
}

void CDlgFilterEintrag::createControls() {
  label("Interne Schreibweise", 7, 7);
  field(IDC_INTERN, 7, 17, 236, 12, wxTE_READONLY);
  label("Externe Schreibweise", 7, 33);
  field(IDC_EXTERN, 7, 43, 236, 12)->SetMaxLength(128);
  button(plat::IDOK, "OK", 138, 59, 50, 14)->SetDefault();
  button(plat::IDCANCEL, "Abbrechen", 193, 59, 50, 14);
}

bool CDlgFilterEintrag::OnInitDialog() {
  CDlgBasis::OnInitDialog();
  setCaption("Filtereintrag [" + m_strTyp + "]");
  SetDlgItemText(IDC_INTERN, m_strIntern);
  SetDlgItemText(IDC_EXTERN, m_strExtern);
  return true;
}

void CDlgFilterEintrag::OnOK() {
  m_strIntern = GetDlgItemText(IDC_INTERN);
  m_strExtern = GetDlgItemText(IDC_EXTERN);
  EndDialog(plat::IDOK);
}
