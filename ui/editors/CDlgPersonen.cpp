/*
 * Edits persons as rows of last name, first name and instance, which together tell one person from
 * another. The name is typed either whole or in two fields; the mode comes from the main frame's
 * options, and the fields of the other mode are kept in step when the focus leaves. The separate
 * fields are the ones that adding and row edit read. In film mode each added person also goes into
 * m_pFilmPersonen with the chosen function. These nodes have to follow renamed and removed rows,
 * which felderInZeile and entferneVerwaisteFilmPersonen see to.
 */
#include "ui/editors/CDlgPersonen.h"

#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/radiobut.h>

#include <cstring>
#include <new>

#include "platform/Charset.h"
#include "app/CApplikation.h"
#include "db/datenbank/Datenbank.h"
#include "platform/wx/Ui.h"
#include "ui/editors/CBerichtsListe.h"
#include "ui/editors/CDlgFktAuswahl.h"
#include "ui/main/CMainFrame.h"
#include "ui_kern/Namen.h"
#include "ui_kern/Spaltensortierung.h"
#include "ui/organise/CDlgPersonenStruktur.h"

namespace {

constexpr CDlgListenEditor::Aufbau AUFBAU = {.klasse = "CDlgPersonen",
                                             .ids = CDlgListenEditor::idsVon<CDlgPersonen>(),
                                             .copyText = "&Copy",
                                             .sanduhrBeimEntfernen = false,
                                             .neueNummeriert = true};

// "Nachname" and "Vorname" hold what the record holds
constexpr size_t NAME_LAENGE = 64;

// Copies at most max bytes and at most groesse - 1, so the zero fill leaves a terminator. With
// groesse 65 and max 64 a text of 70 bytes is cut to 64; with groesse 64 it would be cut to 63.
// groesse must be at least 1.
void kopiere(char* ziel, size_t groesse, const std::string& text, size_t max) {
  std::memset(ziel, 0, groesse);
  size_t n = text.size() < max ? text.size() : max;
  if (n > groesse - 1) n = groesse - 1;
  std::memcpy(ziel, text.data(), n);
}

bool gleichOhneFall(const std::string& a, const std::string& b) {
  return plat::equalNoCase(a, b);
}

std::string getrimmt(std::string s) {
  CApplikation::trimme(s);
  return s;
}

}  // namespace

CDlgPersonen::CDlgPersonen() : CDlgListenEditor("Personen", "pers", AUFBAU) {
  setVorlage(180, 270);
  setMindestGroesse(284, 437);
}

CDlgPersonen::~CDlgPersonen() = default;

// filmModus turns on the choice of function and the collecting of film persons; funktion is the
// entry selected at opening. All three are read by OnInitDialog, so this call comes before it.
void CDlgPersonen::setDaten(ListenElement* liste, bool filmModus, int32_t funktion) {
  m_pListe = liste;
  m_bFilmModus = filmModus;
  m_nFunktion = funktion;
}

