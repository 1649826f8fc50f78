/*
 * Lets the user pick stamp tags from a lent linked list and, when an object is given, the levels
 * that get them. Init must run before the dialog opens, because OnInitDialog reads the object and
 * the list to preset the boxes and fill the rows. OnOK appends the chosen texts to the caller's
 * array and packs the ticked levels into the flags. OnBearbeiten can swap the list, so the pointer
 * given to Init may be stale afterwards.
 */
#include "ui/organise/CDlgStempel.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/stattext.h>

#include "app/CApplikation.h"
#include "db/datenbank/BaumElement.h"
#include "db/datenbank/Datenbank.h"
#include "platform/wx/Ui.h"
#include "ui/editors/CBerichtsListe.h"
#include "ui/main/CMainFrame.h"
#include "ui/main/MenueIds.h"
#include "ui/organise/CDlgStempelTags.h"

CDlgStempel::CDlgStempel(wxWindow* parent)
    : CDlgMenueBasis(parent, "Stempel-Tags", "stempel", RAHMEN_GROESSE) {
  setVorlage(320, 120);
  setMindestGroesse(500, 200);
}

void CDlgStempel::Init(CMainFrame* frame, ListenElement* stempel, BaumElement* ebene,
                       CStringArray* texte) {
  setFrame(frame);
  m_pStempelListe = stempel;
  m_pEbene = ebene;
  m_pTexte = texte;
}

void CDlgStempel::createControls() {
  auto* leiste = new wxMenuBar;
  appendBarCommand(leiste, wxIdVon(ID_BEARBEITEN), "&Bearbeiten");
  SetMenuBar(leiste);
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OnBearbeiten(); }, wxIdVon(ID_BEARBEITEN));
  m_pListe = new CBerichtsListe(client(), IDC_LISTE, du(0, 0), duSize(320, 98), 0);
  m_pListe->setStrgA(true);
  m_pListe->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OnOK(); });
  label("Für", du(4, 106), IDC_FUER);
  check(IDC_BOX, "Box", du(20, 105));
  check(IDC_DVD, "Dvd", du(50, 105));
  check(IDC_FILM, "Film", du(80, 105));
  button(plat::IDOK, "OK", 130, 103, 50, 14)->SetDefault();
  button(plat::IDCANCEL, "Abbrechen", 190, 103, 50, 14);
}

bool CDlgStempel::OnInitDialog() {
  CDlgMenueBasis::OnInitDialog();
  setCaption("Stempel-Tags");
  m_pListe->InsertColumn(0, "Text", m_pListe->GetClientSize().x);
  // "Für", "Box", "Dvd", "Film": enabled, checked
  struct Vorgabe {
    bool an[4];
    bool haken[3];
  };
  Vorgabe v{{false, false, false, false}, {false, false, false}};
  // The kind of the object decides which levels are open and which is ticked at first. For type 3
  // Box is greyed and Dvd ticked, so an unchanged OK gives flags 2; for type 6 the boxes are
  // greyed but Film stays ticked, which gives 4. Other types leave everything off.
  switch (CMainFrame::getTyp(m_pEbene)) {
    case 1: v = {{true, true, true, true}, {true, false, false}}; break;
    case 3: v = {{true, false, true, true}, {false, true, false}}; break;
    case 6: v = {{false, false, false, false}, {false, false, true}}; break;
    default: break;
  }
  const int ids[] = {IDC_FUER, IDC_BOX, IDC_DVD, IDC_FILM};
  for (int i = 0; i < 4; ++i) EnableDlgItem(ids[i], v.an[i]);
  for (int i = 0; i < 3; ++i) CheckDlgButton(ids[i + 1], v.haken[i]);
  fuelleListe();
  setInitialisiert();
  return true;
}

void CDlgStempel::fuelleListe() {
  m_pListe->loescheAlle();
  for (ListenElement* p = m_pStempelListe; p; p = p->pNext) {
    const auto* s = static_cast<const Datensatz11*>(p->pObjekt);
    int z = m_pListe->fuegeZeile(s->id, {s->cpText});
    // The row keeps the whole text for OnOK, though it shows a shortened one.
    if (z >= 0) m_pListe->SetItem(z, 0, plat::toUi(CApplikation::kurzText(s->cpText)));
  }
}

void CDlgStempel::OnOK() {
  if (m_pEbene) {
    // Box and Film ticked give 1 | 4 = 5. Without an object the flags keep their value.
    m_nFlags = 0;
    if (IsDlgButtonChecked(IDC_BOX)) m_nFlags |= 1;
    if (IsDlgButtonChecked(IDC_DVD)) m_nFlags |= 2;
    if (IsDlgButtonChecked(IDC_FILM)) m_nFlags |= 4;
  }
  // a stamp tag with an empty text gives nothing
  if (m_pTexte)
    for (int z : m_pListe->getAuswahl()) {
      std::string t = m_pListe->getText(z, 0);
      if (!t.empty()) m_pTexte->push_back(t);
    }
  EndDialog(plat::IDOK);
}

void CDlgStempel::OnBearbeiten() {
  CDlgStempelTags dlg;
  dlg.setFrame(getFrame());
  if (dlg.DoModal() != plat::IDOK) return;
  // The manager works on a list of its own, so the one shown here is freed and read anew; the
  // caller frees the new one through getStempelListe.
  datenbank.FreeStempelTagListe(m_pStempelListe);
  m_pStempelListe = datenbank.getStempelTagListe();
  fuelleListe();
}

void CDlgStempel::layout(const wxSize& c) {
  m_pListe->SetSize(0, 0, c.x, c.y - 36 > 0 ? c.y - 36 : 0);
  auto unten = [&](int id, int x, int abstand) {
    if (wxWindow* w = GetDlgItem(id)) w->Move(x, c.y - abstand - w->GetSize().y);
  };
  unten(IDC_FUER, 5, 12);
  unten(IDC_BOX, 30, 10);
  unten(IDC_DVD, 75, 10);
  unten(IDC_FILM, 120, 10);
  for (auto [id, versatz] : {std::pair{int(plat::IDOK), -50}, std::pair{int(plat::IDCANCEL), 49}})
    if (wxWindow* w = GetDlgItem(id)) {
      // c.x = 500 and a button 80 wide give x = 250 - 40 - 50 = 160 for OK and 259 for Abbrechen.
      wxSize s = w->GetSize();
      w->Move(c.x / 2 - s.x / 2 + versatz, c.y - 3 - s.y);
    }
}
