/*
 * Runs the film editor on top of a caller-owned FilmElement. OnInitDialog copies the film's
 * sub-lists into m_Kopien, and the list control shows the one that m_nGezeigt selects; the pickers
 * replace lists in these copies, not in the film. The rating lives in m_nFsk, and its number
 * field, choice and picture are redrawn from it after each change. OnOK gathers the fields, the
 * rating and the copies and hands them to speichereFilm. setDaten must be called before the dialog
 * is initialised.
 */
#include "ui/editors/CDlgEditFilm.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/generic/statbmpg.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "app/CApplikation.h"
#include "db/datenbank/Datenbank.h"
#include "platform/wx/Pictures.h"
#include "platform/wx/Ui.h"
#include "res/resource.h"
#include "ui/editors/CBerichtsListe.h"
#include "ui/main/CLeftView.h"
#include "ui/main/CMainFrame.h"

namespace {
// The two arrays are read with the same index in createControls, so entry i of one must belong to
// entry i of the other.
constexpr int RADIO_TYPEN[5] = {I_BILDFORMAT, I_GENRE, I_SPRACHE, I_UNTERTITEL, I_PERSON};
constexpr int RADIO_IDS[5] = {CDlgEditFilm::IDC_BILDFORMAT, CDlgEditFilm::IDC_GENRE,
                              CDlgEditFilm::IDC_SPRACHEN, CDlgEditFilm::IDC_UNTERTITEL,
                              CDlgEditFilm::IDC_PERSONEN};
}  // namespace

CDlgEditFilm::CDlgEditFilm(wxWindow* parent) : CDlgBasis(parent, "Film", "film") {
  setVorlage(300, 217);
}

CDlgEditFilm::~CDlgEditFilm() = default;

void CDlgEditFilm::setDaten(FilmElement* film, int modus, int32_t vorwahl, bool merken,
                            CMainFrame* frame) {
  m_pFilm = film;
  m_nModus = modus;
  m_lVorwahl = vorwahl;
  m_bMerken = merken;
  setFrame(frame);
}

