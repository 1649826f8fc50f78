/*
 * Edits a catalogue of plain names through the shared list editor: one name field above a
 * one-column list. setDaten has to come before the dialog opens, because createControls and
 * OnInitDialog use the label, the column title and the list it sets. Names go from the field into
 * a row, and schreibeZeile brings them into a Datensatz1 when the shared saving runs. For the type
 * I_FUNKTION two ids are fixed, and both renaming and removing ask istFest first.
 */
#include "ui/editors/CDlgObjekte.h"

#include <wx/textctrl.h>

#include <cstring>
#include <new>

#include "app/CApplikation.h"
#include "db/datenbank/Datenbank.h"
#include "platform/wx/Ui.h"
#include "ui/editors/CBerichtsListe.h"
#include "ui/main/CMainFrame.h"

namespace {

constexpr CDlgListenEditor::Aufbau AUFBAU = {.klasse = "CDlgObjekte",
                                             .ids = CDlgListenEditor::idsVon<CDlgObjekte>(),
                                             .copyText = "Copy",
                                             .sanduhrBeimEntfernen = true,
                                             .neueNummeriert = false};

}  // namespace

CDlgObjekte::CDlgObjekte() : CDlgListenEditor("", "obj", AUFBAU) {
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

// The same ids 1 and 2 are ordinary entries in the other catalogues, hence the test of the type. A
// new row has the key -1 and so is not fixed.
bool CDlgObjekte::istFest(int32_t id) const { return m_nTyp == I_FUNKTION && (id == 1 || id == 2); }

Datensatz* CDlgObjekte::neuerDatensatz() const { return new (std::nothrow) Datensatz1(); }

void CDlgObjekte::createControls() {
  label(m_strLabel, wxPoint(8, 7), ID_LABEL, wxSize(200, 16));
  auto* name = field(ID_NAME, wxPoint(8, 28), wxSize(200, 23));
  name->SetMaxLength(128);
  erzeugeListe(wxPoint(8, 60), wxSize(200, 200));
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

void CDlgObjekte::OnBtnobjplus() {
  if (m_bEdit) return;
  std::string name = GetDlgItemText(ID_NAME);
  CApplikation::trimme(name);
  if (leereEingabe(name)) return;
  if (m_pListeCtrl->findeExakt(name) >= 0) return;  // stays in the field
  // The key -1 makes the saving create a new element for this row.
  m_pListeCtrl->fuegeSortiert(-1, {name});
  SetDlgItemText(ID_NAME, "");
  setzeTitel();
}

int CDlgObjekte::zeileInFelder(int zeile) {
  SetDlgItemText(ID_NAME, m_pListeCtrl->getText(zeile, 0));
  return ID_NAME;
}

namespace {
// The two fixed functions are kept by the database whatever the list says.
std::string festText(const std::vector<std::string>& namen, bool umbenennen) {
  std::string liste;
  // Commas between the names and "und" before the last: A, B and C give "A", "B" und "C", two
  // names give "A" und "B", one stands alone.
  for (size_t i = 0; i < namen.size(); ++i)
    liste += (i == 0 ? "" : i + 1 == namen.size() ? " und " : ", ") + ("\"" + namen[i] + "\"");
  bool eine = namen.size() == 1;
  return std::string(eine ? "Die Funktion " : "Die Funktionen ") + liste +
         (eine ? " ist fest vorgegeben und kann nicht "
               : " sind fest vorgegeben und können nicht ") +
         (umbenennen ? "umbenannt" : "entfernt") + " werden.";
}
}  // namespace

void CDlgObjekte::meldeFest(const std::vector<std::string>& namen) {
  plat::messageBox(festText(namen, false), "Hinweis", plat::MB_OK | plat::MB_ICONINFORMATION,
                   window());
}

bool CDlgObjekte::felderInZeile(int zeile) {
  std::string name = GetDlgItemText(ID_NAME);
  CApplikation::trimme(name);
  if (zeile >= 0 && zeile < m_pListeCtrl->GetItemCount() && istFest(m_pListeCtrl->getKey(zeile))) {
    std::string alt = m_pListeCtrl->getText(zeile, 0);
    // The hint appears just for a real attempt to rename. Leaving the field empty or unchanged
    // ends the row edit quietly.
    if (!name.empty() && name != alt)
      plat::messageBox(festText({alt}, true), "Hinweis", plat::MB_OK | plat::MB_ICONINFORMATION,
                       window());
    SetDlgItemText(ID_NAME, "");
    return true;
  }
  // An empty name, or one that already has a row, changes nothing. The edited row's own unchanged
  // name is found as well, which loses nothing. The result is true in each case, so the row edit
  // ends.
  if (!name.empty() && m_pListeCtrl->findeExakt(name) < 0 && zeile >= 0 &&
      zeile < m_pListeCtrl->GetItemCount() && !istFest(m_pListeCtrl->getKey(zeile))) {
    m_pListeCtrl->setText(zeile, 0, name);
    SetDlgItemText(ID_NAME, "");
  }
  return true;
}

void CDlgObjekte::leereFelder() { SetDlgItemText(ID_NAME, ""); }

bool CDlgObjekte::schreibeZeile(int zeile, Datensatz* satz) {
  auto* s = static_cast<Datensatz1*>(satz);
  // The cut matches the field's limit and comes before the comparison, so a row text that differs
  // from the record only after byte 128 counts as unchanged.
  std::string text = m_pListeCtrl->getText(zeile, 0).substr(0, 128);
  if (text == s->cpText) return false;
  // The whole buffer is cleared because memcpy brings no terminator and a longer old name would
  // otherwise show behind a shorter new one.
  std::memset(s->cpText, 0, sizeof s->cpText);
  std::memcpy(s->cpText, text.data(), text.size());
  return true;
}

void CDlgObjekte::layout(const wxSize& c) {
  // The list starts at 60, below the name field, which ends at 28 + 23 = 51.
  int breite = ordneListe(c, 60);
  if (wxWindow* f = GetDlgItem(ID_NAME)) f->SetSize(8, 28, breite, 23);
  if (wxWindow* l = GetDlgItem(ID_LABEL)) l->SetSize(8, 7, breite, 16);
  ordneKnoepfe(c, ID_ENTFERNEN, ID_BEARBEITEN, 37, 32);
}
