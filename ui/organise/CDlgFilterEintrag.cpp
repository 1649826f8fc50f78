/*
 * Hands a filter entry's two texts to the shared replace dialog; setDaten has to run before
 * DoModal, because OnInitDialog puts its values on screen.
 */
#include "ui/organise/CDlgFilterEintrag.h"

CDlgFilterEintrag::CDlgFilterEintrag(wxWindow* parent)
    : CDlgTextErsetzen(parent, "Filtereintrag []",
                       {"Interne Schreibweise", IDC_INTERN, "Externe Schreibweise", IDC_EXTERN}) {}

void CDlgFilterEintrag::setDaten(const std::string& intern, const std::string& extern_,
                                 const std::string& typName) {
  m_strAlt = intern;
  m_strNeu = extern_;
  m_strTyp = typName;
}

bool CDlgFilterEintrag::OnInitDialog() {
  CDlgBasis::OnInitDialog();
  // Replaces the constructor's empty brackets; without setDaten they show a question mark.
  setCaption("Filtereintrag [" + m_strTyp + "]");
  zeigeTexte();
  return true;
}

void CDlgFilterEintrag::OnOK() {
  m_strAlt = GetDlgItemText(IDC_INTERN);
  CDlgTextErsetzen::OnOK();
}