void CDlgPersonen::createControls() {
  // the full name with its number of first names on top, the name mode
  // between it and the separate names
  label("Name", wxPoint(8, 3), ID_NAME_LABEL);
  // 129 leaves room for a first name of 64, a blank and a last name of 64.
  field(ID_NAME, wxPoint(8, 20), wxSize(200, 23))->SetMaxLength(129);
  label("Anzahl Vornamen", wxPoint(8, 51));
  field(ID_ANZAHL, wxPoint(120, 47), wxSize(60, 23), 0, true)->SetMaxLength(6);
  radio(ID_KOMPLETT, "Name komplett", wxPoint(8, 74), wxDefaultSize, true)
      ->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnKomplett(); });
  radio(ID_GETRENNT, "Vorname Nachname getrennt", wxPoint(120, 74))
      ->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnGetrennt(); });
  label("Funktion", wxPoint(128, 191), ID_FUNKTION_LABEL);
  choice(ID_FUNKTION, wxPoint(180, 186), wxSize(95, 25));
  label("Nachname", wxPoint(8, 95));
  field(ID_NACHNAME, wxPoint(8, 112), wxSize(200, 23))->SetMaxLength(64);
  label("Vorname", wxPoint(8, 139));
  field(ID_VORNAME, wxPoint(8, 156), wxSize(200, 23))->SetMaxLength(64);
  label("Instanz", wxPoint(8, 191));
  // five digits: the record holds at most 65535
  field(ID_INSTANZ, wxPoint(60, 187), wxSize(60, 23), 0, true)->SetMaxLength(5);
  erzeugeListe(wxPoint(8, 223), wxSize(200, 120));
  // Each of the two handlers works in one mode alone: getrennt builds the full name from the
  // parts, voll splits it into them. Skip lets the control handle the loss of focus itself as
  // well.
  auto getrennt = [this](wxFocusEvent& e) {
    e.Skip();
    if (!komplett()) baueVollName();
  };
  auto voll = [this](wxFocusEvent& e) {
    e.Skip();
    if (komplett()) teileVollName();
  };
  GetDlgItem(ID_NACHNAME)->Bind(wxEVT_KILL_FOCUS, getrennt);
  GetDlgItem(ID_VORNAME)->Bind(wxEVT_KILL_FOCUS, getrennt);
  GetDlgItem(ID_NAME)->Bind(wxEVT_KILL_FOCUS, voll);
  GetDlgItem(ID_ANZAHL)->Bind(wxEVT_KILL_FOCUS, voll);
  window()->Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OnStruktur(); }, ID_STRUKTUR);
}

bool CDlgPersonen::OnInitDialog() {
  CDlgBasis::OnInitDialog();
  EnableDlgItem(ID_FUNKTION_LABEL, m_bFilmModus);
  EnableDlgItem(ID_FUNKTION, m_bFilmModus);
  if (auto* box = dynamic_cast<wxChoice*>(GetDlgItem(ID_FUNKTION))) {
    box->Clear();
    if (m_bFilmModus) {
      int wahl = -1;
      for (ListenElement* p = datenbank.getUrObjektListe(I_FUNKTION); p; p = p->pNext) {
        auto* s = static_cast<Datensatz1*>(p->pObjekt);
        if (!s) continue;
        // The id travels as the value of the client data pointer, not as an address, so there is
        // nothing to free; gewaehlteFunktion casts it back.
        int i = box->Append(plat::toUi(s->cpText),
                            reinterpret_cast<void*>(static_cast<intptr_t>(s->id)));
        if (s->id == m_nFunktion && wahl < 0) wahl = i;
      }
      // When no entry carries m_nFunktion, the first one is selected, so film mode has a function
      // as long as the list has entries.
      if (box->GetCount() > 0) box->SetSelection(wahl >= 0 ? wahl : 0);
    }
  }
  int drittel = m_pListeCtrl->GetClientSize().x / 3;
  m_pListeCtrl->InsertColumn(0, "Nachname", drittel);
  m_pListeCtrl->InsertColumn(1, "Vorname", drittel);
  m_pListeCtrl->InsertColumn(2, "Instanz", drittel);
  setzeModus();
  SetDlgItemText(ID_ANZAHL, "1");
  SetDlgItemText(ID_INSTANZ, "1");
  for (ListenElement* p = m_pListe; p; p = p->pNext) {
    auto* s = static_cast<Datensatz8*>(p->pObjekt);
    if (s)
      m_pListeCtrl->fuegeSortiert(s->id, {s->cpName, s->cpVorname, std::to_string(s->Instanz)});
  }
  setzeTitel();
  setInitialisiert();
  return true;
}

// The mode is not kept in the dialog. Without a main frame the answer is false, so the separate
// fields are in use.
bool CDlgPersonen::komplett() const {
  CMainFrame* f = getFrame();
  return f && f->getOptionen()->flag[OPT_VOLLER_NAME] != 0;
}

