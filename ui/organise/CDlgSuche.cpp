/*
 * Builds a list of search criteria, runs the search with them and saves or loads them as a file.
 * Row i of the list control and m_Kriterien[i] belong together, so a command that adds or removes
 * one does the same to the other. The criteria in m_Kriterien are single, unlinked elements;
 * searching and saving work on a linked copy made by normalisierteKette. The kind of object is
 * shared by the rows, and its field is locked while there are rows. The Progress methods drive the
 * gauge.
 */
#include "ui/organise/CDlgSuche.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/gauge.h>
#include <wx/utils.h>

#include <algorithm>

#include "app/CApplikation.h"
#include "db/datenbank/Datenbank.h"
#include "exchange/Suchdatei.h"
#include "platform/FileError.h"
#include "platform/Paths.h"
#include "platform/wx/FileChooser.h"
#include "platform/wx/MessageBox.h"
#include "platform/wx/Ui.h"
#include "ui/editors/CBerichtsListe.h"
#include "ui/main/CMainFrame.h"
#include "ui_kern/Suchkriterien.h"
#include "ui/organise/CDlgSuchEdit.h"
#include "ui/organise/CDlgTreffer.h"
#include "ui/organise/SuchFelder.h"

namespace sk = suchkriterien;

namespace {
constexpr int IDC_LISTE = 1005;
constexpr int IDC_HINZUFUEGEN = 1006;
constexpr int IDC_AENDERN = 1007;
constexpr int IDC_ENTFERNEN = 1008;
constexpr int IDC_SUCHEN = 1009;
constexpr int IDC_NEU = 1010;
constexpr int IDC_LADEN = 1011;
constexpr int IDC_SPEICHERN = 1012;
constexpr int IDC_FORTSCHRITT = 1013;
}  // namespace

CDlgSuche::CDlgSuche(wxWindow* parent) : CDlgSuchFelder(parent, "Suchen", "suche") {
  setVorlage(330, 187);
}

CDlgSuche::~CDlgSuche() {
  for (SuchKriterium* k : m_Kriterien) sk::frei(k);
}

void CDlgSuche::createControls() {
  erzeugeSuchFelder();
  // Clicks on the headers must not sort, as a row is tied to its criterion by position.
  m_pListe = new CBerichtsListe(client(), IDC_LISTE, du(7, 36), duSize(316, 108),
                                wxLC_SINGLE_SEL | wxLC_NO_SORT_HEADER | wxBORDER_SUNKEN);
  const struct {
    int id;
    const char* text;
  } knoepfe[] = {
      {IDC_HINZUFUEGEN, "&Hinzufügen"}, {IDC_AENDERN, "Än&dern"},    {IDC_ENTFERNEN, "&Entfernen"},
      {IDC_SUCHEN, "&Suchen"},          {IDC_NEU, "&Neu"},           {IDC_LADEN, "&Laden"},
      {IDC_SPEICHERN, "S&peichern"},    {plat::IDCANCEL, "&Beenden"}};
  // Eight buttons 37 wide in steps of 40: the last starts at 7 + 7 * 40 = 287 and ends at 324,
  // inside the 330 of the template.
  int x = 7;
  for (const auto& k : knoepfe) {
    wxButton* b = button(k.id, k.text, x, 150, 37, 14);
    if (k.id == IDC_HINZUFUEGEN) b->SetDefault();
    x += 40;
  }
  m_pFortschritt = new wxGauge(client(), IDC_FORTSCHRITT, 1, du(7, 170), duSize(316, 10));

  m_pObjekt->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnObjektWechsel(); });
  m_pKriteriumFeld->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnKriteriumWechsel(); });
  client()->Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) {
    switch (e.GetId()) {
      case IDC_HINZUFUEGEN: OnHinzufuegen(); break;
      case IDC_AENDERN: OnAendern(); break;
      case IDC_ENTFERNEN: OnEntfernen(); break;
      case IDC_SUCHEN: OnSuchen(); break;
      case IDC_NEU: OnNeu(); break;
      case IDC_LADEN: OnLaden(); break;
      case IDC_SPEICHERN: OnSpeichern(); break;
      default: e.Skip(); break;
    }
  });
  m_pListe->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OnAendern(); });
  // The key event bubbles up from the list, so it is caught at the parent with the list's id.
  client()->Bind(wxEVT_LIST_KEY_DOWN, &CDlgSuche::OnTaste, this, IDC_LISTE);
}

