/*
 * Asks for the private or public form of an export. OnInitDialog sets the radio buttons from
 * m_bArt and only OnOK writes it back, so a cancel keeps the value from setArt.
 */
#include "ui/exchange/CDlgExportArt.h"

#include <wx/button.h>
#include <wx/radiobut.h>

#include "platform/wx/Ui.h"

CDlgExportArt::CDlgExportArt() : CDlgBasis(nullptr, "Art des Exports", "", RAHMEN_OHNE_ICON) {
  setVorlage(210, 75);
}

void CDlgExportArt::createControls() {
  label("Bitte wählen Sie die Art des Exports:", 7, 7);
  radio(IDC_PRIVAT, "Privat (mit Film-Kommentar und Tags)", du(14, 22), wxDefaultSize, true);
  radio(IDC_OEFFENTLICH, "Öffentlich (ohne Film-Kommentar und Tags)", du(14, 36));
  button(plat::IDOK, "OK", 80, 54, 50, 14)->SetDefault();
  // Without a cancel button the toolkit would give Escape to OK.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
    if (e.GetKeyCode() == WXK_ESCAPE)
      OnCancel();
    else
      e.Skip();
  });
}

bool CDlgExportArt::OnInitDialog() {
  CDlgBasis::OnInitDialog();
  // Any value but 0 selects private; OnOK returns exactly 1 or 0.
  CheckDlgButton(m_bArt ? IDC_PRIVAT : IDC_OEFFENTLICH, true);
  return true;
}

void CDlgExportArt::OnOK() {
  m_bArt = IsDlgButtonChecked(IDC_PRIVAT) ? 1 : 0;
  EndDialog(plat::IDOK);
}
