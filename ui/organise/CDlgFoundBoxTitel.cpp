/*
 * Shows a borrowed linked list of hits. The mode decides to which record type each node's pObjekt
 * is cast, so it must fit the list, and setDaten and setModus both have to run before DoModal. Row
 * keys are places in the list, which lets OnOK walk from a row back to its node even after the
 * user has sorted the rows. The menu commands pass over the rows and walk the nodes themselves.
 */
#include "ui/organise/CDlgFoundBoxTitel.h"

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include <utility>
#include <vector>

#include "app/CApplikation.h"
#include "app/Log.h"
#include "db/datenbank/Datenbank.h"
#include "db/datenbank/Elemente.h"
#include "ui/editors/CBerichtsListe.h"
#include "ui/main/CDlgInfos.h"
#include "ui/main/CLeftView.h"
#include "ui/main/CMainFrame.h"
#include "ui/main/MenueIds.h"
#include "ui/organise/CDlgVormerkNamen.h"

CDlgFoundBoxTitel::CDlgFoundBoxTitel(wxWindow* parent)
    : CDlgMenueBasis(parent, "Gefundene Box-Titel", "foundboxtitel", RAHMEN_GROESSE) {
  setVorlage(220, 180);
  setMindestGroesse(310, 300);
}

CDlgFoundBoxTitel::~CDlgFoundBoxTitel() = default;

void CDlgFoundBoxTitel::setDaten(CMainFrame* frame, ListenElement* liste) {
  setFrame(frame);
  m_pTreffer = liste;
}

void CDlgFoundBoxTitel::createControls() {
  auto* leiste = new wxMenuBar;
  appendBarCommand(leiste, wxIdVon(ID_DRUCK), "&Druck");
  appendBarCommand(leiste, wxIdVon(ID_ZWISCHENABLAGE), "&Zwischenablage");
  appendBarCommand(leiste, wxIdVon(ID_VORMERKEN), "&Vormerken");
  appendBarCommand(leiste, wxIdVon(ID_XML), "XML...");
  SetMenuBar(leiste);
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OnDruck(); }, wxIdVon(ID_DRUCK));
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OnZwischenablage(); }, wxIdVon(ID_ZWISCHENABLAGE));
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OnVormerken(); }, wxIdVon(ID_VORMERKEN));
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OnXml(); }, wxIdVon(ID_XML));

  m_pListe = new CBerichtsListe(client(), IDC_LISTE, du(0, 0), duSize(220, 160), wxLC_SINGLE_SEL);
  // Sorting makes a row's index differ from its place in m_pTreffer, so nodes are looked up by
  // key.
  m_pListe->setSortierbar(true);
  m_pListe->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OnOK(); });
  m_pOk = button(plat::IDOK, "OK", 50, 163, 50, 14);
  m_pOk->SetDefault();
  m_pAbbrechen = button(plat::IDCANCEL, "Abbrechen", 120, 163, 50, 14);
}

bool CDlgFoundBoxTitel::OnInitDialog() {
  CDlgMenueBasis::OnInitDialog();
  int n = 0;
  for (ListenElement* e = m_pTreffer; e; e = e->pNext) ++n;
  setCaption(formatiere(m_nModus == 0 ? "Gefundene Box-Titel (%d)" : "Gefundene Objekte (%d)", n));
  // the widths from the client width after the placement
  layout(window()->GetClientSize());
  int w = m_pListe->GetClientSize().x;
  switch (m_nModus) {
    case 0:
      // Integer division keeps the sum within the width: 400 pixels give 133 and 266.
      m_pListe->InsertColumn(0, "EAN", w / 3);
      m_pListe->InsertColumn(1, "Titel", 2 * w / 3);
      break;
    case 1: m_pListe->InsertColumn(0, "Objekt", w); break;
    default:
      m_pListe->InsertColumn(0, "Name", w / 2);
      m_pListe->InsertColumn(1, "Vorname", w / 2);
      break;
  }
  int schluessel = 1;  // the row's key: the element's place in the list, from 1
  for (ListenElement* e = m_pTreffer; e; e = e->pNext, ++schluessel) {
    // A node without an object gets no row but still uses up its number: if the second of three is
    // empty, the rows carry the keys 1 and 3.
    if (!e->pObjekt) continue;
    if (m_nModus == 0) {
      auto* s = static_cast<Datensatz12*>(e->pObjekt);
      m_pListe->fuegeZeile(schluessel, {s->cpEAN, s->cpText});
    } else if (m_nModus == 1) {
      m_pListe->fuegeZeile(schluessel, {static_cast<Datensatz1*>(e->pObjekt)->cpText});
    } else {
      auto* s = static_cast<Datensatz8*>(e->pObjekt);
      m_pListe->fuegeZeile(schluessel, {s->cpName, s->cpVorname});
    }
  }
  setInitialisiert();
  return true;
}

