/*
 * Asks the user how to import an object or person that is still unknown. CDlgNeuBasis holds the
 * candidate box, the six buttons and the mode object m_Modus; the derived classes supply the
 * fields, a candidate's text and the taking over of input. OnEdit shows the flow: m_Modus answers
 * with an Aktion, and fuehreAus turns it into a change of mode, a takeover or the end of the
 * dialog. setDaten must come before the dialog opens, and createControls must call knoepfe,
 * because OnInitDialog fills the candidate box made there.
 */
#include "ui/exchange/CDlgNeuesObjekt.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "app/CApplikation.h"
#include "app/Log.h"
#include "db/datenbank/Datenbank.h"
#include "db/tabellen/Tabelle1.h"
#include "platform/wx/Ui.h"

// --- shared part ------------------------------------------------------------------------

CDlgNeuBasis::CDlgNeuBasis(const std::string& caption)
    : CDlgBasis(nullptr, caption, "", RAHMEN_OHNE_ICON | RAHMEN_OHNE_LISTENSTIL) {}

void CDlgNeuBasis::knoepfe(int y) {
  // The drop-down takes the height its font and theme give it (its list
  // opens below it on its own); the buttons follow below it.
  const int breite = duSize(266, 0).GetWidth();
  // The box sorts its entries, so their positions differ from those in m_pListe; a candidate is
  // therefore known by the id stored with its entry.
  m_pKandidaten = new wxComboBox(this, IDC_KANDIDATEN, wxString(), du(7, y), wxSize(breite, -1), 0,
                                 nullptr, wxCB_DROPDOWN | wxCB_SORT);
  m_pKandidaten->SetFont(GetFont());
  m_pKandidaten->SetSize(wxSize(breite, m_pKandidaten->GetBestSize().GetHeight()));
  // The buttons stay 6 units clear of a tall box, but never sit higher than y + 20, which is 72
  // units for y = 52.
  const int knopfY = std::max(m_pKandidaten->GetRect().GetBottom() + 1 + duSize(0, 6).GetHeight(),
                              du(0, y + 20).y);
  struct Knopf {
    int id;
    const char* text;
  } knoepfe[] = {{plat::IDOK, "OK"},       {IDC_ALLE_OK, "Alle OK"}, {IDC_EDIT, "Edit"},
                 {IDC_AUSWAHL, "Auswahl"}, {IDC_NICHT, "Nicht"},     {IDC_BEENDEN, "Beenden"}};
  int x = 7;
  for (const Knopf& k : knoepfe) {
    wxButton* b = button(k.id, k.text, wxPoint(du(x, 0).x, knopfY), duSize(40, 14));
    if (k.id == plat::IDOK) b->SetDefault();
    // 40 units of button and 5 of gap: the six start at 7, 52, 97, 142, 187 and 232, and the last
    // ends at 272 of 280.
    x += 45;
  }
  // The 21 units are the button height of 14 and a margin of 7.
  SetClientSize(wxSize(duSize(280, 0).GetWidth(), knopfY + duSize(0, 21).GetHeight()));
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnAlleOk(); }, IDC_ALLE_OK);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnEdit(); }, IDC_EDIT);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnAuswahl(); }, IDC_AUSWAHL);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnNicht(); }, IDC_NICHT);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnBeenden(); }, IDC_BEENDEN);
  // No button carries the cancel id ("Beenden" only leaves a mode there):
  // Escape is ours.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
    if (e.GetKeyCode() == WXK_ESCAPE)
      OnCancel();
    else
      e.Skip();
  });
}

void CDlgNeuBasis::OnEdit() { fuehreAus(m_Modus.edit()); }

bool CDlgNeuBasis::OnInitDialog() {
  CDlgBasis::OnInitDialog();
  wendeModusAn();
  zeigeDaten();
  for (ListenElement* p = m_pListe; p; p = p->pNext) {
    std::string text;
    int32_t id = 0;
    if (!p->pObjekt) continue;
    kandidat(p->pObjekt, text, id);
    // The id travels in the client data pointer itself; no memory is allocated, so nothing has to
    // be freed.
    m_pKandidaten->Append(plat::toUi(text), reinterpret_cast<void*>(intptr_t(id)));
  }
  // This is the first entry in sorted order, not the first of m_pListe.
  if (m_pKandidaten->GetCount() > 0) m_pKandidaten->SetSelection(0);
  return true;
}