void CDlgPersonen::setzeModus() {
  bool voll = komplett();
  CheckDlgButton(ID_KOMPLETT, voll);
  CheckDlgButton(ID_GETRENNT, !voll);
  EnableDlgItem(ID_NAME, voll);
  EnableDlgItem(ID_ANZAHL, voll);
  EnableDlgItem(ID_NACHNAME, !voll);
  EnableDlgItem(ID_VORNAME, !voll);
}

void CDlgPersonen::OnKomplett() {
  if (CMainFrame* f = getFrame()) {
    // The option changes at once; Abbrechen does not take it back.
    f->getOptionen()->flag[OPT_VOLLER_NAME] = 1;
    f->saveOptionenWort();
  }
  setzeModus();
}

void CDlgPersonen::OnGetrennt() {
  if (CMainFrame* f = getFrame()) {
    f->getOptionen()->flag[OPT_VOLLER_NAME] = 0;
    f->saveOptionenWort();
  }
  setzeModus();
}

void CDlgPersonen::baueVollName() {
  SetDlgItemText(ID_NAME, GetDlgItemText(ID_VORNAME) + " " + GetDlgItemText(ID_NACHNAME));
}

// Splits the full name into the two separate fields, taking the number of first names from
// ID_ANZAHL. Besides the loss of focus, OnBtnobjplus calls it too, and the cleaned-up name is
// written back to its field.
void CDlgPersonen::teileVollName() {
  std::string name = CMainFrame::normalisiereName(GetDlgItemText(ID_NAME));
  SetDlgItemText(ID_NAME, name);
  if (name.empty()) {
    SetDlgItemText(ID_VORNAME, "");
    SetDlgItemText(ID_NACHNAME, "");
    return;
  }
  // One blank between two words, so three words have 2 blanks and give 3. The number is then held
  // between 0 and that count: 9 becomes 3, and an empty field, which atoi reads as 0, stays 0.
  int worte = CMainFrame::zaehleLeerzeichen(name) + 1;
  int n = std::atoi(GetDlgItemText(ID_ANZAHL).c_str());
  if (n < 0) n = 0;
  if (n > worte) n = worte;
  std::string vorname, nachname;
  CMainFrame::trenneName(name, n, vorname, nachname);
  // cut to the fields' limit: a longer text would be refused by the field
  // as a whole and the name lost
  SetDlgItemText(ID_VORNAME, vorname.substr(0, NAME_LAENGE));
  SetDlgItemText(ID_NACHNAME, nachname.substr(0, NAME_LAENGE));
}

// Finds the row of a person, or returns -1. findeExakt supplies the rows with the same last name
// one after another; of these the first name must match without regard to case and the instance as
// a number. The row skip is passed over, and -1 skips none. id may be null and is written just on
// a hit, so a caller's start value survives a miss.
int CDlgPersonen::findePerson(const std::string& nachname, const std::string& vorname,
                              const std::string& instanz, int skip, int32_t* id) const {
  std::string name = getrimmt(nachname), vor = getrimmt(vorname);
  int32_t wert = namen::leseInstanz(instanz);
  for (int i = m_pListeCtrl->findeExakt(name); i >= 0; i = m_pListeCtrl->findeExakt(name, i)) {
    if (i == skip) continue;
    if (!gleichOhneFall(getrimmt(m_pListeCtrl->getText(i, 1)), vor)) continue;
    if (namen::leseInstanz(m_pListeCtrl->getText(i, 2)) != wert) continue;
    if (id) *id = m_pListeCtrl->getKey(i);
    return i;
  }
  return -1;
}

int32_t CDlgPersonen::gewaehlteFunktion() const {
  auto* box = dynamic_cast<wxChoice*>(GetDlgItem(ID_FUNKTION));
  // Outside film mode the choice is empty, so this gives 1.
  if (!box || box->GetSelection() == wxNOT_FOUND) return 1;
  return static_cast<int32_t>(reinterpret_cast<intptr_t>(box->GetClientData(box->GetSelection())));
}

