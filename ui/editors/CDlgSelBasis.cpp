/*
 * Runs the common part of a picker with two lists. A derived class calls erzeugeGewaehlt, creates
 * its all list, then calls erzeugeKnoepfe and verbinde, which binds to both lists and so needs
 * them to exist. Adding, removing and the menu go to the derived class's virtual methods, while
 * moving, searching and the mutual deselection of the lists are done here. Catalogue edits run in
 * an editor of their own and come back through a callback.
 */
#include "ui/editors/CDlgSelBasis.h"

#include <wx/button.h>
#include <wx/statbox.h>

#include "app/CApplikation.h"
#include "db/datenbank/Datenbank.h"
#include "platform/wx/Ui.h"
#include "ui/editors/CBerichtsListe.h"
#include "ui/editors/CDlgObjekte.h"
#include "ui/organise/CDlgFoundBoxTitel.h"
#include "ui/organise/CDlgSucheNach.h"
#include "ui_kern/Textsuche.h"

CDlgSelBasis::CDlgSelBasis(wxWindow* parent, const std::string& name, const Kennungen& ids)
    : CDlgBasis(parent, "", name, RAHMEN_GROESSE), m_Ids(ids) {
  setVorlage(330, 200);
  setMindestGroesse(496, 290);
}

void CDlgSelBasis::erzeugeGewaehlt() {
  m_pRahmen = group("", 1, 0, 328, 180);
  m_pGewaehlt = new CBerichtsListe(client(), m_Ids.gewaehlt, du(4, 7), duSize(140, 150));
}

void CDlgSelBasis::erzeugeKnoepfe(int hinzuOben, const std::function<void()>& zwischen) {
  button(m_Ids.hinzu, "<==", 150, hinzuOben, 30, 14);
  if (zwischen) zwischen();
  button(m_Ids.weg, "==>", 150, 80, 30, 14);
  button(m_Ids.hoch, "&H", 50, 162, 20, 14);
  button(m_Ids.runter, "&R", 74, 162, 20, 14);
  button(m_Ids.bearbeiten, "Be&arbeiten", 200, 162, 42, 14);
  button(m_Ids.suchen, "Suchen...", 250, 162, 42, 14);
  button(plat::IDOK, "Über&nehmen", 110, 183, 48, 14);
  button(plat::IDCANCEL, "Ab&brechen", 170, 183, 48, 14);
}

void CDlgSelBasis::knopf(int id, std::function<void()> f) {
  client()->Bind(
      wxEVT_BUTTON, [f = std::move(f)](wxCommandEvent&) { f(); }, id);
}

// The bearbeiten button is not bound here; the picker binds it through knopf, because what it
// edits depends on the kind.
void CDlgSelBasis::verbinde() {
  knopf(m_Ids.hinzu, [this] { OnHinzu(); });
  knopf(m_Ids.weg, [this] { OnWeg(); });
  knopf(m_Ids.hoch, [this] { OnHoch(); });
  knopf(m_Ids.runter, [this] { OnRunter(); });
  knopf(m_Ids.suchen, [this] { OnSuchen(); });
  m_pAlle->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OnHinzu(); });
  m_pGewaehlt->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OnDoppelKlick(); });
  m_pAlle->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
    // Skipping lets the control's own focus handling run after this handler.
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

void CDlgSelBasis::OnFokus(CBerichtsListe* liste) {
  CBerichtsListe* andere = liste == m_pAlle ? m_pGewaehlt : m_pAlle;
  // without taking the focus, which would hand it back and forth
  andere->hebeAuswahlAuf();
  updateKnoepfe();
}

void CDlgSelBasis::updateKnoepfe() {
  bool einer = m_pGewaehlt && m_pGewaehlt->GetSelectedItemCount() == 1;
  EnableDlgItem(m_Ids.hoch, einer);
  EnableDlgItem(m_Ids.runter, einer);
}

void CDlgSelBasis::OnHoch() {
  if (m_pGewaehlt->schiebeAuswahl(-1)) updateKnoepfe();
}

void CDlgSelBasis::OnRunter() {
  if (m_pGewaehlt->schiebeAuswahl(1)) updateKnoepfe();
}

ListenElement* CDlgSelBasis::sucheText(int32_t art, const std::string& muster) {
  Tabelle1* tab = datenbank.getTabelle(art);
  if (!tab) return nullptr;
  // The cast needs a table of Datensatz1 records, so persons, kept as Datensatz8, need a search of
  // their own.
  return textsuche::behalte(tab->selectAll(), [&](const Datensatz* d) {
    return textsuche::passt(static_cast<const Datensatz1*>(d)->cpText, muster);
  });
}

