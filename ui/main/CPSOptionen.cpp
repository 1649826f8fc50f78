/*
 * Builds the option dialog and moves values between its controls and the option records. The sheet
 * hands the records to its pages, creates them inside a notebook and fills a page only when it is
 * first shown. A click on a check box reports through the page to the sheet, which enables the
 * apply button. OK and apply then ask the pages to write back, and pages that were never shown
 * skip this. Combo boxes don't wait for that step but write their record on selection.
 */
#include "ui/main/CPSOptionen.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include <algorithm>
#include <cstdlib>

#include "app/CApplikation.h"
#include "app/Log.h"
#include "platform/wx/Pictures.h"
#include "platform/wx/Ui.h"
#include "res/resource.h"
#include "ui/main/CMainFrame.h"

namespace {
constexpr int ID_APPLY = 12321;  // the sheet's apply button
constexpr int ZEILE = 22;        // pixels between check boxes
}  // namespace

// The position plus one is the stored search number, and its bits add up: 1 for the main title, 2
// for the original, 4 for the alternative. Entry 4, main and alternative title, is thus stored as
// 5 = 1 + 4, so the order must not change.
const char* const CPSOptionen::TITEL_SUCHE[7] = {"Nur Haupt-Titel",
                                                 "Nur Original-Titel",
                                                 "Haupt- und Original-Titel",
                                                 "Nur Alternativ-Titel",
                                                 "Haupt- und Alternativ-Titel",
                                                 "Original und Alternativ-Titel",
                                                 "Alle Titel"};

// --- page base -------------------------------------------------------------------

void COptSeite::erzeuge(wxWindow* parent, CPSOptionen* sheet) {
  // setDaten comes before this call. The panel must exist before createControls, because the
  // controls become its children.
  m_pSheet = sheet;
  wxPanel::Create(parent, wxID_ANY);
  createControls();
}

// Row 3, for example, lies at y = 12 + 3 * 22 = 78.
void COptSeite::zeilenCheck(int id, const char* text, int zeile) {
  check(id, text, wxPoint(12, 12 + zeile * ZEILE))->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
    SetModified(true);
  });
}

// The position in the table is the row, so a new entry moves the later ones down.
void COptSeite::schalterZeilen(const std::vector<Schalter>& tabelle) {
  for (size_t i = 0; i < tabelle.size(); ++i) zeilenCheck(tabelle[i].id, tabelle[i].text, int(i));
}

void COptSeite::zeigeSchalter(const std::vector<Schalter>& tabelle, const uint8_t* flags) {
  for (const Schalter& s : tabelle) CheckDlgButton(s.id, flags[s.flag]);
}

void COptSeite::uebernimmSchalter(const std::vector<Schalter>& tabelle, uint8_t* flags) {
  for (const Schalter& s : tabelle) flags[s.flag] = IsDlgButtonChecked(s.id) ? 1 : 0;
}

// Only a change is passed on to the sheet. Clearing the mark doesn't disable the apply button,
// since another page may still be changed.
void COptSeite::SetModified(bool an) {
  m_bGeaendert = an;
  if (an && m_pSheet) m_pSheet->seiteGeaendert();
}

// Fills the controls just once, so switching back to a tab keeps edits that are not yet applied.
void COptSeite::zeigen() {
  if (m_bGezeigt) return;
  m_bGezeigt = true;
  OnInitDialog();
}

void COptSeite::uebernehmen() {
  // The controls of a page never shown were not filled from the records. Writing them back would
  // overwrite the options with their blank state.
  if (!m_bGezeigt) return;
  OnApply();
  m_bGeaendert = false;
}

// Entry i of the combo belongs to daten[i]. With the filters B (7) and A (3) and 7 active, daten
// becomes -1, 3, 7 and entry 2 is selected.
void fuelleFilterAuswahl(wxChoice* c, std::vector<int32_t>& daten, const FilterEintraege& filter,
                         int32_t aktiv) {
  FilterEintraege sortiert = filter;
  // The sort works on a copy, and filters whose names compare equal keep their order.
  std::stable_sort(sortiert.begin(), sortiert.end(), [](const auto& a, const auto& b) {
    return vergleicheTitel(a.first, b.first) < 0;
  });
  c->Clear();
  daten.clear();
  c->Append(wxString());
  daten.push_back(-1);
  for (const auto& f : sortiert) {
    c->Append(plat::toUi(f.first));
    daten.push_back(f.second);
  }
  // If the active id is not among the filters, the empty entry is selected.
  int wahl = 0;
  for (size_t i = 0; i < daten.size(); ++i)
    if (daten[i] == aktiv) wahl = int(i);
  c->SetSelection(wahl);
}

