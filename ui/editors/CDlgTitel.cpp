/*
 * Edits a film's original title and its alternative titles. The alternatives change form on the
 * way: setDaten takes over a linked list, OnInitDialog turns it into rows and frees it, and
 * readList builds a new list from the rows when OnOK runs. In between the rows are the only copy,
 * so after a cancel getDaten yields a null list. The row handlers work on the list's selection
 * mark.
 */
#include "ui/editors/CDlgTitel.h"

#include <wx/button.h>
#include <wx/textctrl.h>

#include <cstring>

#include "app/CApplikation.h"
#include "app/Log.h"
#include "db/datenbank/Datenbank.h"
#include "db/datenbank/Elemente.h"
#include "ui/editors/CBerichtsListe.h"

CDlgTitel::CDlgTitel(wxWindow* parent)
    : CDlgBasis(parent, "DVD-Titel", "titel", RAHMEN_OHNE_ICON | RAHMEN_OHNE_LISTENSTIL) {
  setVorlage(230, 168);
}

CDlgTitel::~CDlgTitel() {
  // a list never handed out (no DoModal, or no getDaten after IDOK)
  FreeTitelListe(m_pTitel);
}

void CDlgTitel::setDaten(CMainFrame* frame, const std::string& original, TitelElement* liste) {
  setFrame(frame);
  m_strOriginal = original;
  // A list from an earlier call is freed first, so the new one must not be that same list.
  FreeTitelListe(m_pTitel);
  m_pTitel = liste;
}

void CDlgTitel::getDaten(std::string& original, TitelElement** liste) {
  original = m_strOriginal;
  *liste = m_pTitel;
  // Ownership passes to the caller; without the reset the destructor would free the list a second
  // time.
  m_pTitel = nullptr;
}

void CDlgTitel::createControls() {
  group("Alternativ-Titel...", 7, 4, 216, 136);
  label("Original", 14, 17);
  field(IDC_ORIGINAL, 60, 15, 156, 12);
  label("Alternativ", 14, 34);
  field(IDC_ALTERNATIV, 60, 32, 156, 12);
  // As the default button, Return adds a title instead of closing the dialog.
  button(IDC_HINZUFUEGEN, "&Hinzufügen", 60, 48, 60, 14)->SetDefault();
  button(IDC_ENTFERNEN, "&Entfernen", 126, 48, 60, 14);
  m_pListe = new CBerichtsListe(client(), IDC_LISTE, du(14, 66), duSize(202, 68), wxLC_SINGLE_SEL);
  button(plat::IDOK, "Über&nehmen", 55, 148, 55, 14);
  button(plat::IDCANCEL, "Ab&brechen", 120, 148, 55, 14);
  client()->Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnHinzufuegen(); }, IDC_HINZUFUEGEN);
  client()->Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnEntfernen(); }, IDC_ENTFERNEN);
  m_pListe->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& e) {
    e.Skip();
    // OnKlick is put off until the list has handled the event, since it reads the selection mark.
    CallAfter([this] { OnKlick(); });
  });
  m_pListe->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OnDoppelKlick(); });
  // Return in "Alternativ" acts as the default button
  if (auto* f = dynamic_cast<wxTextCtrl*>(GetDlgItem(IDC_ALTERNATIV))) {
    // Without this style a wxTextCtrl sends no wxEVT_TEXT_ENTER.
    f->SetWindowStyleFlag(f->GetWindowStyleFlag() | wxTE_PROCESS_ENTER);
    f->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { OnHinzufuegen(); });
  }
}

bool CDlgTitel::OnInitDialog() {
  CDlgBasis::OnInitDialog();
  m_pListe->InsertColumn(0, "Titel", m_pListe->GetClientSize().x);
  for (int id : {IDC_ALTERNATIV, IDC_ORIGINAL})
    if (auto* f = dynamic_cast<wxTextCtrl*>(GetDlgItem(id))) f->SetMaxLength(64);
  SetDlgItemText(IDC_ORIGINAL, m_strOriginal);
  // The 0 is the row's id; alternative titles are kept by their text alone.
  for (TitelElement* t = m_pTitel; t; t = t->pNext) m_pListe->fuegeZeile(0, {t->cpTitel});
  FreeTitelListe(m_pTitel);
  m_pTitel = nullptr;
  setInitialisiert();
  return true;
}

// Adds the trimmed text as a row and empties the field for the next title. There is no check for
// duplicates, so the same title can be listed twice.
void CDlgTitel::OnHinzufuegen() {
  std::string text = GetDlgItemText(IDC_ALTERNATIV);
  if (leereEingabe(text)) return;
  CApplikation::trimme(text);
  m_pListe->fuegeZeile(0, {text});
  SetDlgItemText(IDC_ALTERNATIV, "");
}

void CDlgTitel::OnEntfernen() {
  int z = m_pListe->getSelectionMark();
  if (z < 0 || z >= m_pListe->GetItemCount()) return;
  m_pListe->loescheZeile(z);
  // The mark would otherwise point at the row that moved up, and a second click would remove that
  // one too.
  m_pListe->setSelectionMark(-1);
}

void CDlgTitel::OnKlick() {
  int z = m_pListe->getSelectionMark();
  if (z < 0 || z >= m_pListe->GetItemCount()) return;
  SetDlgItemText(IDC_ALTERNATIV, m_pListe->getText(z, 0));
}

// Moves a title back into the field for changing: its row is gone until it is added again. The
// text has to be read before the row is deleted.
void CDlgTitel::OnDoppelKlick() {
  int z = m_pListe->getSelectionMark();
  if (z < 0 || z >= m_pListe->GetItemCount()) return;
  SetDlgItemText(IDC_ALTERNATIV, m_pListe->getText(z, 0));
  m_pListe->loescheZeile(z);
  m_pListe->setSelectionMark(-1);
}

// Rebuilds m_pTitel from the rows; with no rows it stays null.
void CDlgTitel::readList() {
  FreeTitelListe(m_pTitel);
  m_pTitel = nullptr;
  for (int z = 0; z < m_pListe->GetItemCount(); ++z) {
    auto* e = new TitelElement;
    schreibeLog(LOG_SPEICHER, "[malloc] pElem = [%s] {CDlgTitel::readList}", zeigerText(e).c_str());
    e->nTyp = 3;
    std::string t = m_pListe->getText(z, 0);
    // At most one byte less than the field's size is copied, so a longer title is cut.
    std::strncpy(e->cpTitel, t.c_str(), sizeof(e->cpTitel) - 1);
    datenbank.addTitelElement(e, &m_pTitel);
  }
}

void CDlgTitel::OnOK() {
  m_strOriginal = GetDlgItemText(IDC_ORIGINAL);
  readList();
  EndDialog(plat::IDOK);
}
