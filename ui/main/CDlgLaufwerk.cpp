/*
 * Lists the drives flagged by the caller and returns the chosen letter. OnInitDialog builds one
 * row per set flag and stores the drive index with it; OnOK turns that index back into a letter in
 * m_cLaufwerk. The flag array stays the caller's and must hold 26 entries that are valid when the
 * dialog opens.
 */
#include "ui/main/CDlgLaufwerk.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>

#include "app/CApplikation.h"
#include "platform/wx/Ui.h"

namespace {
constexpr int IDC_LISTE = 1007;
}

CDlgLaufwerk::CDlgLaufwerk(wxWindow* parent) : CDlgBasis(parent, "Auswahl des DVD-Laufwerks", "") {
  setVorlage(184, 117);
}

void CDlgLaufwerk::createControls() {
  new wxStaticText(client(), wxID_ANY,
                   plat::toUi("Es wurden in Ihrem System mehrere CDROM-\nbzw. DVD-Laufwerke "
                              "festgestellt.\nBitte wählen Sie eins davon aus."),
                   du(7, 7), duSize(170, 26));
  m_pListe = new wxListCtrl(client(), IDC_LISTE, du(7, 38), duSize(110, 72),
                            wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_SUNKEN);
  new wxButton(client(), plat::IDOK, plat::toUi("OK"), du(127, 38), duSize(50, 14));
  new wxButton(client(), plat::IDCANCEL, plat::toUi("Abbrechen"), du(127, 56), duSize(50, 14));
  m_pListe->Bind(wxEVT_LIST_ITEM_ACTIVATED, &CDlgLaufwerk::OnDoppelklick, this);
  CentreOnParent();
}

bool CDlgLaufwerk::OnInitDialog() {
  CDlgBasis::OnInitDialog();
  if (!m_pFlags) {
    EndDialog(plat::IDCANCEL);
    return true;
  }
  m_pListe->InsertColumn(0, plat::toUi("Laufwerk"), wxLIST_FORMAT_LEFT,
                         m_pListe->GetClientSize().GetWidth());
  for (int i = 0; i < 26; ++i) {
    // Exactly 1 marks a drive to list; other values are skipped.
    if (m_pFlags[i] != 1) continue;
    const char buchstabe = static_cast<char>('A' + i);
    const std::string text = std::string(1, buchstabe) + ":\\";
    const long zeile = m_pListe->InsertItem(m_pListe->GetItemCount(), plat::toUi(text));
    // Rows and drives are numbered differently. If just flags 3 and 5 are set, rows 0 and 1 carry
    // 3 and 5, and OnOK maps row 1 to 'F'.
    m_pListe->SetItemData(zeile, i);
    // A letter set beforehand with setLaufwerk is preselected if its drive is listed.
    if (buchstabe == m_cLaufwerk) CApplikation::selectListItem(m_pListe, static_cast<int>(zeile));
  }
  return true;
}

void CDlgLaufwerk::OnOK() {
  if (m_pListe && m_pListe->GetItemCount() > 0) {
    // the focused row stands for the selection mark
    long zeile = m_pListe->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
    if (zeile < 0) zeile = m_pListe->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    // With neither focus nor selection the first row is taken. An empty list leaves m_cLaufwerk
    // unchanged, yet the dialog still ends with IDOK.
    if (zeile < 0) zeile = 0;
    m_cLaufwerk = static_cast<char>('A' + m_pListe->GetItemData(zeile));
  }
  EndDialog(plat::IDOK);
}

void CDlgLaufwerk::OnDoppelklick(wxListEvent&) { OnOK(); }
