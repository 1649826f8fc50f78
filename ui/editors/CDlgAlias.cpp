/*
 * Edits a lent list of aliases in a list control and touches the list itself only on OK. Rows of
 * existing aliases carry the record's id as key, newly added ones carry 0. OnOK first gives each
 * element state 2, then goes through the rows, which lower it to 0 or 1 or append a new element.
 */
#include "ui/editors/CDlgAlias.h"

#include <wx/button.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "app/CApplikation.h"
#include "app/Log.h"
#include "db/datenbank/Datenbank.h"
#include "ui/editors/CBerichtsListe.h"

CDlgAlias::CDlgAlias() : CDlgBasis(nullptr, "Alias", "") { setVorlage(200, 150); }

void CDlgAlias::setDaten(CMainFrame* frame, ListenElement* liste, const std::string& person) {
  setFrame(frame);
  m_pListe = liste;
  m_strPerson = person;
}

void CDlgAlias::createControls() {
  group("Gespielte Charaktere", 7, 4, 186, 118);
  label("Alias", 14, 16);
  auto* f = field(ID_ALIAS, 14, 26, 118, 12);
  f->SetMaxLength(128);
  label("weitere", 14, 42);
  m_pListeCtrl = new CBerichtsListe(client(), ID_LISTE, du(14, 52), duSize(118, 64),
                                    wxLC_SINGLE_SEL | wxLC_NO_SORT_HEADER);
  wxButton* hinzu = button(ID_HINZU, "&Hinzufügen", 138, 25, 50, 14);
  hinzu->SetDefault();
  hinzu->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnHinzu(); });
  button(ID_ENTFERNEN, "&Entfernen", 138, 52, 50, 14)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    OnEntfernen();
  });
  button(plat::IDOK, "&Fertig", 44, 129, 50, 14);
  button(plat::IDCANCEL, "Ab&brechen", 106, 129, 50, 14);
  // a click on a row takes it out; after the list has finished its own work
  m_pListeCtrl->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& e) {
    // This handler was bound after the list's own and so runs before it. Skip lets the list set
    // the mark, which the delayed OnEntfernen reads.
    e.Skip();
    window()->CallAfter([this] { OnEntfernen(); });
  });
}

bool CDlgAlias::OnInitDialog() {
  CDlgBasis::OnInitDialog();
  std::string typ;
  datenbank.getObjektTypName(I_ALIAS, true, typ);
  setCaption("Alias für " + m_strPerson);
  m_pListeCtrl->InsertColumn(0, typ, m_pListeCtrl->GetClientSize().x);
  for (ListenElement* p = m_pListe; p; p = p->pNext) {
    auto* s = static_cast<Datensatz1*>(p->pObjekt);
    // An element without a record gets no row, so on OK it keeps state 2.
    if (s) m_pListeCtrl->fuegeZeile(s->id, {s->cpText});
  }
  setInitialisiert();
  return true;
}

void CDlgAlias::OnHinzu() {
  std::string text = GetDlgItemText(ID_ALIAS);
  CApplikation::trimme(text);
  if (leereEingabe(text)) return;
  m_pListeCtrl->fuegeZeile(0, {text});
  SetDlgItemText(ID_ALIAS, "");
}

void CDlgAlias::OnEntfernen() {
  // The text goes back to the input field for editing. Added again, it is a row with key 0, hence
  // a new record, while the old element ends with state 2.
  int zeile = m_pListeCtrl->getSelectionMark();
  if (zeile < 0 || zeile >= m_pListeCtrl->GetItemCount()) return;
  SetDlgItemText(ID_ALIAS, m_pListeCtrl->getText(zeile, 0));
  m_pListeCtrl->loescheZeile(zeile);
  // Without a mark, a second call stops at the range check instead of taking out a neighbouring
  // row.
  m_pListeCtrl->setSelectionMark(-1);
}

void CDlgAlias::OnOK() {
  // The lowest id so far, at most 0, so new ids cannot collide with those in the list: ids 12 and
  // -2 give -2, and new records get -3, -4.
  int32_t kleinste = 0;
  for (ListenElement* p = m_pListe; p; p = p->pNext) {
    p->nStatus = 2;
    if (p->pObjekt) kleinste = std::min(kleinste, p->pObjekt->id);
  }
  uint16_t pos = 0;
  for (int i = 0; i < m_pListeCtrl->GetItemCount(); ++i) {
    std::string text = m_pListeCtrl->getText(i, 0).substr(0, 128);
    int32_t id = m_pListeCtrl->getKey(i);
    if (id != 0) {
      for (ListenElement* p = m_pListe; p; p = p->pNext) {
        auto* s = static_cast<Datensatz1*>(p->pObjekt);
        if (!s || s->id != id) continue;
        if (text != s->cpText) {
          // memcpy adds no end mark: without clearing, "Ash" over "Ripley" would read "Ashley".
          std::memset(s->cpText, 0, sizeof s->cpText);
          std::memcpy(s->cpText, text.data(), text.size());
          p->nStatus = 1;
        } else {
          p->nStatus = 0;
        }
        break;
      }
      continue;
    }
    auto* e = new (std::nothrow) ListenElement();
    if (!e) continue;
    schreibeLog(LOG_SPEICHER, "[malloc] p = [%s] {CDlgAlias::OnOk}", zeigerText(e).c_str());
    auto* s = new (std::nothrow) Datensatz1();
    if (!s) {
      schreibeLog(LOG_SPEICHER, "[free] p = [%s] {CDlgAlias::OnOk}", zeigerText(e).c_str());
      // The element is not in the list yet, so nobody else would free it; this row is skipped and
      // the others go on.
      delete e;
      continue;
    }
    schreibeLog(LOG_SPEICHER, "[new] p->pObjekt = [%s] {CDlgAlias::OnOk}", zeigerText(s).c_str());
    s->id = --kleinste;
    std::memcpy(s->cpText, text.data(), text.size());
    e->pObjekt = s;
    e->nStatus = 4;
    e->lWert = 0;
    e->Pos = ++pos;
    // Takes the head's address because the first element of an empty list becomes the head;
    // callers fetch it through getListe after OK.
    datenbank.addListenElement(e, &m_pListe);
  }
  EndDialog(plat::IDOK);
}