// --- pages with a filter combo ------------------------------------------------------

void COptFilterSeite::filterAuswahl(int zeile) {
  label("Filter:", wxPoint(12, 16 + zeile * ZEILE));
  m_pFilter = choice(IDC_FILTER, wxPoint(100, 12 + zeile * ZEILE), wxSize(220, -1));
  m_pFilter->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnSelchangeFilter(); });
}

// The pointer to member picks the field of the record, so both pages with a filter share this
// code.
void COptFilterSeite::fuelleFilter() {
  fuelleFilterAuswahl(m_pFilter, m_Daten, m_pSheet->getFilter(), m_pOpt->*m_pFilterFeld);
}

// Writes the record without SetModified, so a new filter alone doesn't enable the apply button.
void COptFilterSeite::OnSelchangeFilter() {
  int s = m_pFilter->GetSelection();
  // GetSelection gives -1 when nothing is selected, which must not be used as an index.
  if (s >= 0 && s < int(m_Daten.size())) m_pOpt->*m_pFilterFeld = m_Daten[size_t(s)];
}

// --- "Allgemein" -------------------------------------------------------------------

namespace {
// Seven entries fill rows 0 to 6. The number field of the page stands in row 7, so a further entry
// needs that row moved.
const std::vector<COptSeite::Schalter>& allgemeinSchalter() {
  using S = CPPOptAllgemein;
  static const std::vector<COptSeite::Schalter> t = {
      {S::IDC_GITTERLINIEN, "Gitterlinien in Listen", OPT_GITTERLINIEN},
      {S::IDC_ZEILENAUSWAHL, "Gesamtzeilen-Auswahl in Listen", OPT_ZEILENAUSWAHL},
      {S::IDC_LEER_EINGABE_OK, "Return ohne Eingabe schließt Fenster", OPT_LEER_EINGABE_OK},
      {S::IDC_KOPIERMODUS_ENDE, "Kopiermodus automatisch beenden", OPT_KOPIERMODUS_ENDE},
      {S::IDC_NEUE_BOX_MIT_DVD, "Neue DVD / neuer Film bei Anlage einer neuen Box",
       OPT_NEUE_BOX_MIT_DVD},
      {S::IDC_VOLLER_NAME, "Kompletter Personen-Name (VN NN)", OPT_VOLLER_NAME},
      {S::IDC_DOPPELTE_FILME, "Doppelte Filme in Personenstruktur unterdrücken",
       OPT_DOPPELTE_FILME},
  };
  return t;
}

// Seven entries here too, with the filter combo in row 7 below them. Some ids also occur on other
// pages, so a control has to be looked up through its own page.
const std::vector<COptSeite::Schalter>& impExpSchalter() {
  using S = CPPOptImpExp;
  static const std::vector<COptSeite::Schalter> t = {
      {S::IDC_PRIVATER_EXPORT, "Privater Export (komplett mit Kommentar und Tags)",
       OPT_PRIVATER_EXPORT},
      {S::IDC_IMPORT_OBJEKTE, "Neue Objekte beim Import bestätigen", OPT_IMPORT_OBJEKTE},
      {S::IDC_IMPORT_BOX, "Neue Box beim Import bestätigen", OPT_IMPORT_BOX},
      {S::IDC_IMPORT_PERSONEN, "Neue Personen beim Import bestätigen", OPT_IMPORT_PERSONEN},
      {S::IDC_COVER_KOMPRIMIEREN, "Cover beim Export komprimieren", OPT_COVER_KOMPRIMIEREN},
      {S::IDC_DATEN_KOMPRIMIEREN, "Daten beim Export komprimieren", OPT_DATEN_KOMPRIMIEREN},
      {S::IDC_WEBIMPORT_EXAKT, "WebImport-Suche exakt (Groß/Kleinschreibung, ?, *)",
       OPT_WEBIMPORT_EXAKT},
  };
  return t;
}
}  // namespace

void CPPOptAllgemein::createControls() {
  schalterZeilen(allgemeinSchalter());
  label("Max. Filme aufklappen:", wxPoint(12, 16 + 7 * ZEILE));
  // Three characters limit typed input to 999.
  field(IDC_MAX_FILME, wxPoint(200, 12 + 7 * ZEILE), wxSize(60, -1))->SetMaxLength(3);
}

