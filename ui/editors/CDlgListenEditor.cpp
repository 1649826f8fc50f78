/*
 * Runs a report list with entry fields as a small editor and carries the result back into a linked
 * list of elements. While the dialog is open, adding, editing and removing touch the rows of the
 * control; each row's key ties it to its element by id, and -1 stands for a row without one.
 * OnBtnNewOk compares rows and elements at the end and sets the states. m_bEdit splits the
 * commands in two modes: in row edit, Übernehmen and Abbrechen act on the one row in m_nEditZeile,
 * otherwise on the whole dialog.
 */
#include "ui/editors/CDlgListenEditor.h"

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <new>
#include <optional>

#include "app/CApplikation.h"
#include "app/Log.h"
#include "db/datenbank/Datenbank.h"
#include "platform/wx/Ui.h"
#include "ui/editors/CBerichtsListe.h"

CDlgListenEditor::CDlgListenEditor(const std::string& caption, const std::string& name,
                                   const Aufbau& aufbau)
    : CDlgBasis(nullptr, caption, name, RAHMEN_GROESSE), m_Aufbau(aufbau) {}

CDlgListenEditor::~CDlgListenEditor() = default;

void CDlgListenEditor::erzeugeListe(const wxPoint& pos, const wxSize& groesse) {
  const Ids& a = m_Aufbau.ids;
  m_pListeCtrl = new CBerichtsListe(client(), a.liste, pos, groesse, wxLC_NO_SORT_HEADER);
  auto knopf = [this](int id, const char* text, void (CDlgListenEditor::*f)()) {
    wxButton* b = button(id, text, wxPoint(0, 0), wxSize(75, 25));
    b->Bind(wxEVT_BUTTON, [this, f](wxCommandEvent&) { (this->*f)(); });
    return b;
  };
  knopf(a.hinzu, "&Hinzufügen", &CDlgListenEditor::OnBtnobjplus)->SetDefault();
  knopf(a.bearbeiten, "Be&arbeiten", &CDlgListenEditor::OnBearbeiten);
  knopf(a.entfernen, "&Entfernen", &CDlgListenEditor::OnEntfernen);
  knopf(a.uebernehmen, "Über&nehmen", &CDlgListenEditor::OnBtnNewOk);
  knopf(plat::IDCANCEL, "Ab&brechen", &CDlgListenEditor::OnCancel);  // Escape presses it
  m_pListeCtrl->Bind(wxEVT_LIST_ITEM_ACTIVATED, &CDlgListenEditor::OnDoppelklick, this);
  m_pListeCtrl->Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, &CDlgListenEditor::OnRechtsklick, this);
  // the close box ends the dialog from row edit too
  window()->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) {
    // Goes round OnCancel, which in row edit would just leave the row edit and keep the dialog
    // open.
    m_bEdit = false;
    EndDialog(plat::IDCANCEL);
  });
  window()->Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OnCopy(); }, a.copy);
  window()->Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OnAlleMarkieren(); }, a.alle);
}

int CDlgListenEditor::ordneListe(const wxSize& c, int oben) {
  int breite = c.x - 7 - 8;
  m_pListeCtrl->SetSize(8, oben, breite, c.y - 67 - oben);
  if (int n = m_pListeCtrl->GetColumnCount(); n > 0) {
    // Whole pixels per column: a client width of 200 with 3 columns gives 66 each and leaves 2
    // unused.
    int spalte = m_pListeCtrl->GetClientSize().x / n;
    for (int s = 0; s < n; ++s) m_pListeCtrl->SetColumnWidth(s, spalte);
  }
  return breite;
}