// Brings the controls into line with m_Modus, so it has to run after each change of mode. The name
// fields become read-only rather than disabled and their text can still be selected.
void CDlgNeuBasis::wendeModusAn() {
  for (int id : m_NamenFelder)
    if (auto* t = dynamic_cast<wxTextCtrl*>(GetDlgItem(id))) t->SetEditable(m_Modus.namenEditierbar());
  if (m_pKandidaten) m_pKandidaten->Enable(m_Modus.auswahlAktiv());
  SetDlgItemText(IDC_BEENDEN, m_Modus.vierterKnopf());
  // "Beenden" is not in this group: it stays usable as the way out of a mode, and only its caption
  // changes.
  for (int id : {IDC_EDIT, IDC_AUSWAHL, IDC_NICHT, IDC_ALLE_OK})
    EnableDlgItem(id, m_Modus.knoepfeAktiv());
}

void CDlgNeuBasis::fuehreAus(ImportDialogModus::Aktion a) {
  switch (a) {
    case ImportDialogModus::NICHTS: break;
    case ImportDialogModus::MODUS_WECHSEL:
      wendeModusAn();
      // The first id in m_NamenFelder gets the focus, so that list must not be empty.
      if (m_Modus.getModus() == ImportDialogModus::EDIT)
        if (wxWindow* w = GetDlgItem(m_NamenFelder.front())) w->SetFocus();
      if (m_Modus.getModus() == ImportDialogModus::AUSWAHL && m_pKandidaten)
        m_pKandidaten->SetFocus();
      break;
    case ImportDialogModus::UEBERNIMM_FELD:
      uebernimmFelder();
      wendeModusAn();
      break;
    case ImportDialogModus::UEBERNIMM_WAHL:
      uebernimmAuswahl();
      wendeModusAn();
      break;
    case ImportDialogModus::ENDE_OK:
      // If the input is rejected, for example the instance 70000, the dialog stays open.
      if (uebernimmFelder()) EndDialog(plat::IDOK);
      break;
    // A result of its own lets the caller tell "Nicht" from a cancelled import.
    case ImportDialogModus::ENDE_NICHT: EndDialog(IDNICHT); break;
    case ImportDialogModus::ENDE_ABBRUCH: EndDialog(plat::IDCANCEL); break;
  }
}

// --- object ------------------------------------------------------------------------------

CDlgNeuesObjekt::CDlgNeuesObjekt() : CDlgNeuBasis("Import") {}

void CDlgNeuesObjekt::setDaten(int typ, const std::string& name, ListenElement* liste) {
  m_nTyp = typ;
  // Cut to what getName can deliver.
  m_strName = name.substr(0, 128);
  m_pListe = liste;
  // Languages and subtitles share one description; other types get theirs from the database.
  if (typ == I_SPRACHE || typ == I_UNTERTITEL) {
    m_strArt = "Sprache / Untertitel";
  } else {
    std::string art;
    datenbank.getObjektTypName(typ, true, art);
    m_strArt = art.substr(0, 128);
  }
}

// buf must hold 129 bytes. They are all cleared first, so even a name of 128 bytes ends in a zero.
void CDlgNeuesObjekt::getName(char* buf) const {
  std::memset(buf, 0, 129);
  std::memcpy(buf, m_strName.data(), m_strName.size() < 128 ? m_strName.size() : 128);
}

void CDlgNeuesObjekt::createControls() {
  label("Das folgende zu importierende Objekt ist noch unbekannt:", 7, 7);
  label("", du(7, 22), IDC_ART, duSize(266, 10));
  field(IDC_NAME, 7, 34, 266, 12)->SetMaxLength(128);
  knoepfe(52);
}

void CDlgNeuesObjekt::zeigeDaten() {
  SetDlgItemText(IDC_ART, m_strArt);
  SetDlgItemText(IDC_NAME, m_strName);
}

// The cast requires that setDaten was given a list of Datensatz1 records.
void CDlgNeuesObjekt::kandidat(const void* objekt, std::string& text, int32_t& id) const {
  auto* s = static_cast<const Datensatz1*>(objekt);
  text = s->cpText;
  id = s->id;
}

bool CDlgNeuesObjekt::uebernimmFelder() {
  m_strName = GetDlgItemText(IDC_NAME).substr(0, 128);
  return true;
}

void CDlgNeuesObjekt::uebernimmAuswahl() {
  // The text of the box counts, not the selected entry, so a name typed into it is taken as well.
  m_strName = plat::fromUi(m_pKandidaten->GetValue()).substr(0, 128);
  SetDlgItemText(IDC_NAME, m_strName);
}

