#include "ui/editors/CDlgObjekte.h"

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <cstring>
#include <new>

#include "app/CApplikation.h"
#include "app/Log.h"
#include "db/datenbank/Datenbank.h"
#include "platform/wx/Ui.h"
#include "ui/editors/CBerichtsListe.h"
#include "ui/main/CMainFrame.h"

CDlgObjekte::CDlgObjekte() : CDlgBasis(nullptr, "", "obj", RAHMEN_GROESSE) {
  setVorlage(180, 210);
  setMindestGroesse(284, 362);
}

CDlgObjekte::~CDlgObjekte() = default;

void CDlgObjekte::setObjektTyp(int typ) {
  m_nTyp = typ;
  CApplikation::getObjektTypName(typ, m_strTypName);
  m_strSpalte = "Alle " + m_strTypName;
  m_strLabel = "Neue " + m_strTypName;
}

void CDlgObjekte::setDaten(int typ, ListenElement* liste, CMainFrame* frame) {
  m_pListe = liste;
  setFrame(frame);
  setObjektTyp(typ);
}

bool CDlgObjekte::istFest(int32_t id) const { return m_nTyp == I_FUNKTION && (id == 1 || id == 2); }

void CDlgObjekte::createControls() {
  label(m_strLabel, wxPoint(8, 7), ID_LABEL, wxSize(200, 16));
  auto* name = field(ID_NAME, wxPoint(8, 28), wxSize(200, 23));
  name->SetMaxLength(128);
  m_pListeCtrl =
      new CBerichtsListe(client(), ID_LISTE, wxPoint(8, 60), wxSize(200, 200), wxLC_NO_SORT_HEADER);
  auto knopf = [this](int id, const char* text, void (CDlgObjekte::*f)()) {
    wxButton* b = button(id, text, wxPoint(0, 0), wxSize(75, 25));
    b->Bind(wxEVT_BUTTON, [this, f](wxCommandEvent&) { (this->*f)(); });
    return b;
  };
  knopf(ID_HINZU, "&Hinzufügen", &CDlgObjekte::OnBtnobjplus)->SetDefault();
  knopf(ID_BEARBEITEN, "Be&arbeiten", &CDlgObjekte::OnBearbeiten);
  knopf(ID_ENTFERNEN, "&Entfernen", &CDlgObjekte::OnEntfernen);
  knopf(ID_UEBERNEHMEN, "Über&nehmen", &CDlgObjekte::OnBtnNewOk);
  knopf(ID_ABBRECHEN, "Ab&brechen", &CDlgObjekte::OnCancel);
  m_pListeCtrl->Bind(wxEVT_LIST_ITEM_ACTIVATED, &CDlgObjekte::OnDoppelklick, this);
  m_pListeCtrl->Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, &CDlgObjekte::OnRechtsklick, this);
  // the close box ends the dialog from row edit too
  window()->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) {
    m_bEdit = false;
    EndDialog(plat::IDCANCEL);
  });
  window()->Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OnCopy(); }, ID_COPY);
  window()->Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OnAlleMarkieren(); }, ID_ALLE);
}

bool CDlgObjekte::OnInitDialog() {
  CDlgBasis::OnInitDialog();
  m_pListeCtrl->InsertColumn(0, m_strSpalte, m_pListeCtrl->GetClientSize().x);
  setzeTitel();
  SetDlgItemText(ID_LABEL, m_strLabel);
  for (ListenElement* p = m_pListe; p; p = p->pNext) {
    auto* s = static_cast<Datensatz1*>(p->pObjekt);
    if (s) m_pListeCtrl->fuegeSortiert(s->id, {s->cpText});
  }
  setzeTitel();
  setInitialisiert();
  return true;
}

void CDlgObjekte::setzeTitel() {
  int n = m_pListeCtrl ? m_pListeCtrl->GetItemCount() : 0;
  setCaption(n ? m_strTypName + " (" + std::to_string(n) + ")" : m_strTypName);
}

void CDlgObjekte::setzeKnoepfe() {
  EnableDlgItem(ID_BEARBEITEN, !m_bEdit);
  EnableDlgItem(ID_HINZU, !m_bEdit);
  EnableDlgItem(ID_ENTFERNEN, !m_bEdit);
  if (auto* b = dynamic_cast<wxButton*>(GetDlgItem(m_bEdit ? ID_UEBERNEHMEN : ID_HINZU)))
    b->SetDefault();
}

void CDlgObjekte::OnBtnobjplus() {
  if (m_bEdit) return;
  std::string name = GetDlgItemText(ID_NAME);
  CApplikation::trimme(name);
  if (leereEingabe(name)) return;
  if (m_pListeCtrl->findeExakt(name) >= 0) return;  // stays in the field
  m_pListeCtrl->fuegeSortiert(-1, {name});
  SetDlgItemText(ID_NAME, "");
  setzeTitel();
}

void CDlgObjekte::OnBearbeiten() {
  if (m_bEdit) return;
  int zeile = m_pListeCtrl->getSelectionMark();
  if (zeile < 0 || zeile >= m_pListeCtrl->GetItemCount()) return;
  m_nEditZeile = zeile;
  SetDlgItemText(ID_NAME, m_pListeCtrl->getText(zeile, 0));
  m_bEdit = true;
  setzeKnoepfe();
  if (auto* f = dynamic_cast<wxTextCtrl*>(GetDlgItem(ID_NAME))) {
    f->SetFocus();
    f->SetSelection(-1, -1);
    f->ShowPosition(f->GetLastPosition());
  }
}