// The editor picks the order in the first row: CDlgObjekte passes Entfernen as mitte and
// Bearbeiten as rechts, CDlgPersonen the other way round.
void CDlgListenEditor::ordneKnoepfe(const wxSize& c, int mitte, int rechts, int unten, int zeile) {
  rahmen::ordneKnopfReihen(c.x / 2, c.y, GetDlgItem(m_Aufbau.ids.hinzu), GetDlgItem(mitte),
                           GetDlgItem(rechts), GetDlgItem(m_Aufbau.ids.uebernehmen),
                           GetDlgItem(plat::IDCANCEL), unten, zeile);
}

void CDlgListenEditor::setzeTitel() {
  int n = m_pListeCtrl ? m_pListeCtrl->GetItemCount() : 0;
  std::string name = titelName();
  setCaption(n ? name + " (" + std::to_string(n) + ")" : name);
}

void CDlgListenEditor::setzeKnoepfe() {
  EnableDlgItem(m_Aufbau.ids.bearbeiten, !m_bEdit);
  EnableDlgItem(m_Aufbau.ids.hinzu, !m_bEdit);
  EnableDlgItem(m_Aufbau.ids.entfernen, !m_bEdit);
  if (auto* b = dynamic_cast<wxButton*>(
          GetDlgItem(m_bEdit ? m_Aufbau.ids.uebernehmen : m_Aufbau.ids.hinzu)))
    b->SetDefault();
}

void CDlgListenEditor::beendeZeilenEdit() {
  m_bEdit = false;
  m_nEditZeile = 0;
  setzeKnoepfe();
}

ListenElement* CDlgListenEditor::neuesElement(const char* befehl) {
  auto* e = new (std::nothrow) ListenElement();
  if (!e) return nullptr;
  schreibeLog(LOG_SPEICHER, "[malloc] p = [%s] {%s::%s}", zeigerText(e).c_str(), m_Aufbau.klasse,
              befehl);
  // The editor makes the record of its own kind. If that fails the node is deleted again, so a
  // caller gets either a node with a record or nullptr and may use pObjekt without a test.
  Datensatz* s = neuerDatensatz();
  if (!s) {
    schreibeLog(LOG_SPEICHER, "[free] p = [%s] {%s::%s}", zeigerText(e).c_str(), m_Aufbau.klasse,
                befehl);
    delete e;
    return nullptr;
  }
  schreibeLog(LOG_SPEICHER, "[new] p->pObjekt = [%s] {%s::%s}", zeigerText(s).c_str(),
              m_Aufbau.klasse, befehl);
  e->pObjekt = s;
  return e;
}

void CDlgListenEditor::OnBearbeiten() {
  if (m_bEdit) return;
  int zeile = m_pListeCtrl->getSelectionMark();
  if (zeile < 0 || zeile >= m_pListeCtrl->GetItemCount()) return;
  m_nEditZeile = zeile;
  int feld = zeileInFelder(zeile);
  m_bEdit = true;
  setzeKnoepfe();
  if (auto* f = dynamic_cast<wxTextCtrl*>(GetDlgItem(feld))) {
    f->SetFocus();
    // -1, -1 selects the whole text, so typing replaces it; ShowPosition then brings its end into
    // view.
    f->SetSelection(-1, -1);
    f->ShowPosition(f->GetLastPosition());
  }
}