// --- person ------------------------------------------------------------------------------

CDlgNeuePerson::CDlgNeuePerson() : CDlgNeuBasis("Import") {
  // The last name comes first because fuehreAus puts the focus on the first field.
  m_NamenFelder = {IDC_NAME, IDC_VORNAME, IDC_INSTANZ};
}

// Both pointers are borrowed and must outlive the dialog; uebernimmFelder writes straight into
// person.
void CDlgNeuePerson::setDaten(Datensatz8* person, ListenElement* liste) {
  m_pPerson = person;
  m_pListe = liste;
}

// Copies only names and instance, so the other fields of ziel, its id among them, keep their
// values.
void CDlgNeuePerson::getPerson(Datensatz8* ziel) const {
  if (!ziel || !m_pPerson) return;
  std::memcpy(ziel->cpName, m_pPerson->cpName, sizeof ziel->cpName);
  std::memcpy(ziel->cpVorname, m_pPerson->cpVorname, sizeof ziel->cpVorname);
  ziel->Instanz = m_pPerson->Instanz;
}

void CDlgNeuePerson::createControls() {
  label("Die folgende zu importierende Person ist noch unbekannt:", 7, 7);
  label("Nachname", 7, 24);
  field(IDC_NAME, 50, 22, 223, 12)->SetMaxLength(64);
  label("Vorname", 7, 40);
  field(IDC_VORNAME, 50, 38, 223, 12)->SetMaxLength(64);
  label("Instanz", 7, 56);
  // Five digits: the instance is a 16-bit number.
  field(IDC_INSTANZ, 50, 54, 40, 12, 0, true)->SetMaxLength(5);
  knoepfe(72);
}

void CDlgNeuePerson::zeigeDaten() {
  if (!m_pPerson) return;
  SetDlgItemText(IDC_NAME, m_pPerson->cpName);
  SetDlgItemText(IDC_VORNAME, m_pPerson->cpVorname);
  SetDlgItemText(IDC_INSTANZ, formatiere("%d", int(m_pPerson->Instanz)));
}

void CDlgNeuePerson::kandidat(const void* objekt, std::string& text, int32_t& id) const {
  auto* s = static_cast<const Datensatz8*>(objekt);
  // The instance in brackets tells persons of the same name apart.
  text = formatiere("%s [%d]", CApplikation::getNameVorname(s).c_str(), int(s->Instanz));
  id = s->id;
}

bool CDlgNeuePerson::uebernimmFelder() {
  if (!m_pPerson) return true;
  uint16_t instanz = 0;
  // The number is checked before anything is written, so a rejected input leaves the person
  // unchanged.
  if (!ImportDialogModus::instanz(GetDlgItemText(IDC_INSTANZ), instanz)) {
    plat::messageBox("Die Instanz muss eine Zahl von 0 bis 65535 sein.", "Import",
                     plat::MB_OK | plat::MB_ICONWARNING, this);
    return false;
  }
  std::string name = GetDlgItemText(IDC_NAME).substr(0, 64);
  std::string vorname = GetDlgItemText(IDC_VORNAME).substr(0, 64);
  // Without clearing, "Lang" written over "Schmidt" would read "Langidt".
  std::memset(m_pPerson->cpName, 0, sizeof m_pPerson->cpName);
  std::memset(m_pPerson->cpVorname, 0, sizeof m_pPerson->cpVorname);
  std::memcpy(m_pPerson->cpName, name.data(), name.size());
  std::memcpy(m_pPerson->cpVorname, vorname.data(), vorname.size());
  m_pPerson->Instanz = instanz;
  return true;
}

// Finds the selected candidate by its id and fills the fields from it. The person itself changes
// only when uebernimmFelder runs. Text typed without a selected entry has no record behind it and
// changes nothing.
void CDlgNeuePerson::uebernimmAuswahl() {
  int i = m_pKandidaten->GetSelection();
  if (i == wxNOT_FOUND) return;
  auto id =
      static_cast<int32_t>(reinterpret_cast<intptr_t>(m_pKandidaten->GetClientData(unsigned(i))));
  for (ListenElement* p = m_pListe; p; p = p->pNext) {
    auto* s = static_cast<Datensatz8*>(p->pObjekt);
    if (s && s->id == id) {
      SetDlgItemText(IDC_NAME, s->cpName);
      SetDlgItemText(IDC_VORNAME, s->cpVorname);
      SetDlgItemText(IDC_INSTANZ, formatiere("%d", int(s->Instanz)));
      return;
    }
  }
}