void CPPOptAllgemein::OnInitDialog() {
  zeigeSchalter(allgemeinSchalter(), m_pOpt->flag);
  SetDlgItemText(IDC_MAX_FILME, formatiere("%ld", long(m_pOpt->lMaxFilmeAufklappen)));
}

void CPPOptAllgemein::OnApply() {
  uebernimmSchalter(allgemeinSchalter(), m_pOpt->flag);
  if (GetDlgItem(IDC_MAX_FILME)) {
    std::string text = GetDlgItemText(IDC_MAX_FILME);
    // strtol reads leading digits only: "12a" gives 12, and an empty field or plain letters give
    // 0.
    m_pOpt->lMaxFilmeAufklappen = int32_t(std::strtol(text.c_str(), nullptr, 10));
  }
}

// --- "Import / Export" ---------------------------------------------------------------

void CPPOptImpExp::createControls() {
  schalterZeilen(impExpSchalter());
  filterAuswahl(7);
}

void CPPOptImpExp::OnInitDialog() {
  zeigeSchalter(impExpSchalter(), m_pOpt->flag);
  fuelleFilter();
}

// The filter is left out because OnSelchangeFilter has already stored it.
void CPPOptImpExp::OnApply() { uebernimmSchalter(impExpSchalter(), m_pOpt->flag); }

// --- "Suchen" -------------------------------------------------------------------------

void CPPOptSuchen::createControls() {
  zeilenCheck(IDC_SUCHE_SENSITIV, "Suche sensitiv", 0);
  zeilenCheck(IDC_TREFFER_MARKIEREN, "Alle Treffer sofort in der Anzeige markieren", 1);
  label("Film-Titel-Suche:", wxPoint(12, 16 + 2 * ZEILE));
  m_pModus = choice(IDC_TITEL_SUCHE, wxPoint(140, 12 + 2 * ZEILE), wxSize(220, -1));
  m_pModus->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnSelchangeTitelSuche(); });
}

void CPPOptSuchen::OnInitDialog() {
  CheckDlgButton(IDC_SUCHE_SENSITIV, m_pOpt->flag[OPT_SUCHE_SENSITIV]);
  CheckDlgButton(IDC_TREFFER_MARKIEREN, m_pOpt2->flag[OPT2_TREFFER_MARKIEREN]);
  m_pModus->Clear();
  for (const char* t : CPSOptionen::TITEL_SUCHE) m_pModus->Append(plat::toUi(t));
  int n = m_pOpt->lFilmTitelSuche;
  // a number outside 1 to 7 leaves the box without a selection
  m_pModus->SetSelection(n >= 1 && n <= 7 ? n - 1 : wxNOT_FOUND);
}

// Turns the entry back into the stored number, so entry 0 becomes 1. Like the filter, it is
// written at once.
void CPPOptSuchen::OnSelchangeTitelSuche() {
  int s = m_pModus->GetSelection();
  if (s >= 0 && s < 7) m_pOpt->lFilmTitelSuche = s + 1;
}

void CPPOptSuchen::OnApply() {
  m_pOpt->flag[OPT_SUCHE_SENSITIV] = IsDlgButtonChecked(IDC_SUCHE_SENSITIV) ? 1 : 0;
  m_pOpt2->flag[OPT2_TREFFER_MARKIEREN] = IsDlgButtonChecked(IDC_TREFFER_MARKIEREN) ? 1 : 0;
  // The application is told as well, besides the flag in the record.
  if (CApplikation* app = dieApp()) app->setGrossKlein(m_pOpt->flag[OPT_SUCHE_SENSITIV]);
}

// --- "Vormerklisten" -----------------------------------------------------------------

void CPPOptVormerk::createControls() {
  zeilenCheck(IDC_OBJEKTE_MARKIEREN, "Alle Objekte sofort in der Anzeige markieren", 0);
}
// This page reads and writes the second option record only.
void CPPOptVormerk::OnInitDialog() {
  CheckDlgButton(IDC_OBJEKTE_MARKIEREN, m_pOpt2->flag[OPT2_VORMERK_MARKIEREN]);
}
void CPPOptVormerk::OnApply() {
  m_pOpt2->flag[OPT2_VORMERK_MARKIEREN] = IsDlgButtonChecked(IDC_OBJEKTE_MARKIEREN) ? 1 : 0;
}

// --- "XML" --------------------------------------------------------------------------------

void CPPOptXML::createControls() {
  zeilenCheck(IDC_MIT_COVER, "Export mit Cover", 0);
  zeilenCheck(IDC_UNTEROBJEKTE, "Mit allen Unterobjekten (Box-Dvd-Film)", 1);
  filterAuswahl(2);
}

