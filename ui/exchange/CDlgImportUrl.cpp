/*
 * Asks for the start address of the import search; m_strUrl changes only when OnOK accepts the
 * text, so a cancel keeps the old address.
 */
#include "ui/exchange/CDlgImportUrl.h"

#include <wx/button.h>

#include "platform/Url.h"

CDlgImportUrl::CDlgImportUrl() : CDlgBasis(nullptr, "Import-URL", "") { setVorlage(262, 58); }

void CDlgImportUrl::createControls() {
  label("Start-URL für die Import-Suche", 7, 7);
  field(IDC_URL, 7, 18, 248, 12);
  button(plat::IDOK, "OK", 150, 37, 50, 14)->SetDefault();
  button(plat::IDCANCEL, "Abbrechen", 205, 37, 50, 14);
}

bool CDlgImportUrl::OnInitDialog() {
  CDlgBasis::OnInitDialog();
  SetDlgItemText(IDC_URL, m_strUrl);
  return true;
}

void CDlgImportUrl::OnOK() {
  std::string text = GetDlgItemText(IDC_URL);
  plat::UrlParts teile;
  // The parsed parts are not used; only success counts.
  if (!plat::parseUrl(text, teile)) return;
  m_strUrl = text;
  EndDialog(plat::IDOK);
}