void CDlgListenEditor::OnBtnNewOk() {
  if (m_bEdit) {
    if (!felderInZeile(m_nEditZeile)) return;  // stays in row edit
    beendeZeilenEdit();
    return;
  }
  wxBusyCursor warten;
  // Every element counts as removed until a row claims it below. An element with id 7 whose row
  // was deleted keeps 2; if row 7 is still there, it ends as 0 or 1.
  for (ListenElement* p = m_pListe; p; p = p->pNext) p->nStatus = 2;
  uint16_t pos = 0;
  for (int i = 0; i < m_pListeCtrl->GetItemCount(); ++i) {
    int32_t id = m_pListeCtrl->getKey(i);
    if (id == -1) {
      ListenElement* e = neuesElement("OnBtnNewOk");
      if (!e) continue;
      e->pObjekt->id = -1;
      // The record is fresh, so the return value does not matter here: the state is 4 either way.
      schreibeZeile(i, e->pObjekt);
      e->nStatus = 4;
      // pos counts the new elements alone, in display order: new rows at 2 and 5 get Pos 0 and 1.
      if (m_Aufbau.neueNummeriert) e->Pos = pos++;
      e->lWert = 0;
      datenbank.addListenElement(e, &m_pListe);
      continue;
    }
    for (ListenElement* p = m_pListe; p; p = p->pNext) {
      Datensatz* s = p->pObjekt;
      if (!s || s->id != id || p->nStatus == 4) continue;
      p->nStatus = schreibeZeile(i, s) ? 1 : 0;
      break;
    }
  }
  // Has to come before EndDialog, because an editor may still read its rows and controls here, as
  // CDlgPersonen does.
  nachUebernahme();
  EndDialog(plat::IDOK);
}

void CDlgListenEditor::OnEntfernen() {
  if (m_bEdit) return;
  std::optional<wxBusyCursor> warten;
  // The optional lets the busy cursor start on a condition and still last until the method
  // returns.
  if (m_Aufbau.sanduhrBeimEntfernen) warten.emplace();
  std::vector<int> auswahl = m_pListeCtrl->getAuswahl();
  std::vector<std::string> fest;
  // The texts of the fixed rows are collected before anything is deleted, while the selected
  // indexes still fit the rows.
  for (int z : auswahl)
    if (istFest(m_pListeCtrl->getKey(z))) fest.push_back(m_pListeCtrl->getText(z, 0));
  // From the last row to the first, because a deletion moves up the rows behind it. With rows 1
  // and 3 selected, deleting 1 first would turn row 3 into row 2.
  for (auto it = auswahl.rbegin(); it != auswahl.rend(); ++it) {
    if (istFest(m_pListeCtrl->getKey(*it))) continue;
    m_pListeCtrl->loescheZeile(*it);
    setzeTitel();
  }
  if (!fest.empty()) meldeFest(fest);
}

void CDlgListenEditor::OnCancel() {
  if (m_bEdit) {
    leereFelder();
    beendeZeilenEdit();
    return;
  }
  EndDialog(plat::IDCANCEL);
}

void CDlgListenEditor::OnCopy() {
  std::string text;
  bool gelesen = false;
  int spalten = m_pListeCtrl->GetColumnCount();
  for (int i : m_pListeCtrl->getAuswahl()) {
    // Columns are parted by tabs and rows end with CR LF, so a row of three columns becomes a,
    // tab, b, tab, c, CR LF.
    for (int s = 0; s < spalten; ++s) text += (s ? "\t" : "") + m_pListeCtrl->getText(i, s);
    text += "\r\n";
    gelesen = true;
  }
  // Nothing selected leaves the clipboard as it was.
  if (gelesen && dieApp()) dieApp()->TextKopieren(window(), text, false);
}

void CDlgListenEditor::OnAlleMarkieren() { CApplikation::selectAll(m_pListeCtrl); }

void CDlgListenEditor::OnDoppelklick(wxListEvent& e) {
  if (m_bEdit) return;
  m_pListeCtrl->setSelectionMark(static_cast<int>(e.GetIndex()));
  OnBearbeiten();
}

void CDlgListenEditor::OnRechtsklick(wxListEvent&) {
  if (m_bEdit) return;
  wxMenu menu;
  menu.Append(m_Aufbau.ids.copy, plat::toUi(m_Aufbau.copyText));
  menu.Append(m_Aufbau.ids.alle, plat::toUi("&Alle markieren"));
  ergaenzeMenue(menu);
  // The chosen entry arrives as wxEVT_MENU at the window, where erzeugeListe bound the handlers
  // for copy and alle; an entry from ergaenzeMenue needs a binding by its editor.
  window()->PopupMenu(&menu);
}