ListenElement* CDlgFoundBoxTitel::element(int zeile) const {
  int32_t k = m_pListe->getKey(zeile);
  ListenElement* e = m_pTreffer;
  // Key 1 is the head and key 3 takes two steps. A key past the end gives null, as does one of 0
  // or less.
  for (int32_t i = 1; e && i < k; ++i) e = e->pNext;
  return k > 0 ? e : nullptr;
}

void CDlgFoundBoxTitel::OnOK() {
  int z = m_pListe->getErsteAuswahl();
  ListenElement* e = z >= 0 ? element(z) : nullptr;
  // Without a usable selection OK counts as cancel, so a result of IDOK guarantees that getListe
  // is not null.
  if (!e) {
    EndDialog(plat::IDCANCEL);
    return;
  }
  m_pGewaehlt = e;
  EndDialog(plat::IDOK);
}

void CDlgFoundBoxTitel::layout(const wxSize& c) {
  // Until createControls has set all three there is nothing to place.
  if (!m_pListe || !m_pOk || !m_pAbbrechen) return;
  // The lower 29 pixels belong to the buttons; in a very low window the list height stops at 0
  // instead of turning negative.
  int h = c.y - 29;
  m_pListe->SetSize(0, 0, c.x, h > 0 ? h : 0);
  wxSize ok = m_pOk->GetSize(), ab = m_pAbbrechen->GetSize();
  m_pOk->Move(c.x / 2 - 51 - ok.x / 2, c.y - 3 - ok.y);
  m_pAbbrechen->Move(c.x / 2 + 48 - ab.x / 2, c.y - 3 - ab.y);
}

// Nodes without an object give no line. Lines end in CR LF; a box reads "[EAN] title", a person
// "name, first name".
std::string CDlgFoundBoxTitel::getText(int32_t modus, ListenElement* liste) {
  std::string text;
  for (ListenElement* e = liste; e; e = e->pNext) {
    if (!e->pObjekt) continue;
    if (modus == 0) {
      auto* s = static_cast<Datensatz12*>(e->pObjekt);
      text += formatiere("[%s] %s\r\n", s->cpEAN, s->cpText);
    } else if (modus == 1) {
      text += formatiere("%s\r\n", static_cast<Datensatz1*>(e->pObjekt)->cpText);
    } else {
      auto* s = static_cast<Datensatz8*>(e->pObjekt);
      text += formatiere("%s, %s\r\n", s->cpName, s->cpVorname);
    }
  }
  return text;
}

void CDlgFoundBoxTitel::OnDruck() {
  std::string t = getText(m_nModus, m_pTreffer);
  if (CApplikation* app = dieApp()) app->druckeText(t.c_str(), t.size());
}

void CDlgFoundBoxTitel::OnZwischenablage() {
  std::string t = getText(m_nModus, m_pTreffer);
  if (CApplikation* app = dieApp()) app->TextKopieren(window(), t, false);
}

void CDlgFoundBoxTitel::OnVormerken() {
  // In the other modes the ids belong to catalogue objects or persons and must not be passed on as
  // box ids.
  if (m_nModus != 0) return;
  std::vector<std::pair<int, int32_t>> boxen;
  for (ListenElement* e = m_pTreffer; e; e = e->pNext)
    if (e->pObjekt) boxen.emplace_back(ART_BOX, e->pObjekt->id);
  CDlgVormerkNamen::vormerken(getFrame(), boxen);
}

void CDlgFoundBoxTitel::OnXml() {
  if (m_nModus != 0) return;
  CMainFrame* f = getFrame();
  CApplikation* app = dieApp();
  CDlgInfos dlg(window());
  wxBusyCursor warten;
  // The text dialog is the output target: head, boxes and end are written into it in this order,
  // and it is shown only when complete.
  dlg.setDaten(f, "XML-Ausgabe", "");
  if (!m_pTreffer || !f || !app) return;
  dlg.setExtension("xml");
  f->XmlKopf(&dlg);
  app->stoppuhr(true);
  for (ListenElement* e = m_pTreffer; e; e = e->pNext) {
    // The hit gives only an id; the output needs the application's own box element, and ids it
    // does not find are left out.
    BoxElement* box = e->pObjekt ? app->findeBox(e->pObjekt->id) : nullptr;
    if (!box) continue;
    // The box's objects are loaded before XmlBox writes them.
    f->ladeAlleBoxObjekte(box, CLeftView::zuId(box->hItem));
    f->XmlBox(box, &dlg, false);
  }
  f->XmlEnde(&dlg);
  // Reading the stopwatch here puts the time for loading and writing into the title, without the
  // time the dialog is open.
  dlg.setTitel(
      formatiere("XML-Ausgabe [%s]", CApplikation::msZuZeit(app->stoppuhr(false)).c_str()));
  dlg.DoModal();
}
