/*
 * Builds a two-field dialog from the labels and ids a derived class supplies, fills it from
 * m_strAlt and m_strNeu on opening, and writes only m_strNeu back on OK.
 */
#include "ui/organise/CDlgTextErsetzen.h"

#include <wx/button.h>
#include <wx/textctrl.h>

CDlgTextErsetzen::CDlgTextErsetzen(wxWindow* parent, const std::string& caption,
                                   const Felder& felder)
    : CDlgBasis(parent, caption, "", RAHMEN_OHNE_LISTENSTIL), m_Felder(felder) {
  setVorlage(250, 75);
}

void CDlgTextErsetzen::createControls() {
  label(m_Felder.labelAlt, 7, 7);
  field(m_Felder.idAlt, 7, 17, 236, 12, wxTE_READONLY);
  label(m_Felder.labelNeu, 7, 33);
  field(m_Felder.idNeu, 7, 43, 236, 12)->SetMaxLength(128);
  button(plat::IDOK, "OK", 138, 59, 50, 14)->SetDefault();
  button(plat::IDCANCEL, "Abbrechen", 193, 59, 50, 14);
}

bool CDlgTextErsetzen::OnInitDialog() {
  CDlgBasis::OnInitDialog();
  // Both texts must be set by now; later changes need another zeigeTexte to appear.
  zeigeTexte();
  return true;
}

void CDlgTextErsetzen::zeigeTexte() {
  SetDlgItemText(m_Felder.idAlt, m_strAlt);
  SetDlgItemText(m_Felder.idNeu, m_strNeu);
}

void CDlgTextErsetzen::OnOK() {
  // Taken unchecked, so it may be empty.
  m_strNeu = GetDlgItemText(m_Felder.idNeu);
  EndDialog(plat::IDOK);
}