bool CDlgSuche::OnInitDialog() {
  CDlgBasis::OnInitDialog();
  int breite = m_pListe->GetClientSize().GetWidth() / 4;
  for (const char* s : {"Kriterium", "Operator", "Daten", "Verknüpfung"})
    m_pListe->InsertColumn(m_pListe->GetColumnCount(), s, breite);
  fuelleSuchFelder();
  // Setting the selection in code sends no event, so the criteria and operators are filled by this
  // call.
  OnObjektWechsel();
  return true;
}

// --- progress ----------------------------------------------------------------------

void CDlgSuche::ProgressInit(int von, int bis, int schritt) {
  m_nVon = von;
  m_nBis = bis;
  m_nSchritt = schritt;
  m_nPos = 0;
  if (m_pFortschritt) {
    // At least 1, so an empty span still gives a usable range.
    m_pFortschritt->SetRange(std::max(1, bis - von));
    m_pFortschritt->SetValue(0);
  }
}

void CDlgSuche::ProgressStep() {
  // Stops at the end: for 0 to 10 in steps of 3 the positions are 3, 6, 9 and then 10.
  m_nPos = std::min(m_nPos + m_nSchritt, std::max(m_nVon, m_nBis));
  if (m_pFortschritt)
    m_pFortschritt->SetValue(std::clamp(m_nPos - m_nVon, 0, m_pFortschritt->GetRange()));
}

void CDlgSuche::ProgressReset() {
  m_nPos = 0;
  if (m_pFortschritt) m_pFortschritt->SetValue(0);
}

// --- rows --------------------------------------------------------------------------

void CDlgSuche::entferneAlle() {
  m_pListe->loescheAlle();
  for (SuchKriterium* k : m_Kriterien) sk::frei(k);
  // Without this the destructor would release the same criteria again.
  m_Kriterien.clear();
}

// Takes ownership of k; row and criterion are appended together, which keeps their indices equal.
void CDlgSuche::fuegeZeile(SuchKriterium* k) {
  sk::ZeilenTexte t = sk::zeilenTexte(*k);
  m_pListe->fuegeZeile(0, {t.kriterium, t.op, t.daten, t.verknuepfung});
  m_Kriterien.push_back(k);
}

void CDlgSuche::setzeZeilenTexte(size_t zeile, const SuchKriterium& k) {
  sk::ZeilenTexte t = sk::zeilenTexte(k);
  int z = static_cast<int>(zeile);
  m_pListe->setText(z, 0, t.kriterium);
  m_pListe->setText(z, 1, t.op);
  m_pListe->setText(z, 2, t.daten);
  m_pListe->setText(z, 3, t.verknuepfung);
}

// The kind can be chosen while there are no rows; later it must stay, since a change would empty
// the list.
void CDlgSuche::pruefeObjektFeld() { m_pObjekt->Enable(m_Kriterien.empty()); }

// Gives a linked copy of the criteria, checked by the database, or null when nothing was copied.
// The rows then show the checked texts, while the criteria in m_Kriterien stay as they are. The
// caller must release the chain with freiKette.
SuchKriterium* CDlgSuche::normalisierteKette() {
  SuchKriterium* kette = nullptr;
  // Points to the link that takes the next copy: first the head, then the pNext of the last copy,
  // so the order of the rows is kept.
  SuchKriterium** ende = &kette;
  std::vector<size_t> zeilen;  // the row of each copy (a copy can fail)
  for (size_t i = 0; i < m_Kriterien.size(); ++i) {
    SuchKriterium* k = sk::kopie(*m_Kriterien[i]);
    if (!k) continue;
    *ende = k;
    ende = &k->pNext;
    zeilen.push_back(i);
  }
  if (!kette) return nullptr;
  datenbank.pruefeKriterien(kette);
  size_t n = 0;
  // With three rows and a failed copy of the second, zeilen is {0, 2} and the second element
  // writes to row 2. This relies on pruefeKriterien keeping the number and order of the elements.
  for (SuchKriterium* k = kette; k; k = k->pNext) setzeZeilenTexte(zeilen[n++], *k);
  return kette;
}