void CDlgEditFilm::createControls() {
  group("Film-Titel", 7, 4, 286, 30);
  field(IDC_TITEL, 14, 16, 200, 12);
  button(IDC_WEITERE_TITEL, "&Weitere Titel...", 220, 15, 66, 14);

  label("FSK", 7, 44);
  field(IDC_FSK_ZAHL, 32, 42, 24, 12, 0, true);
  m_pFskAuswahl = choice(IDC_FSK_AUSWAHL, du(60, 41), duSize(44, 14));
  for (const char* t : {"frei", "6", "12", "16", "18", "???"}) m_pFskAuswahl->Append(plat::toUi(t));
  m_pFskBild = new wxGenericStaticBitmap(client(), IDC_FSK_BILD,
                                         plat::resourceBitmap("ICON", IDI_FSK0), du(110, 40));
  button(IDC_UNGEPRUEFT, "ungeprüft", 134, 41, 50, 14);

  label("Dauer in Minuten", 7, 62);
  field(IDC_LAENGE, 72, 60, 30, 12, 0, true);
  label("Produktionsjahr", 112, 62);
  field(IDC_JAHR, 172, 60, 30, 12, 0, true);

  group("Objektauswahl", 7, 78, 80, 112);
  radio(IDC_BILDFORMAT, "&Bildformat", du(14, 90), wxDefaultSize, true);
  radio(IDC_GENRE, "&Genre", du(14, 104));
  radio(IDC_SPRACHEN, "&Sprachen", du(14, 118));
  radio(IDC_UNTERTITEL, "&Untertitel", du(14, 132));
  radio(IDC_PERSONEN, "&Personen", du(14, 146));
  button(IDC_BEARBEITEN, "Be&arbeiten", 14, 168, 66, 14);

  group("Film-Objekte", 92, 78, 201, 112);
  m_pListe = new CBerichtsListe(client(), IDC_LISTE, du(98, 90), duSize(189, 94));
  m_pListe->setSortierbar(true);

  button(IDC_INHALT, "Inhalt", 7, 197, 44, 14);
  check(IDC_INHALT_DA, "", du(54, 199));
  button(IDC_KOMMENTAR, "Kommentar", 70, 197, 44, 14);
  check(IDC_KOMMENTAR_DA, "", du(117, 199));
  // The two boxes only indicate whether a text exists; zeigeTexte sets them, and the user cannot.
  EnableDlgItem(IDC_INHALT_DA, false);
  EnableDlgItem(IDC_KOMMENTAR_DA, false);
  button(plat::IDOK, "&OK", 190, 197, 50, 14)->SetDefault();
  button(plat::IDCANCEL, "&Abbrechen", 243, 197, 50, 14);

  wxWindow* c = client();
  for (int i = 0; i < 5; ++i) {
    // The lambda keeps its own copy of the type, because the loop variable is gone by the time a
    // radio button is pressed.
    int typ = RADIO_TYPEN[i];
    c->Bind(
        wxEVT_RADIOBUTTON, [this, typ](wxCommandEvent&) { OnRadio(typ); }, RADIO_IDS[i]);
  }
  c->Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { bearbeiteListe(); }, IDC_BEARBEITEN);
  c->Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnUngeprueft(); }, IDC_UNGEPRUEFT);
  c->Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnWeitereTitel(); }, IDC_WEITERE_TITEL);
  c->Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnInhalt(); }, IDC_INHALT);
  c->Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnKommentar(); }, IDC_KOMMENTAR);
  c->Bind(
      wxEVT_CHOICE, [this](wxCommandEvent&) { OnFskAuswahl(); }, IDC_FSK_AUSWAHL);
  // wxWidgets does not pass mouse and focus events up to the parent window, so the picture and the
  // number field are bound directly and not through the client window.
  m_pFskBild->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) { OnFskBild(); });
  if (wxWindow* zahl = GetDlgItem(IDC_FSK_ZAHL))
    zahl->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
      // The text control needs to see the loss of focus itself, so the event is passed on before
      // the rating is evaluated.
      e.Skip();
      OnFskZahlVerlassen();
    });
  c->Bind(wxEVT_RIGHT_DCLICK, [this](wxMouseEvent& e) {
    e.Skip();
    OnCoverLink();
  });
  // "Be&arbeiten" and "&Abbrechen" share their letter: the toolkit would
  // only move the focus between the two. Alt and "a" press "Be&arbeiten";
  // Escape cancels.
  window()->Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
    wxWindow* b = GetDlgItem(IDC_BEARBEITEN);
    if (e.GetModifiers() != wxMOD_ALT || (e.GetKeyCode() != 'A' && e.GetKeyCode() != 'a') || !b ||
        !b->IsEnabled() || !b->IsShown()) {
      e.Skip();
      return;
    }
    bearbeiteListe();
  });
}

bool CDlgEditFilm::OnInitDialog() {
  CDlgBasis::OnInitDialog();
  m_nFsk = m_pFilm ? m_pFilm->FSK : 0;
  zeigeFsk();
  zeigeTexte();
  if (auto* t = dynamic_cast<wxTextCtrl*>(GetDlgItem(IDC_TITEL))) t->SetMaxLength(64);
  if (auto* t = dynamic_cast<wxTextCtrl*>(GetDlgItem(IDC_LAENGE))) t->SetMaxLength(4);
  if (auto* t = dynamic_cast<wxTextCtrl*>(GetDlgItem(IDC_JAHR))) t->SetMaxLength(4);
  // The pickers work on these copies, so cancelling the dialog leaves the film's own lists as they
  // were.
  if (m_pFilm) kopiereFilmListen(datenbank, *m_pFilm, m_Kopien);
  m_nGezeigt = I_BILDFORMAT;
  zeigeListe();
  if (m_pFilm) {
    SetDlgItemText(IDC_LAENGE, formatiere("%u", unsigned(m_pFilm->Laenge)));
    SetDlgItemText(IDC_JAHR, formatiere("%u", unsigned(m_pFilm->Jahr)));
    SetDlgItemText(IDC_TITEL, m_pFilm->cpTitel);
  }
  CheckDlgButton(IDC_BILDFORMAT, true);
  // Any mode but 6 serves a single sub-list: its picker opens at once, and its result decides
  // whether the film is stored or the dialog is cancelled. Aliases have no list of their own, so
  // I_ALIAS shows the persons; bearbeiteListe looks at m_nModus again to tell the two apart.
  if (m_nModus != 6) {
    switch (m_nModus) {
      case I_GENRE:
      case I_BILDFORMAT:
      case I_SPRACHE:
      case I_UNTERTITEL: m_nGezeigt = m_nModus; break;
      case I_PERSON:
      case I_ALIAS: m_nGezeigt = I_PERSON; break;
      default: break;  // any other mode: the picture formats
    }
    zeigeListe();
    // the dialog closes before it is shown
    if (bearbeiteListe() == plat::IDOK)
      OnOK();
    else
      EndDialog(plat::IDCANCEL);
  }
  setInitialisiert();
  return true;
}

