/*
 * Shows the key data of a box file before its import. createControls makes empty value labels,
 * which OnInitDialog fills and widens. The data is only borrowed through setDaten and must live
 * until then.
 */
#include "ui/exchange/CDlgImportInfo.h"

#include <wx/button.h>
#include <wx/stattext.h>

#include <algorithm>

#include "app/CApplikation.h"
#include "app/Log.h"

CDlgImportInfo::CDlgImportInfo() : CDlgBasis(nullptr, "Import-Info", "") { setVorlage(240, 103); }

// 5 March 2009, 8:07 gives "05.03.2009, 08:07:00 Uhr".
std::string CDlgImportInfo::zeitText(const BoxDateiInfo& i) {
  return formatiere("%02d.%02d.%04d, %02d:%02d:%02d Uhr", i.tag, i.monat, i.jahr, i.stunde,
                    i.minute, i.sekunde);
}

void CDlgImportInfo::createControls() {
  const char* texte[] = {"Box-Titel:", "EAN:", "Anzahl Dvds:", "Exportiert am:"};
  const int ids[] = {IDC_TITEL, IDC_EAN, IDC_DVDS, IDC_DATUM};
  for (int i = 0; i < 4; ++i) {
    // The rows start at 9, 27, 45 and 63 units, above the buttons at 82.
    label(texte[i], 7, 9 + 18 * i);
    // Labels: the title shows its "&" doubled, as typed.
    label("", du(60, 9 + 18 * i), ids[i], duSize(170, 10));
  }
  button(plat::IDOK, "OK", 60, 82, 50, 14)->SetDefault();
  button(plat::IDCANCEL, "Abbrechen", 120, 82, 50, 14);
}

bool CDlgImportInfo::OnInitDialog() {
  CDlgBasis::OnInitDialog();
  // Without data the dialog still opens, with empty values.
  if (!m_pInfo) return true;
  std::string titel = m_pInfo->cpTitel;
  // A label takes a single "&" as a shortcut mark.
  CApplikation::maskiereUnd(titel);
  SetDlgItemText(IDC_TITEL, titel);
  SetDlgItemText(IDC_EAN, m_pInfo->cpEAN);
  SetDlgItemText(IDC_DVDS, formatiere("%d", m_pInfo->anzahlDvds));
  SetDlgItemText(IDC_DATUM, zeitText(*m_pInfo));
  // a long title widens the window, so that it is shown whole
  int breite = window()->GetClientSize().x;
  for (int id : {IDC_TITEL, IDC_EAN, IDC_DVDS, IDC_DATUM}) {
    if (wxWindow* w = GetDlgItem(id)) {
      w->SetSize(std::max(duSize(170, 10).x, w->GetBestSize().x), -1);
      // GetRight is the last pixel inside, so 1 is added to reach the edge, then a margin of 7
      // units.
      breite = std::max(breite, w->GetRect().GetRight() + 1 + du(7, 0).x);
    }
  }
  window()->SetClientSize(breite, window()->GetClientSize().y);
  return true;
}