bool CDlgPersonen::pruefeInstanz(const std::string& text, int32_t& wert) {
  // wert is overwritten even when the check fails, so callers go by the result first.
  wert = namen::leseInstanz(text);
  if (wert > 0) return true;
  plat::messageBox("Die Instanz muss eine Zahl von 1 bis 65535 sein.", "Warnung",
                   plat::MB_OK | plat::MB_ICONERROR, window());
  return false;
}

Datensatz* CDlgPersonen::neuerDatensatz() const { return new (std::nothrow) Datensatz8(); }

// Adds a person to m_pFilmPersonen, not to m_pListe: the element for a new row is made later by
// OnBtnNewOk. id is the key of the row found, or -1 for a person without an id yet. lWert carries
// the function chosen at this moment, so a later change of the choice does not touch persons
// already added.
void CDlgPersonen::neuePerson(int32_t id, const std::string& nachname, const std::string& vorname,
                              int32_t instanz) {
  ListenElement* e = neuesElement("OnBtnobjplus");
  if (!e) return;
  auto* s = static_cast<Datensatz8*>(e->pObjekt);
  s->id = id;
  kopiere(s->cpName, sizeof s->cpName, nachname, 64);
  kopiere(s->cpVorname, sizeof s->cpVorname, vorname, 64);
  s->Instanz = static_cast<uint16_t>(instanz);
  e->nStatus = 0;
  e->Pos = 1;
  e->lWert = gewaehlteFunktion();
  datenbank.addListenElement(e, &m_pFilmPersonen);
}

void CDlgPersonen::ruecksetzeFelder() {
  SetDlgItemText(ID_NACHNAME, "");
  SetDlgItemText(ID_VORNAME, "");
  SetDlgItemText(ID_NAME, "");
  SetDlgItemText(ID_INSTANZ, "1");
  SetDlgItemText(ID_ANZAHL, "1");
  // The field of the other mode is disabled, so the focus goes to the one that takes input.
  if (wxWindow* w = GetDlgItem(komplett() ? ID_NAME : ID_NACHNAME)) w->SetFocus();
}

void CDlgPersonen::OnBtnobjplus() {
  if (m_bEdit) return;
  // Enter can press the default button while the focus is still in the name field. The split on
  // losing the focus has not run then, and the separate fields would hold old text.
  if (komplett()) teileVollName();
  std::string nachname = getrimmt(GetDlgItemText(ID_NACHNAME));
  std::string vorname = getrimmt(GetDlgItemText(ID_VORNAME));
  std::string instanz = GetDlgItemText(ID_INSTANZ);
  if (nachname.empty() && vorname.empty()) {
    leereEingabe("");
    return;
  }
  int32_t wert = 0;
  if (!pruefeInstanz(instanz, wert)) return;
  int32_t id = -1;
  // id can be -1 on a hit too, when the row found was itself added in this dialog and is not saved
  // yet.
  int zeile = findePerson(nachname, vorname, instanz, -1, &id);
  if (zeile < 0) {
    // The row shows the number as read, not the text as typed.
    m_pListeCtrl->fuegeSortiert(-1, {nachname, vorname, std::to_string(wert)});
    setzeTitel();
    if (m_bFilmModus) neuePerson(-1, nachname, vorname, wert);
  } else if (m_bFilmModus) {
    if (plat::messageBox("Person existiert bereits. Zum Film hinzufügen?", "Hinweis",
                         plat::MB_YESNO | plat::MB_ICONQUESTION, window()) == plat::IDYES)
      neuePerson(id, nachname, vorname, wert);
  } else {
    plat::messageBox("Diese Person existiert bereits", "Warnung", plat::MB_OK | plat::MB_ICONERROR,
                     window());
  }
  // Also after a duplicate or a "No" the fields start afresh; the two early returns above keep the
  // input for correction.
  ruecksetzeFelder();
}