// Without a film the lookup uses id 0, and without the application both boxes are cleared. It runs
// again after each text editor, since a text may have appeared or gone.
void CDlgEditFilm::zeigeTexte() {
  CApplikation* app = dieApp();
  int32_t id = m_pFilm ? m_pFilm->id : 0;
  CheckDlgButton(IDC_INHALT_DA, app && app->existiertInhalt(id));
  CheckDlgButton(IDC_KOMMENTAR_DA, app && app->existiertKommentar(id));
}

// --- rating ------------------------------------------------------------------------

void CDlgEditFilm::zeigeFsk() {
  m_nFskBild = fskIcon(m_nFsk);
  if (m_pFskBild) m_pFskBild->SetBitmap(plat::resourceBitmap("ICON", m_nFskBild));
  if (m_pFskAuswahl) m_pFskAuswahl->SetSelection(fskEintrag(m_nFsk));
  // An unchecked rating has no number to edit: the field shows 0 and is locked. OnFskZahlVerlassen
  // must therefore not read that 0 back.
  if (m_nFsk == FSK_UNGEPRUEFT) {
    SetDlgItemText(IDC_FSK_ZAHL, "0");
    EnableDlgItem(IDC_FSK_ZAHL, false);
  } else {
    // The limit of 99 applies to the shown text; m_nFsk itself is not changed here.
    SetDlgItemText(IDC_FSK_ZAHL, formatiere("%d", m_nFsk > 99 ? 99 : m_nFsk));
    EnableDlgItem(IDC_FSK_ZAHL, true);
  }
}

void CDlgEditFilm::OnFskBild() {
  m_nFsk = naechsteFsk(m_nFsk);
  zeigeFsk();
}

void CDlgEditFilm::OnFskAuswahl() {
  // A negative result means that the entry stands for no rating. The old one is then kept, and
  // zeigeFsk puts the choice back to it.
  int r = fskVonEintrag(m_pFskAuswahl ? m_pFskAuswahl->GetSelection() : -1);
  if (r >= 0) m_nFsk = r;
  zeigeFsk();
}

void CDlgEditFilm::OnUngeprueft() {
  m_nFsk = FSK_UNGEPRUEFT;
  zeigeFsk();
}

void CDlgEditFilm::OnFskZahlVerlassen() {
  if (m_nFsk == FSK_UNGEPRUEFT) return;  // the disabled field shows 0
  std::string t = GetDlgItemText(IDC_FSK_ZAHL);
  int64_t n = 0;
  // Reads the leading digits only: "16a" gives 16, and an empty text gives 0. Once n has reached
  // 1000000 further digits are ignored, so "12345678" ends as 1234567 and the result fits an int.
  for (char c : t) {
    if (c < '0' || c > '9') break;
    if (n < 1000000) n = n * 10 + (c - '0');
  }
  m_nFsk = int(n);
  zeigeFsk();
}

// --- the list ------------------------------------------------------------------------

void CDlgEditFilm::OnRadio(int typ) {
  m_nGezeigt = typ;
  zeigeListe();
}

