#include "ui/editors/CDlgSelObjekte.h"

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/statbox.h>
#include <wx/utils.h>

#include <cstring>

#include "app/CApplikation.h"
#include "app/Log.h"
#include "db/datenbank/Datenbank.h"
#include "platform/wx/Ui.h"
#include "ui/editors/CBerichtsListe.h"
#include "ui/editors/CDlgObjekte.h"
#include "ui/main/CLeftView.h"
#include "ui/main/CMainFrame.h"
#include "ui_kern/Textsuche.h"
#include "ui/organise/CDlgFoundBoxTitel.h"
#include "ui/organise/CDlgSucheNach.h"

namespace {
void setzeText(char (&feld)[129], const std::string& text) {
  std::memset(feld, 0, sizeof feld);
  std::strncpy(feld, text.c_str(), sizeof feld - 1);
}
}  // namespace

CDlgSelObjekte::CDlgSelObjekte(wxWindow* parent) : CDlgBasis(parent, "", "sel", RAHMEN_GROESSE) {
  setVorlage(330, 200);
  setMindestGroesse(496, 290);
}

CDlgSelObjekte::~CDlgSelObjekte() {
  // a result never taken (the caller owns it only through GetListe)
  if (m_pErgebnis) datenbank.FreeUrListe(m_pErgebnis);
}

void CDlgSelObjekte::Init(int32_t art, ListenElement* liste, const std::string& titelGewaehlt,
                          const std::string& titelAlle, const std::string& caption,
                          CMainFrame* frame) {
  m_nArt = art;
  m_pListe = liste;
  m_strGewaehlt = titelGewaehlt;
  m_strAlle = titelAlle;
  setCaption(caption);
  setFrame(frame);
}

void CDlgSelObjekte::createControls() {
  m_pRahmen = group("", 1, 0, 328, 180);
  m_pGewaehlt = new CBerichtsListe(client(), IDC_GEWAEHLT, du(4, 7), duSize(140, 150));
  m_pAlle = new CBerichtsListe(client(), IDC_ALLE, du(186, 7), duSize(140, 150));
  button(IDC_HINZU, "<==", 150, 50, 30, 14);
  button(IDC_WEG, "==>", 150, 80, 30, 14);
  button(IDC_HOCH, "&H", 50, 162, 20, 14);
  button(IDC_RUNTER, "&R", 74, 162, 20, 14);
  button(IDC_BEARBEITEN, "Be&arbeiten", 200, 162, 42, 14);
  button(IDC_SUCHEN, "Suchen...", 250, 162, 42, 14);
  button(plat::IDOK, "Über&nehmen", 110, 183, 48, 14);
  button(plat::IDCANCEL, "Ab&brechen", 170, 183, 48, 14);
  auto knopf = [this](int id, void (CDlgSelObjekte::*f)()) {
    client()->Bind(
        wxEVT_BUTTON, [this, f](wxCommandEvent&) { (this->*f)(); }, id);
  };
  knopf(IDC_HINZU, &CDlgSelObjekte::OnHinzu);
  knopf(IDC_WEG, &CDlgSelObjekte::OnWeg);
  knopf(IDC_HOCH, &CDlgSelObjekte::OnHoch);
  knopf(IDC_RUNTER, &CDlgSelObjekte::OnRunter);
  knopf(IDC_BEARBEITEN, &CDlgSelObjekte::OnBearbeiten);
  knopf(IDC_SUCHEN, &CDlgSelObjekte::OnSuchen);
  m_pAlle->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OnHinzu(); });
  m_pGewaehlt->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OnWeg(); });
  m_pAlle->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
    e.Skip();
    OnFokus(m_pAlle);
  });
  m_pGewaehlt->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
    e.Skip();
    OnFokus(m_pGewaehlt);
  });
  for (auto ereignis : {wxEVT_LIST_ITEM_SELECTED, wxEVT_LIST_ITEM_DESELECTED})
    m_pGewaehlt->Bind(ereignis, [this](wxListEvent& e) {
      e.Skip();
      updateKnoepfe();
    });
  m_pGewaehlt->Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, [this](wxListEvent&) { popup(); });
}

bool CDlgSelObjekte::OnInitDialog() {
  CDlgBasis::OnInitDialog();
  setInitialisiert();
  m_pGewaehlt->InsertColumn(0, m_strGewaehlt, m_pGewaehlt->GetClientSize().x);
  m_pAlle->InsertColumn(0, m_strAlle, m_pAlle->GetClientSize().x);
  for (ListenElement* e = datenbank.firstListenElement(m_pListe); e; e = e->pNext)
    if (e->pObjekt)
      m_pGewaehlt->fuegeZeile(e->pObjekt->id, {static_cast<Datensatz1*>(e->pObjekt)->cpText});
  for (ListenElement* e = datenbank.getUrObjektListe(m_nArt); e; e = e->pNext)
    if (e->pObjekt)
      m_pAlle->fuegeSortiert(e->pObjekt->id, {static_cast<Datensatz1*>(e->pObjekt)->cpText});
  updateKnoepfe();
  return true;
}