// --- commands ----------------------------------------------------------------------

void CDlgSuche::OnObjektWechsel() {
  // Criteria of the old kind do not fit the new one, so they go first.
  entferneAlle();
  m_nArt = suchfelder::getCode(m_pObjekt);
  suchfelder::fuelleKriterien(m_pKriteriumFeld, m_nArt);
  OnKriteriumWechsel();
}

void CDlgSuche::OnHinzufuegen() {
  std::string daten = plat::fromUi(m_pDaten->GetValue());
  if (suchfelder::getText(m_pKriteriumFeld).empty() || suchfelder::getText(m_pOperator).empty() ||
      daten.empty())
    return;  // incomplete input adds nothing
  SuchKriterium* k = sk::neu(suchfelder::getCode(m_pObjekt), suchfelder::getCode(m_pKriteriumFeld),
                             suchfelder::getCode(m_pOperator), suchfelder::getCode(m_pVerknuepfung),
                             daten.c_str());
  if (k) fuegeZeile(k);
  // Selects the new row, a third one being index 2, or the first row when no criterion could be
  // made.
  m_pListe->waehle(k ? static_cast<int>(m_Kriterien.size()) - 1 : 0);
  pruefeObjektFeld();
}

void CDlgSuche::OnAendern() {
  int zeile = m_pListe->getSelectionMark();
  if (zeile < 0 || static_cast<size_t>(zeile) >= m_Kriterien.size()) return;
  CDlgSuchEdit dlg;
  // The editor writes into this very criterion, so after OK just the row texts need renewing.
  dlg.setDaten(getFrame(), this, m_Kriterien[static_cast<size_t>(zeile)]);
  if (dlg.DoModal() != plat::IDOK) return;
  const SuchKriterium* k = dlg.getKriterium();
  m_pListe->setText(zeile, 0, dlg.getKriteriumText());
  m_pListe->setText(zeile, 1, dlg.getOperatorText());
  m_pListe->setText(zeile, 2, k && k->pDaten ? k->pDaten : "");
  m_pListe->setText(zeile, 3, dlg.getVerknuepfungText());
}

void CDlgSuche::OnEntfernen() {
  int zeile = m_pListe->getSelectionMark();
  if (zeile < 0 || static_cast<size_t>(zeile) >= m_Kriterien.size()) return;
  m_pListe->loescheZeile(zeile);
  sk::frei(m_Kriterien[static_cast<size_t>(zeile)]);
  m_Kriterien.erase(m_Kriterien.begin() + zeile);
  // The last remaining row is selected: removing row 0 of three leaves two and selects index 1.
  if (!m_Kriterien.empty()) m_pListe->waehle(static_cast<int>(m_Kriterien.size()) - 1);
  m_pListe->SetFocus();
  pruefeObjektFeld();
}

void CDlgSuche::OnNeu() {
  if (m_Kriterien.empty()) return;
  if (plat::messageBox("Aktuelle Suche verwerfen?", "Neue Suche...",
                       plat::MB_YESNO | plat::MB_ICONQUESTION, window()) != plat::IDYES)
    return;
  entferneAlle();
  pruefeObjektFeld();
  ProgressReset();
}

void CDlgSuche::OnSuchen() {
  SuchKriterium* kette = normalisierteKette();
  if (!kette) return;
  TrefferElement* treffer = nullptr;
  {
    // The enclosing block ends the busy cursor before the hit dialog opens.
    wxBusyCursor warten;
    CMainFrame* f = getFrame();
    int32_t titel = f ? f->getOptionen()->lFilmTitelSuche : Optionen().lFilmTitelSuche;
    treffer = datenbank.suche(kette, this, titel);
    sk::freiKette(kette);
    datenbank.ladeTreffer(treffer, this);
  }
  if (treffer) {
    CDlgTreffer dlg;
    dlg.setDaten(getFrame(), this, treffer);
    // Must come before FreeTrefferListe, as the selection points into that list.
    if (dlg.DoModal() == plat::IDOK) waehleTreffer(dlg.getAuswahl());
  }
  datenbank.FreeTrefferListe(treffer);
}

