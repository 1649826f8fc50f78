/*
 * Shows three catalogue totals, one per row beside its icon. createControls lays out empty texts
 * with the ids 1120 to 1122; OnInitDialog then queries the database once and fills them, so the
 * numbers stay as they were when the dialog opened.
 */
#include "ui/main/CDlgAnzahl.h"

#include <wx/button.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "app/Log.h"
#include "db/datenbank/Datenbank.h"
#include "platform/wx/Pictures.h"
#include "platform/wx/Ui.h"
#include "res/resource.h"

CDlgAnzahl::CDlgAnzahl() : CDlgBasis(nullptr, "Anzahl", "") { setVorlage(110, 76); }

void CDlgAnzahl::createControls() {
  const int bilder[3] = {IDB_BOX, IDB_DVD, IDB_FILM};
  for (int i = 0; i < 3; ++i) {
    new wxStaticBitmap(client(), wxID_ANY, plat::resourceBitmap("BITMAP", bilder[i]),
                       du(10, 8 + 16 * i));
    // The row index fixes the id, so the order of bilder must match the boxes, DVDs, films order
    // in OnInitDialog.
    new wxStaticText(client(), 1120 + i, wxString(), du(30, 10 + 16 * i), duSize(70, 9));
  }
  auto* ok = new wxButton(client(), plat::IDOK, plat::toUi("OK"), du(30, 56), duSize(50, 14));
  ok->SetDefault();
}

bool CDlgAnzahl::OnInitDialog() {
  CDlgBasis::OnInitDialog();
  datenbank.getAnzahl(&m_nBoxen, &m_nDvds, &m_nFilme);
  SetDlgItemText(1120, formatiere("%u", unsigned(m_nBoxen)));
  SetDlgItemText(1121, formatiere("%u", unsigned(m_nDvds)));
  SetDlgItemText(1122, formatiere("%u", unsigned(m_nFilme)));
  return true;
}
