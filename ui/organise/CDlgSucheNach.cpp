/*
 * Prompts for one search text, with label, length limit and digits-only style all taken from the
 * mode. SetModus has to come before the dialog is shown, because the controls are built from the
 * mode.
 */
#include "ui/organise/CDlgSucheNach.h"

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/Log.h"
#include "platform/wx/Ui.h"

CDlgSucheNach::CDlgSucheNach(wxWindow* parent)
    : CDlgBasis(parent, "Suche nach", "", RAHMEN_OHNE_LISTENSTIL) {
  setVorlage(220, 48);
}

const char* CDlgSucheNach::getWort(int32_t modus) {
  return modus == 0 ? "Box-Titel" : modus == 2 ? "Objekt" : "EAN";
}

int CDlgSucheNach::getMaxLaenge(int32_t modus) { return modus == 0 ? 64 : modus == 2 ? 128 : 16; }

bool CDlgSucheNach::istAusreichend(const std::string& text) {
  int n = 0;
  for (char c : text)
    if (c != '?' && c != '*') ++n;
  // Wildcards alone would match everything, so they don't count: "*a?" gives 1 and is refused,
  // "a*b" gives 2 and passes.
  return n >= 2;
}

void CDlgSucheNach::createControls() {
  label(getWort(m_nModus), 7, 9, IDC_WORT);
  // the digits-only style in EAN mode
  bool ziffern = m_nModus != 0 && m_nModus != 2;
  field(IDC_TEXT, 52, 7, 161, 12, 0, ziffern);
  button(plat::IDOK, "OK", 52, 27, 50, 14)->SetDefault();
  button(plat::IDCANCEL, "Abbrechen", 110, 27, 50, 14);
}

bool CDlgSucheNach::OnInitDialog() {
  CDlgBasis::OnInitDialog();
  setCaption(formatiere("Suche nach %s...", getWort(m_nModus)));
  if (auto* f = dynamic_cast<wxTextCtrl*>(GetDlgItem(IDC_TEXT))) {
    f->SetMaxLength(getMaxLaenge(m_nModus));
    f->SetFocus();
  }
  setInitialisiert();
  return true;
}

void CDlgSucheNach::OnOK() {
  m_strText = GetDlgItemText(IDC_TEXT);
  // The text is already stored here, so a refused entry stays in m_strText until the next OK.
  if (!istAusreichend(m_strText)) return;
  EndDialog(plat::IDOK);
}