int CDlgPersonen::zeileInFelder(int zeile) {
  std::string nachname = m_pListeCtrl->getText(zeile, 0);
  std::string vorname = m_pListeCtrl->getText(zeile, 1);
  SetDlgItemText(ID_NACHNAME, nachname);
  SetDlgItemText(ID_VORNAME, vorname);
  SetDlgItemText(ID_NAME, CApplikation::formatiereName(vorname, nachname, 0));
  SetDlgItemText(ID_INSTANZ, m_pListeCtrl->getText(zeile, 2));
  return ID_NACHNAME;
}

bool CDlgPersonen::felderInZeile(int zeile) {
  std::string nachname = getrimmt(GetDlgItemText(ID_NACHNAME));
  std::string vorname = getrimmt(GetDlgItemText(ID_VORNAME));
  std::string instanz = GetDlgItemText(ID_INSTANZ);
  // With both names empty nothing is written and the row keeps its text; the row edit still ends.
  if (!nachname.empty() || !vorname.empty()) {
    int32_t wert = 0;
    if (!pruefeInstanz(instanz, wert)) return false;  // stays in row edit
    // The edited row itself is skipped; otherwise saving it unchanged would report it as its own
    // duplicate.
    if (findePerson(nachname, vorname, instanz, zeile, nullptr) >= 0) {
      plat::messageBox("Diese Person existiert bereits", "Warnung",
                       plat::MB_OK | plat::MB_ICONERROR, window());
      return false;
    }
    if (zeile >= 0 && zeile < m_pListeCtrl->GetItemCount()) {
      // The old values have to be read before setText overwrites them: they are what finds the
      // matching film person below. Without carrying the change over, a film person with id -1
      // would no longer match its row and would be dropped at saving.
      std::string altName = m_pListeCtrl->getText(zeile, 0);
      std::string altVor = m_pListeCtrl->getText(zeile, 1);
      int32_t altWert = namen::leseInstanz(m_pListeCtrl->getText(zeile, 2));
      SetDlgItemText(ID_NAME, "");
      m_pListeCtrl->setText(zeile, 0, nachname);
      SetDlgItemText(ID_NACHNAME, "");
      m_pListeCtrl->setText(zeile, 1, vorname);
      SetDlgItemText(ID_VORNAME, "");
      m_pListeCtrl->setText(zeile, 2, std::to_string(wert));
      SetDlgItemText(ID_INSTANZ, "");
      for (ListenElement* p = m_pFilmPersonen; p; p = p->pNext) {
        auto* s = static_cast<Datensatz8*>(p->pObjekt);
        if (!s || !gleichOhneFall(s->cpName, altName) || !gleichOhneFall(s->cpVorname, altVor) ||
            s->Instanz != altWert)
          continue;
        kopiere(s->cpName, sizeof s->cpName, nachname, 64);
        kopiere(s->cpVorname, sizeof s->cpVorname, vorname, 64);
        s->Instanz = static_cast<uint16_t>(wert);
        break;
      }
    }
  }
  return true;
}

bool CDlgPersonen::schreibeZeile(int zeile, Datensatz* satz) {
  auto* s = static_cast<Datensatz8*>(satz);
  // Cut to what kopiere takes at most, so the comparison below sees the same text that would be
  // stored.
  std::string nachname = m_pListeCtrl->getText(zeile, 0).substr(0, 64);
  std::string vorname = m_pListeCtrl->getText(zeile, 1).substr(0, 64);
  int32_t wert = namen::leseInstanz(m_pListeCtrl->getText(zeile, 2));
  // An instance that cannot be read as a positive number is stored as 1.
  if (wert < 1) wert = 1;
  // All three parts must be equal, case included, for the element to be marked unchanged. A change
  // from "abc" to "Abc" is therefore saved, though findePerson treats the two first names as the
  // same.
  if (nachname == s->cpName && vorname == s->cpVorname && wert == s->Instanz) return false;
  kopiere(s->cpName, sizeof s->cpName, nachname, 64);
  kopiere(s->cpVorname, sizeof s->cpVorname, vorname, 64);
  s->Instanz = static_cast<uint16_t>(wert);
  return true;
}

