/*
 * Asks for one name and hands it back through getName. The caller sets the old text and the mode
 * with setName before DoModal, because OnInitDialog builds caption and field from them.
 */
#include "ui/organise/CDlgVormerkListeName.h"

#include <wx/button.h>
#include <wx/textctrl.h>

#include "platform/wx/Ui.h"

CDlgVormerkListeName::CDlgVormerkListeName()
    : CDlgBasis(nullptr, "Name der Vormerkliste", "", RAHMEN_OHNE_LISTENSTIL) {
  setVorlage(226, 62);
}

void CDlgVormerkListeName::setName(const std::string& name, bool umbenennen) {
  m_strName = name;
  m_bUmbenennen = umbenennen;
}

void CDlgVormerkListeName::createControls() {
  label("Name der Vormerkliste", 7, 7);
  m_pName = field(IDC_NAME, 7, 18, 212, 12);
  m_pName->SetMaxLength(128);
  button(plat::IDOK, "OK", 58, 40, 50, 14)->SetDefault();
  button(plat::IDCANCEL, "Abbrechen", 118, 40, 50, 14);
}

bool CDlgVormerkListeName::OnInitDialog() {
  CDlgBasis::OnInitDialog();
  setCaption(m_bUmbenennen ? "Neuer Name der Vormerkliste" : "Name der Vormerkliste");
  SetDlgItemText(IDC_NAME, m_strName.substr(0, 128));
  m_pName->SetFocus();
  m_pName->SelectAll();
  setInitialisiert();
  return true;
}

void CDlgVormerkListeName::OnOK() {
  // Only OK overwrites m_strName, so after "Abbrechen" getName still returns the text given to
  // setName.
  m_strName = GetDlgItemText(IDC_NAME).substr(0, 128);
  EndDialog(plat::IDOK);
}