void CDlgSuche::waehleTreffer(const TrefferElement* t) {
  if (!t) return;
  // Takes the id that goes with the hit's own kind; another kind gives 0 and selects nothing.
  int32_t id = t->lObjekt == SK_BOX    ? t->lBoxId
               : t->lObjekt == SK_DVD  ? t->lDvdId
               : t->lObjekt == SK_FILM ? t->lFilmId
                                       : 0;
  CMainFrame* f = getFrame();
  if (id > 0 && f) f->selectObjekt(t->lObjekt, id);
}

void CDlgSuche::OnSpeichern() {
  if (m_Kriterien.empty()) return;
  CApplikation* app = dieApp();
  std::string pfad = app ? app->getVorlagenPfad() : std::string();
  std::string name = "Suche.asc";
  pfad += name;
  if (!CMainFrame::selectExportVerzeichnis(pfad, name, "asc", window())) return;
  std::string datei = pfad + name;
  if ((plat::isFile(datei) || plat::isFolder(datei)) &&
      plat::messageBox("Die Datei existiert bereits.\nÜberschreiben?", "Warnung", plat::MB_YESNO,
                       window()) != plat::IDYES)
    return;
  SuchKriterium* kette = normalisierteKette();
  suchdatei::speichere(datei, kette);  // a file that cannot be written is passed over
  sk::freiKette(kette);
}

void CDlgSuche::OnLaden() {
  CApplikation* app = dieApp();
  plat::FileRequest frage;
  frage.title = "Bitte das Verzeichnis auswählen";
  frage.filter = "asc Datei (*.asc)|*.asc||";
  frage.folder = app ? app->getVorlagenPfad() : std::string();
  std::string datei;
  if (!plat::chooseFile(window(), frage, datei)) return;
  if (plat::splitPath(datei).ext.empty()) datei += ".asc";
  suchdatei::Ergebnis e = suchdatei::lade(datei);
  if (e.versionsFehler) {
    plat::messageBox(suchdatei::versionsMeldung(e.gefunden), suchdatei::VERSIONS_TITEL,
                     plat::MB_OK | plat::MB_ICONERROR, window());
    return;
  }
  if (!e.kette) {
    plat::messageBox(e.lesefehler ? plat::readErrorMessage(datei, e.lesefehler)
                                  : "Die Datei \"" + datei + "\" enthält keine Suchkriterien.",
                     "Fehler beim Laden", plat::MB_OK | plat::MB_ICONWARNING, window());
    return;
  }
  datenbank.pruefeKriterien(e.kette);
  // Up to here the old rows were untouched, so a file that fails a check loses nothing.
  entferneAlle();
  for (SuchKriterium* k = e.kette; k;) {
    // Kept before pNext is cleared, or the rest of the chain would be lost.
    SuchKriterium* n = k->pNext;
    k->pNext = nullptr;
    k->pPartner = nullptr;  // a row's criterion stands alone
    fuegeZeile(k);
    k = n;
  }
  // a kind outside the tables keeps the previous selection
  suchfelder::waehleCode(m_pObjekt, m_Kriterien.front()->lObjekt);
  // OnObjektWechsel is not used here, since it would empty the list just loaded.
  m_nArt = suchfelder::getCode(m_pObjekt);
  suchfelder::fuelleKriterien(m_pKriteriumFeld, m_nArt);
  OnKriteriumWechsel();
  m_pListe->waehle(0);
  // At least one row exists now, so the kind is locked as in pruefeObjektFeld.
  m_pObjekt->Enable(false);
}

void CDlgSuche::OnTaste(wxListEvent& e) {
  switch (e.GetKeyCode()) {
    case WXK_DELETE: OnEntfernen(); break;
    case WXK_F2: OnAendern(); break;
    default: e.Skip(); break;
  }
}