// Rebuilds columns and rows from m_Kopien, because the number of columns depends on the kind
// shown. Row keys count from 1 in list order on each rebuild, so they are not database ids.
void CDlgEditFilm::zeigeListe() {
  if (!m_pListe) return;
  m_pListe->loescheAlle();
  while (m_pListe->GetColumnCount() > 0) m_pListe->DeleteColumn(0);
  int breite = m_pListe->GetClientSize().x;
  std::string name;
  auto titel = [](int typ) {
    std::string t;
    CApplikation::getObjektTypName(typ, t);
    return t;
  };
  switch (m_nGezeigt) {
    case I_GENRE:
    case I_BILDFORMAT:
    case I_UNTERTITEL: {
      m_pListe->InsertColumn(0, titel(m_nGezeigt), breite);
      ListenElement** l = m_Kopien.liste(m_nGezeigt);
      int32_t key = 0;
      // Entries without an object get no row and use up no key: with the second of three missing,
      // the rows have the keys 1 and 2.
      for (ListenElement* e = l ? *l : nullptr; e; e = e->pNext)
        if (e->pObjekt) m_pListe->fuegeZeile(++key, {static_cast<Datensatz1*>(e->pObjekt)->cpText});
      break;
    }
    case I_SPRACHE: {
      m_pListe->InsertColumn(0, titel(I_SPRACHE), breite / 2);
      m_pListe->InsertColumn(1, titel(I_TONFORMAT), breite / 2);
      int32_t key = 0;
      for (ObjektElement* e = m_Kopien.pSprachen; e; e = e->pNext)
        m_pListe->fuegeZeile(++key, {e->pObjekt1 ? e->pObjekt1->cpText : "",
                                     e->pObjekt2 ? e->pObjekt2->cpText : ""});
      break;
    }
    case I_PERSON: {
      m_pListe->InsertColumn(0, titel(I_FUNKTION), breite / 3);
      m_pListe->InsertColumn(1, titel(I_PERSON), breite / 3);
      m_pListe->InsertColumn(2, titel(I_ALIAS), breite / 3);
      int32_t key = 0;
      for (ObjektElement* e = m_Kopien.pPersonen; e; e = e->pNext) {
        std::string person = CApplikation::getPersonenName(e->pPerson, 2);
        // Persons whose instance number is above 1 get it appended, for example " [2]", which
        // tells equal names apart.
        if (e->pPerson && e->pPerson->Instanz > 1)
          person += formatiere(" [%d]", int(e->pPerson->Instanz));
        std::string alias;
        if (e->pAlias && e->pAlias->pObjekt) {
          alias = static_cast<Datensatz1*>(e->pAlias->pObjekt)->cpText;
          // Only the first alias fits the cell; " [*]" marks that more follow.
          if (e->pAlias->pNext) alias += " [*]";
        }
        m_pListe->fuegeZeile(++key, {e->pObjekt1 ? e->pObjekt1->cpText : "", person, alias});
      }
      break;
    }
    default: break;
  }
}

// --- OK ---------------------------------------------------------------------------------

void CDlgEditFilm::OnOK() {
  // With no film there is nothing to store, yet the result is still IDOK.
  if (!m_pFilm) {
    EndDialog(plat::IDOK);
    return;
  }
  CMainFrame* frame = getFrame();
  // A film that is not in the tree has no hItem, and then there is nothing to collapse.
  if (frame && frame->getTreeCtrl() && m_pFilm->hItem)
    frame->getTreeCtrl()->Collapse(wxTreeItemId(m_pFilm->hItem));
  FilmFelder felder;
  // Title, running time and year go on as plain text, without a check here; the rating comes from
  // m_nFsk and not from its field.
  felder.titel = GetDlgItemText(IDC_TITEL);
  felder.fsk = m_nFsk;
  felder.laenge = GetDlgItemText(IDC_LAENGE);
  felder.jahr = GetDlgItemText(IDC_JAHR);
  // Without a frame there is no tree, and speichereFilm is given a null pointer for it.
  BaumSchnittstelle* baum = frame ? frame->getLeftView() : nullptr;
  speichereFilm(datenbank, m_pFilm, felder, m_Kopien, baum);
  EndDialog(plat::IDOK);
}

// Gives 0 when no film is set.
int32_t CDlgEditFilm::getFilmId() const { return m_pFilm ? m_pFilm->id : 0; }