void CDlgSelBasis::OnSuchen() {
  CApplikation* app = dieApp();
  CDlgSucheNach prompt(window());
  prompt.SetModus(2);
  if (prompt.DoModal() != plat::IDOK || !app) return;
  std::string muster = textsuche::muster(prompt.GetText());
  // The case setting belongs to the whole application. It is saved, set to 0 for the search and
  // the hit list, and put back below, so no return may come in between.
  unsigned char grossKlein = app->getGrossKlein();
  app->setGrossKlein(0);
  CApplikation::deselectAll(m_pAlle);
  OnFokus(m_pAlle);
  ListenElement* treffer = sucheTreffer(muster);
  ListenElement* hit = treffer;
  // A single hit is used directly; from two on the user chooses, and cancelling leaves hit null,
  // so nothing gets selected.
  if (treffer && treffer->pNext) {
    CDlgFoundBoxTitel liste(window());
    liste.setDaten(getFrame(), treffer);
    liste.setModus(trefferModus());
    hit = liste.DoModal() == plat::IDOK ? liste.getListe() : nullptr;
  }
  // The id is copied out before delListe, since hit can point into the list that is freed there.
  int32_t id = hit && hit->pObjekt ? hit->pObjekt->id : 0;
  app->setGrossKlein(grossKlein);
  Tabelle::delListe(treffer);
  if (id > 0) CApplikation::selectListItem(m_pAlle, m_pAlle->findeKey(id));
}

void CDlgSelBasis::verwirfMarken(ListenElement* bearbeitet) {
  for (ListenElement* e = datenbank.firstListenElement(bearbeitet); e; e = e->pNext) e->nStatus = 0;
}

void CDlgSelBasis::bearbeiteKatalog(
    int32_t art, const std::function<void(ListenElement*, ListenElement*)>& uebernimm) {
  ListenElement* liste = datenbank.getUrObjektListe(art);
  CDlgObjekte dlg;
  dlg.setObjektTyp(art);
  dlg.setDaten(art, liste, getFrame());
  int rc = dlg.DoModal();
  ListenElement* ergebnis = dlg.getListe();
  if (rc == plat::IDOK) {
    // The callback gets both lists so that it can tell whether the edited one is the cached one or
    // a separate list it has to free.
    uebernimm(ergebnis, liste);
    return;
  }
  verwirfMarken(ergebnis);
}

wxSize CDlgSelBasis::groesse(int id) {
  wxWindow* w = GetDlgItem(id);
  return w ? w->GetSize() : wxSize();
}

void CDlgSelBasis::setzeOben(int id, int links, int oben) {
  if (wxWindow* w = GetDlgItem(id)) w->Move(links, oben);
}

void CDlgSelBasis::setzeUnten(int id, int links, int unten) {
  if (wxWindow* w = GetDlgItem(id)) w->Move(links, unten - w->GetSize().y);
}

int CDlgSelBasis::mitteAlle(const wxSize& c) const {
  return c.x / 2 + m_pAlle->GetClientSize().x / 2;
}

void CDlgSelBasis::legeAn(const wxSize& c) {
  int halb = c.x / 2, m = c.y / 2;
  m_pRahmen->SetSize(2, 0, c.x - 1 - 2, c.y - 29);
  // Sizes are written as far edge minus near edge. At a client width of 660 the list spans 6 to
  // 302, which is 28 short of the middle.
  m_pGewaehlt->SetSize(6, 11, halb - 28 - 6, c.y - 55 - 11);
  // d shifts the foot from the vertical middle. With a height of 400 and buttons 23 high, hinzu
  // ends at 200 - 11 - 47 = 142 and weg at 200 - 11 + 10 = 199.
  for (auto [id, d] : {std::pair{m_Ids.hinzu, -47}, {m_Ids.weg, 10}})
    setzeUnten(id, halb - groesse(id).x / 2, m - groesse(id).y / 2 + d);
  int cc = mitteAlle(c);
  setzeUnten(m_Ids.bearbeiten, cc - groesse(m_Ids.bearbeiten).x / 2, c.y - 32);
  setzeUnten(m_Ids.suchen, cc - groesse(m_Ids.suchen).x / 2 + 70, c.y - 32);
  // Both buttons are set around the middle of the chosen list; at an equal, even width 5 pixels
  // stay between them.
  int g = m_pGewaehlt->GetClientSize().x / 2;
  setzeUnten(m_Ids.hoch, g - groesse(m_Ids.hoch).x / 2 - 7, c.y - 32);
  setzeUnten(m_Ids.runter, g + groesse(m_Ids.runter).x / 2 - 2, c.y - 32);
  setzeUnten(plat::IDOK, halb - groesse(plat::IDOK).x / 2 - 43, c.y - 1);
  setzeUnten(plat::IDCANCEL, halb - groesse(plat::IDCANCEL).x / 2 + 41, c.y - 1);
}