void CDlgSelObjekte::OnFokus(CBerichtsListe* liste) {
  CBerichtsListe* andere = liste == m_pAlle ? m_pGewaehlt : m_pAlle;
  // without taking the focus, which would hand it back and forth
  andere->hebeAuswahlAuf();
  updateKnoepfe();
}

void CDlgSelObjekte::updateKnoepfe() {
  bool einer = m_pGewaehlt && m_pGewaehlt->GetSelectedItemCount() == 1;
  EnableDlgItem(IDC_HOCH, einer);
  EnableDlgItem(IDC_RUNTER, einer);
}

void CDlgSelObjekte::OnHinzu() {
  for (int z : m_pAlle->getAuswahl()) {
    int32_t id = m_pAlle->getKey(z);
    if (m_pGewaehlt->findeKey(id) >= 0) continue;
    int neu = m_pGewaehlt->fuegeZeile(id, {m_pAlle->getText(z, 0)});
    m_pGewaehlt->waehleDazu(neu);
  }
  m_pGewaehlt->SetFocus();
  OnFokus(m_pGewaehlt);
}

void CDlgSelObjekte::OnWeg() {
  for (int z = m_pGewaehlt->getErsteAuswahl(); z >= 0; z = m_pGewaehlt->getErsteAuswahl()) {
    int32_t id = m_pGewaehlt->getKey(z);
    m_pGewaehlt->loescheZeile(z);
    int a = m_pAlle->findeKey(id);
    if (a >= 0) m_pAlle->waehleDazu(a);
  }
  m_pGewaehlt->setSelectionMark(-1);
  m_pAlle->SetFocus();
  OnFokus(m_pAlle);
}

void CDlgSelObjekte::OnHoch() {
  if (m_pGewaehlt->schiebeAuswahl(-1)) updateKnoepfe();
}

void CDlgSelObjekte::OnRunter() {
  if (m_pGewaehlt->schiebeAuswahl(1)) updateKnoepfe();
}

void CDlgSelObjekte::popup() {
  if (m_pGewaehlt->getSelectionMark() < 0 || m_pGewaehlt->GetSelectedItemCount() != 1) return;
  wxMenu menue;
  menue.Append(ID_POPUP_HOCH, plat::toUi("Hoch"));
  menue.AppendSeparator();
  menue.Append(ID_POPUP_RUNTER, plat::toUi("Runter"));
  int wahl = window()->GetPopupMenuSelectionFromUser(menue);
  if (wahl == ID_POPUP_HOCH) OnHoch();
  if (wahl == ID_POPUP_RUNTER) OnRunter();
}

void CDlgSelObjekte::OnBearbeiten() {
  ListenElement* liste = datenbank.getUrObjektListe(m_nArt);
  CDlgObjekte dlg;
  dlg.setObjektTyp(m_nArt);
  dlg.setDaten(m_nArt, liste, getFrame());
  int rc = dlg.DoModal();
  ListenElement* ergebnis = dlg.getListe();
  if (rc == plat::IDOK) {
    uebernehmeKatalog(ergebnis, liste);
    return;
  }
  for (ListenElement* e = datenbank.firstListenElement(ergebnis); e; e = e->pNext) e->nStatus = 0;
}

void CDlgSelObjekte::uebernehmeKatalog(ListenElement* bearbeitet, ListenElement* gecacht) {
  wxBusyCursor warten;
  ListenElement* erstes = datenbank.firstListenElement(bearbeitet);
  datenbank.saveObjektListe(erstes, m_nArt);
  for (ListenElement* e = erstes; e; e = e->pNext) {
    auto* s = static_cast<Datensatz1*>(e->pObjekt);
    if (!s) continue;
    switch (e->nStatus) {
      case 1:
        for (CBerichtsListe* l : {m_pGewaehlt, m_pAlle}) {
          int z = l->findeKey(s->id);
          if (z >= 0) l->setText(z, 0, s->cpText);
        }
        break;
      case 2:
        for (CBerichtsListe* l : {m_pGewaehlt, m_pAlle}) {
          int z = l->findeKey(s->id);
          if (z >= 0) l->loescheZeile(z);
        }
        break;
      case 4:
        // an insert that failed leaves no id: no row may point at it
        if (s->id <= 0) break;
        m_pGewaehlt->fuegeZeile(s->id, {s->cpText});
        m_pAlle->fuegeSortiert(s->id, {s->cpText});
        break;
      default: break;
    }
  }
  CMainFrame* f = getFrame();
  if (CLeftView* v = f ? f->getLeftView() : nullptr) {
    datenbank.aktualisiereBaum(v, v->getErstesItem(), m_nArt, 0, erstes);
    if (m_nArt == I_UNTERTITEL)
      datenbank.aktualisiereBaum(v, v->getErstesItem(), I_SPRACHE, 0, erstes);
  }
  if (erstes != gecacht) datenbank.FreeUrListe(erstes);
  datenbank.resetUrObjektListe(m_nArt);
  updateKnoepfe();
}