void CPPOptXML::OnInitDialog() {
  CheckDlgButton(IDC_MIT_COVER, m_pOpt2->flag[OPT2_XML_MIT_COVER]);
  CheckDlgButton(IDC_UNTEROBJEKTE, m_pOpt2->flag[OPT2_XML_UNTEROBJEKTE]);
  fuelleFilter();
}

// Only the two check boxes are written; the filter was stored on selection.
void CPPOptXML::OnApply() {
  m_pOpt2->flag[OPT2_XML_MIT_COVER] = IsDlgButtonChecked(IDC_MIT_COVER) ? 1 : 0;
  m_pOpt2->flag[OPT2_XML_UNTEROBJEKTE] = IsDlgButtonChecked(IDC_UNTEROBJEKTE) ? 1 : 0;
}

// --- the sheet ------------------------------------------------------------------------------

CPSOptionen::CPSOptionen(CMainFrame* frame)
    : plat::ModalDialog(frame, "Optionen", wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_pFrame(frame) {
  // The filters are copied once here, and the filter pages fill their combos from this copy.
  if (m_pFrame) m_Filter = m_pFrame->getFilterEintraege();
}

void CPSOptionen::createControls() {
  wxIcon icon = plat::resourceIcon(IDI_OPTIONEN);
  if (icon.IsOk()) SetIcon(icon);
  m_pBuch = new wxNotebook(this, wxID_ANY);
  // The pages become children of the notebook in erzeuge, and wxWidgets destroys them with it. The
  // array only refers to them.
  m_pSeiten[0] = new CPPOptAllgemein();
  m_pSeiten[1] = new CPPOptImpExp();
  m_pSeiten[2] = new CPPOptSuchen();
  m_pSeiten[3] = new CPPOptVormerk();
  m_pSeiten[4] = new CPPOptXML();
  for (COptSeite* s : m_pSeiten) {
    if (m_pFrame) s->setDaten(m_pFrame->getOptionen(), m_pFrame->getOptionen2());
    s->erzeuge(m_pBuch, this);
    m_pBuch->AddPage(s, plat::toUi(s->getTitel()));
  }
  // Bound after the pages are added, so events raised while adding them initialise nothing. Events
  // from other controls inside a page can also arrive here, hence the check of the source.
  m_pBuch->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& e) {
    if (e.GetEventObject() == m_pBuch) zeigeSeite(e.GetSelection());
  });
  auto* knoepfe = new wxBoxSizer(wxHORIZONTAL);
  knoepfe->AddStretchSpacer();
  knoepfe->Add(button(plat::IDOK, "OK", wxDefaultPosition), 0, wxALL, 4);
  knoepfe->Add(button(plat::IDCANCEL, "Abbrechen", wxDefaultPosition), 0, wxALL, 4);
  m_pApply = button(ID_APPLY, "Übernehmen", wxDefaultPosition);
  m_pApply->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnApply(); });
  m_pApply->Disable();
  knoepfe->Add(m_pApply, 0, wxALL, 4);
  auto* s = new wxBoxSizer(wxVERTICAL);
  s->Add(m_pBuch, 1, wxEXPAND | wxALL, 6);
  s->Add(knoepfe, 0, wxEXPAND);
  SetSizer(s);
  SetMinSize(wxSize(520, 380));
  Fit();
}

// Without a frame the pages have no records, so none is shown, and uebernehmen then skips them
// all.
bool CPSOptionen::OnInitDialog() {
  if (m_pFrame) zeigeSeite(0);
  return true;
}

void CPSOptionen::zeigeSeite(int i) {
  COptSeite* s = getSeite(i);
  if (!s) return;
  // ChangeSelection sends no page event, so the page has to be initialised by the call below. An
  // index outside 0 to 4 has already returned.
  if (m_pBuch->GetSelection() != i) m_pBuch->ChangeSelection(size_t(i));
  s->zeigen();
}

void CPSOptionen::seiteGeaendert() {
  if (m_pApply) m_pApply->Enable();
}

bool CPSOptionen::istApplyAktiv() const { return m_pApply && m_pApply->IsEnabled(); }

// Applies all shown pages, changed or not, then waits for the next change.
void CPSOptionen::OnApply() {
  for (COptSeite* s : m_pSeiten) s->uebernehmen();
  m_pApply->Disable();
}

// The records are written before the dialog ends, so they are up to date when DoModal returns to
// the caller.
void CPSOptionen::OnOK() {
  for (COptSeite* s : m_pSeiten) s->uebernehmen();
  EndDialog(plat::IDOK);
}