// Runs after the rows were saved and while the controls still exist, since both calls read them.
// The chosen function is kept in m_nFunktion.
void CDlgPersonen::nachUebernahme() {
  entferneVerwaisteFilmPersonen();
  m_nFunktion = gewaehlteFunktion();
}

void CDlgPersonen::entferneVerwaisteFilmPersonen() {
  ListenElement* p = m_pFilmPersonen;
  while (p) {
    // Taken first, because p may be gone after delListenElement.
    ListenElement* naechstes = p->pNext;
    auto* s = static_cast<Datensatz8*>(p->pObjekt);
    bool da = false;
    // A person with an id is looked up by key, so a changed name does not matter.
    if (s && s->id > 0) {
      da = m_pListeCtrl->findeKey(s->id) >= 0;
    } else if (s) {
      int32_t id = 0;
      int zeile = findePerson(s->cpName, s->cpVorname, std::to_string(s->Instanz), -1, &id);
      // A person without an id must match a row that is new as well. If someone is added and the
      // row is removed before Übernehmen, no such row is found and the film person goes too. A
      // node without a record is dropped in the same way.
      da = zeile >= 0 && id == -1;
    }
    if (!da) delListenElement(p, &m_pFilmPersonen);
    p = naechstes;
  }
}

void CDlgPersonen::leereFelder() {
  SetDlgItemText(ID_NACHNAME, "");
  SetDlgItemText(ID_VORNAME, "");
  SetDlgItemText(ID_NAME, "");
  SetDlgItemText(ID_INSTANZ, "");
}

void CDlgPersonen::OnStruktur() {
  int zeile = m_pListeCtrl->getErsteAuswahl();
  if (zeile < 0) return;
  int32_t person = m_pListeCtrl->getKey(zeile);
  // A row added in this dialog has the key -1, and getFilmPerson needs a real id to search with.
  if (person <= 0) return;
  CDlgFktAuswahl wahl;
  wahl.setDaten(datenbank.getUrFunktionListe(), getFrame());
  // The function is asked for first because the links are fetched by person and function together.
  if (wahl.DoModal() != plat::IDOK || wahl.getAuswahl() < 0) return;
  int32_t fkt = wahl.getAuswahl();
  ListenElement* links = datenbank.getFilmPerson(person, fkt);
  // The structure opens with the film of the first link; with no link nothing is shown.
  if (links && links->pObjekt)
    CDlgPersonenStruktur::zeigeSchleife(getFrame(),
                                        static_cast<Datensatz3*>(links->pObjekt)->Film_Id, fkt);
  // The list of links belongs to this method and is needed until zeigeSchleife returns.
  Tabelle::delListe(links);
}

void CDlgPersonen::ergaenzeMenue(wxMenu& menu) {
  menu.Append(ID_STRUKTUR, plat::toUi("Personen-&Struktur"));
}

void CDlgPersonen::layout(const wxSize& c) {
  // The list starts at 223, below the row with the instance, which ends at 187 + 23 = 210. Just
  // the three name fields grow with the window; the short fields keep the places given in
  // createControls.
  int breite = ordneListe(c, 223);
  if (wxWindow* f = GetDlgItem(ID_NAME)) f->SetSize(8, 20, breite, 23);
  if (wxWindow* f = GetDlgItem(ID_NACHNAME)) f->SetSize(8, 112, breite, 23);
  if (wxWindow* f = GetDlgItem(ID_VORNAME)) f->SetSize(8, 156, breite, 23);
  ordneKnoepfe(c, ID_BEARBEITEN, ID_ENTFERNEN, 38, 33);
}