void CDlgObjekte::OnBtnNewOk() {
  if (m_bEdit) {
    std::string name = GetDlgItemText(ID_NAME);
    CApplikation::trimme(name);
    int zeile = m_nEditZeile;
    if (!name.empty() && m_pListeCtrl->findeExakt(name) < 0 && zeile >= 0 &&
        zeile < m_pListeCtrl->GetItemCount() && !istFest(m_pListeCtrl->getKey(zeile))) {
      m_pListeCtrl->setText(zeile, 0, name);
      SetDlgItemText(ID_NAME, "");
    }
    m_bEdit = false;
    m_nEditZeile = 0;
    setzeKnoepfe();
    return;
  }
  wxBusyCursor warten;
  for (ListenElement* p = m_pListe; p; p = p->pNext) p->nStatus = 2;
  for (int i = 0; i < m_pListeCtrl->GetItemCount(); ++i) {
    std::string text = m_pListeCtrl->getText(i, 0).substr(0, 128);
    int32_t id = m_pListeCtrl->getKey(i);
    if (id == -1) {
      auto* e = new (std::nothrow) ListenElement();
      if (!e) continue;
      schreibeLog(LOG_SPEICHER, "[malloc] p = [%s] {CDlgObjekte::OnBtnNewOk}",
                  zeigerText(e).c_str());
      auto* s = new (std::nothrow) Datensatz1();
      if (!s) {
        schreibeLog(LOG_SPEICHER, "[free] p = [%s] {CDlgObjekte::OnBtnNewOk}",
                    zeigerText(e).c_str());
        delete e;
        continue;
      }
      schreibeLog(LOG_SPEICHER, "[new] p->pObjekt = [%s] {CDlgObjekte::OnBtnNewOk}",
                  zeigerText(s).c_str());
      s->id = -1;
      std::memcpy(s->cpText, text.data(), text.size());
      e->pObjekt = s;
      e->nStatus = 4;
      e->lWert = 0;
      datenbank.addListenElement(e, &m_pListe);
      continue;
    }
    for (ListenElement* p = m_pListe; p; p = p->pNext) {
      auto* s = static_cast<Datensatz1*>(p->pObjekt);
      if (!s || s->id != id || p->nStatus == 4) continue;
      if (text != s->cpText) {
        std::memset(s->cpText, 0, sizeof s->cpText);
        std::memcpy(s->cpText, text.data(), text.size());
        p->nStatus = 1;
      } else {
        p->nStatus = 0;
      }
      break;
    }
  }
  EndDialog(plat::IDOK);
}

void CDlgObjekte::OnEntfernen() {
  if (m_bEdit) return;
  wxBusyCursor warten;
  std::vector<int> auswahl = m_pListeCtrl->getAuswahl();
  for (auto it = auswahl.rbegin(); it != auswahl.rend(); ++it) {
    if (istFest(m_pListeCtrl->getKey(*it))) continue;
    m_pListeCtrl->loescheZeile(*it);
    setzeTitel();
  }
}

void CDlgObjekte::OnCancel() {
  if (m_bEdit) {
    SetDlgItemText(ID_NAME, "");
    m_bEdit = false;
    m_nEditZeile = 0;
    setzeKnoepfe();
    return;
  }
  EndDialog(plat::IDCANCEL);
}

void CDlgObjekte::OnCopy() {
  std::string text;
  bool gelesen = false;
  for (int i : m_pListeCtrl->getAuswahl()) {
    text += m_pListeCtrl->getText(i, 0) + "\r\n";
    gelesen = true;
  }
  if (gelesen && dieApp()) dieApp()->TextKopieren(window(), text, false);
}

void CDlgObjekte::OnAlleMarkieren() { CApplikation::selectAll(m_pListeCtrl); }

void CDlgObjekte::OnDoppelklick(wxListEvent& e) {
  if (m_bEdit) return;
  m_pListeCtrl->setSelectionMark(static_cast<int>(e.GetIndex()));
  OnBearbeiten();
}

void CDlgObjekte::OnRechtsklick(wxListEvent&) {
  if (m_bEdit) return;
  wxMenu menu;
  menu.Append(ID_COPY, plat::toUi("Copy"));
  menu.Append(ID_ALLE, plat::toUi("&Alle markieren"));
  window()->PopupMenu(&menu);
}

void CDlgObjekte::layout(const wxSize& c) {
  int breite = c.x - 7 - 8;
  m_pListeCtrl->SetSize(8, 60, breite, c.y - 67 - 60);
  if (m_pListeCtrl->GetColumnCount() > 0)
    m_pListeCtrl->SetColumnWidth(0, m_pListeCtrl->GetClientSize().x);
  if (wxWindow* f = GetDlgItem(ID_NAME)) f->SetSize(8, 28, breite, 23);
  if (wxWindow* l = GetDlgItem(ID_LABEL)) l->SetSize(8, 7, breite, 16);
  rahmen::ordneKnopfReihen(c.x / 2, c.y, GetDlgItem(ID_HINZU), GetDlgItem(ID_ENTFERNEN),
                           GetDlgItem(ID_BEARBEITEN), GetDlgItem(ID_UEBERNEHMEN),
                           GetDlgItem(ID_ABBRECHEN), 37, 32);
}