void CDlgSelObjekte::OnSuchen() {
  CApplikation* app = dieApp();
  CDlgSucheNach prompt(window());
  prompt.SetModus(2);
  if (prompt.DoModal() != plat::IDOK || !app) return;
  std::string muster = textsuche::muster(prompt.GetText());
  unsigned char grossKlein = app->getGrossKlein();
  app->setGrossKlein(0);
  CApplikation::deselectAll(m_pAlle);
  OnFokus(m_pAlle);
  Tabelle1* tab = datenbank.getTabelle(m_nArt);
  ListenElement* treffer =
      tab ? textsuche::behalte(tab->selectAll(),
                               [&](const Datensatz* d) {
                                 return textsuche::passt(static_cast<const Datensatz1*>(d)->cpText,
                                                         muster);
                               })
          : nullptr;
  ListenElement* hit = nullptr;
  if (treffer && treffer->pNext) {
    CDlgFoundBoxTitel liste(window());
    liste.setDaten(getFrame(), treffer);
    liste.setModus(1);
    if (liste.DoModal() == plat::IDOK) hit = liste.getListe();
  } else {
    hit = treffer;
  }
  int32_t id = hit && hit->pObjekt ? hit->pObjekt->id : 0;
  app->setGrossKlein(grossKlein);
  Tabelle::delListe(treffer);
  if (id > 0) CApplikation::selectListItem(m_pAlle, m_pAlle->findeKey(id));
}

void CDlgSelObjekte::OnOK() {
  if (m_pErgebnis) datenbank.FreeUrListe(m_pErgebnis);
  m_pErgebnis = nullptr;
  for (int z = 0; z < m_pGewaehlt->GetItemCount(); ++z) {
    auto* s = new Datensatz1;
    schreibeLog(LOG_SPEICHER, "[new] pObj1 = [%s] {CDlgSelObjekte::OnOK}", zeigerText(s).c_str());
    s->id = m_pGewaehlt->getKey(z);
    setzeText(s->cpText, m_pGewaehlt->getText(z, 0));
    auto* e = new ListenElement;
    schreibeLog(LOG_SPEICHER, "[malloc] pElem = [%s] {CDlgSelObjekte::OnOK}",
                zeigerText(e).c_str());
    e->pObjekt = s;
    datenbank.addListenElement(e, &m_pErgebnis);
  }
  EndDialog(plat::IDOK);
}

void CDlgSelObjekte::layout(const wxSize& c) {
  if (!m_pGewaehlt || !m_pAlle || !m_pRahmen) return;
  int halb = c.x / 2, m = c.y / 2;
  m_pRahmen->SetSize(2, 0, c.x - 1 - 2, c.y - 29);
  m_pGewaehlt->SetSize(6, 11, halb - 28 - 6, c.y - 55 - 11);
  m_pAlle->SetSize(halb + 28, 11, c.x - 6 - halb - 28, c.y - 55 - 11);
  auto setze = [this](int id, int links, int unten) {
    if (wxWindow* w = GetDlgItem(id)) w->Move(links, unten - w->GetSize().y);
  };
  auto breite = [this](int id) {
    wxWindow* w = GetDlgItem(id);
    return w ? w->GetSize().x : 0;
  };
  auto hoehe = [this](int id) {
    wxWindow* w = GetDlgItem(id);
    return w ? w->GetSize().y : 0;
  };
  setze(IDC_HINZU, halb - breite(IDC_HINZU) / 2, m - hoehe(IDC_HINZU) / 2 - 47);
  setze(IDC_WEG, halb - breite(IDC_WEG) / 2, m - hoehe(IDC_WEG) / 2 + 10);
  int alleB = m_pAlle->GetClientSize().x, gewB = m_pGewaehlt->GetClientSize().x;
  int b = halb + alleB / 2 - breite(IDC_BEARBEITEN) / 2;
  setze(IDC_BEARBEITEN, b, c.y - 32);
  setze(IDC_SUCHEN, b + 70, c.y - 32);
  setze(IDC_HOCH, gewB / 2 - breite(IDC_HOCH) / 2 - 7, c.y - 32);
  setze(IDC_RUNTER, gewB / 2 + breite(IDC_RUNTER) / 2 - 2, c.y - 32);
  setze(plat::IDOK, halb - breite(plat::IDOK) / 2 - 43, c.y - 1);
  setze(plat::IDCANCEL, halb - breite(plat::IDCANCEL) / 2 + 41, c.y - 1);
}
