/*
 * Runs the editor for one DvdElement that stays the caller's. setDaten has to come before DoModal,
 * because OnInitDialog fills the fields, the format choice and the working copy of the extras from
 * that element. While the dialog is open, reading the disc changes only the controls; OnOK checks
 * the numbers and then carries the controls back into the element. The extras take their own way:
 * the base class holds the copy and writes its rows to the database from OnOK.
 */
#include "ui/editors/CDlgEditDvd.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <utility>

#include "app/CApplikation.h"
#include "app/LaufwerkInfo.h"
#include "app/Log.h"
#include "db/datenbank/Datenbank.h"
#include "db/datenbank/Elemente.h"
#include "platform/FileError.h"
#include "platform/wx/MessageBox.h"
#include "ui/editors/CDlgCoverLink.h"
#include "ui/editors/ExtrasKopie.h"
#include "ui/main/CDlgDvdInfo.h"
#include "ui/main/CMainFrame.h"

CDlgEditDvd::CDlgEditDvd(wxWindow* parent)
    : CDlgExtrasEditor(parent, "DVD", "dvd", "CDlgEditDvd", IDC_EXTRAS, IDC_EXTRAS_BEARBEITEN) {
  setVorlage(250, 232);
}

void CDlgEditDvd::setDaten(DvdElement* dvd, int32_t modus, CMainFrame* frame) {
  m_pDvd = dvd;
  m_nModus = modus;
  setFrame(frame);
}

void CDlgEditDvd::createControls() {
  group("Stammdaten", 7, 4, 236, 78);
  label("Bezeichnung", 13, 17);
  field(IDC_TITEL, 60, 15, 177, 12);
  label("Prod.-Jahr", 13, 33);
  field(IDC_JAHR, 60, 31, 30, 12, 0, true);
  label("Ländercode (RC)", 13, 49);
  // Box i has the id IDC_REGION_1 + i, and getRegionCode finds the boxes by the same sum, so the
  // ids must stay consecutive. Region 3 is i = 2 and sits at x = 75 + 40 = 115.
  for (int i = 0; i < 8; ++i) {
    // as wide as the box and its digit need at the font, 18 dialog units at least
    wxCheckBox* c = check(CDlgDvdInfo::IDC_REGION_1 + i, std::to_string(i + 1), du(75 + 20 * i, 47));
    c->SetSize(std::max(duSize(18, 10).x, c->GetBestSize().x), -1);
    // Index 6 is region 7, which the user cannot tick; getRegionCode still reads its box.
    if (i == 6) c->Enable(false);
  }
  label("Format", 13, 65);
  m_pFormat = choice(IDC_FORMAT, du(60, 62), wxSize(duSize(110, 12).x, -1));
  button(IDC_FORMAT_BEARBEITEN, "B&earbeiten", 176, 63, 45, 13);
  group("Auslesbare Daten", 7, 86, 236, 62);
  label("Seriennummer", 13, 99);
  field(IDC_SERIENNUMMER, 60, 97, 80, 12);
  label("Bytes (Low)", 13, 115);
  field(IDC_BYTES_LOW, 60, 113, 80, 12, 0, true);
  label("Bytes (High)", 13, 131);
  field(IDC_BYTES_HIGH, 60, 129, 80, 12, 0, true);
  button(IDC_AUSLESEN, "Aus&lesen", 150, 97, 40, 13);
  button(IDC_AUSFAHREN, "Ausfahren", 195, 97, 42, 13);
  button(IDC_EINFAHREN, "Einfahren", 195, 113, 42, 13);
  button(IDC_DVD_INFO, "Dvd-Info", 150, 113, 40, 13);
  erzeugeExtras(wxRect(7, 152, 236, 58), wxSize(174, 42), wxPoint(192, 192));
  button(plat::IDOK, "&OK", 75, 214, 50, 14)->SetDefault();
  button(plat::IDCANCEL, "&Abbrechen", 130, 214, 50, 14);
  auto knopf = [this](int id, void (CDlgEditDvd::*f)()) {
    client()->Bind(
        wxEVT_BUTTON, [this, f](wxCommandEvent&) { (this->*f)(); }, id);
  };
  knopf(IDC_FORMAT_BEARBEITEN, &CDlgEditDvd::OnFormatBearbeiten);
  knopf(IDC_AUSLESEN, &CDlgEditDvd::OnAuslesen);
  knopf(IDC_AUSFAHREN, &CDlgEditDvd::OnAusfahren);
  knopf(IDC_EINFAHREN, &CDlgEditDvd::OnEinfahren);
  knopf(IDC_DVD_INFO, &CDlgEditDvd::OnDvdInfo);
  client()->Bind(wxEVT_RIGHT_DCLICK, [this](wxMouseEvent& e) {
    OnCoverLink();
    e.Skip();
  });
}

// The base class comes first because it adds the column that zeigeExtras needs later. Without a
// DVD the controls stay empty, and OnOK then ends the dialog as cancelled.
bool CDlgEditDvd::OnInitDialog() {
  CDlgExtrasEditor::OnInitDialog();
  if (!m_pDvd) return true;
  kopiereExtras(m_pDvd->pExtras);
  // The ids must be loaded before waehle can look for Formate_Id among them; OnOK reads the chosen
  // id back through the same vector.
  katalogwahl::fuelle(m_pFormat, m_FormatIds, I_FORMAT);
  katalogwahl::waehle(m_pFormat, m_FormatIds, m_pDvd->Formate_Id);
  // Twelve characters hold more than the ten digits of 4294967295, so OnOK still has to check the
  // range. Four characters keep the year at 9999 or below, which fits its 16 bits.
  const std::pair<int, int> grenzen[] = {{IDC_TITEL, 64},
                                         {IDC_JAHR, 4},
                                         {IDC_SERIENNUMMER, 16},
                                         {IDC_BYTES_LOW, 12},
                                         {IDC_BYTES_HIGH, 12}};
  for (auto [id, n] : grenzen)
    if (auto* f = dynamic_cast<wxTextCtrl*>(GetDlgItem(id))) f->SetMaxLength(n);
  zeigeExtras();
  SetDlgItemText(IDC_TITEL, m_pDvd->cpText);
  SetDlgItemText(IDC_JAHR, formatiere("%u", unsigned(m_pDvd->Jahr)));
  SetDlgItemText(IDC_BYTES_LOW, formatiere("%u", unsigned(m_pDvd->BytesLow)));
  SetDlgItemText(IDC_BYTES_HIGH, formatiere("%u", unsigned(m_pDvd->BytesHigh)));
  SetDlgItemText(IDC_SERIENNUMMER, formatiere("%u", unsigned(m_pDvd->SN)));
  CDlgDvdInfo::setRegionCode(client(), m_pDvd->RC);
  setInitialisiert();
  // Both steps run while the dialog is still initialising. OnOK follows a cancelled picker too;
  // schreibeExtras then returns without writing, as long as nothing was changed.
  if (m_nModus == 4) {
    OnExtras();
    OnOK();
  }
  return true;
}

// Sets bit i for each ticked box: regions 1, 2 and 5 give 1 + 2 + 16 = 19. No ticked box gives 0.
uint8_t CDlgEditDvd::getRegionCode() const {
  uint8_t rc = 0;
  for (int i = 0; i < 8; ++i)
    if (IsDlgButtonChecked(CDlgDvdInfo::IDC_REGION_1 + i)) rc |= uint8_t(1u << i);
  return rc;
}

// The test of the first character refuses an empty text, a sign and a leading space. from_chars
// then has to use up the whole text: "007" gives 7, while "12a" stops early and "4294967296"
// overflows, so both give no value.
std::optional<uint32_t> CDlgEditDvd::leseZahl(const std::string& text) {
  if (text.empty() || text[0] < '0' || text[0] > '9') return std::nullopt;
  uint32_t wert = 0;
  auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
  if (fehler != std::errc() || ende != text.data() + text.size()) return std::nullopt;
  return wert;
}

void CDlgEditDvd::OnFormatBearbeiten() {
  katalogwahl::bearbeite(m_pFormat, m_FormatIds, I_FORMAT, getFrame());
}

// Puts the disc's values into the fields only; the element changes when OnOK reads them back. A
// negative result leaves the fields as they were and leads to one of three messages.
void CDlgEditDvd::OnAuslesen() {
  CApplikation* app = dieApp();
  if (!app) return;
  wxBusyCursor warten;
  LaufwerkInfo info{};
  int ergebnis = app->getLaufwerkInfo(&info);
  if (ergebnis >= 0) {
    SetDlgItemText(IDC_BYTES_LOW, formatiere("%u", unsigned(info.lBytesLow)));
    SetDlgItemText(IDC_BYTES_HIGH, formatiere("%u", unsigned(info.lBytesHigh)));
    SetDlgItemText(IDC_SERIENNUMMER, formatiere("%u", unsigned(info.lSeriennummer)));
    SetDlgItemText(IDC_JAHR, formatiere("%u", unsigned(info.nJahr)));
    unsigned char ifo[IFO_KOPF_LAENGE] = {};
    // The region boxes are overwritten only when the IFO header could be read; otherwise they keep
    // their ticks although the other fields are already new.
    if (app->leseLaufwerkIfo(ifo)) CDlgDvdInfo::setRegionCode(client(), regionFlags(ifo));
    return;
  }
  const unsigned stil = plat::MB_OK | plat::MB_ICONERROR;
  if (ergebnis == LW_KEIN_LAUFWERK)
    plat::messageBox("Es wurde noch kein Standard DVD-Laufwerk ausgewählt.",
                     "Undefiniertes Laufwerk", stil, window());
  else if (ergebnis == LW_FALSCHES_DATEISYSTEM)
    plat::messageBox(info.cpDateiSystem, "Falsches Dateisystem", stil, window());
  else
    plat::messageBox(formatiere("%s", plat::errorText(app->getLaufwerkFehler()).c_str()),
                     "DVD-Info konnte nicht ermittelt werden", stil, window());
}

void CDlgEditDvd::OnAusfahren() {
  wxBusyCursor warten;
  if (CApplikation* app = dieApp()) app->LaufwerkTuer(true);
}

void CDlgEditDvd::OnEinfahren() {
  wxBusyCursor warten;
  if (CApplikation* app = dieApp()) app->LaufwerkTuer(false);
}

void CDlgEditDvd::OnDvdInfo() {
  wxBusyCursor warten;
  if (CMainFrame* f = getFrame()) f->doDvdInfo();
}

void CDlgEditDvd::OnCoverLink() {
  if (!m_pDvd) return;
  CDlgCoverLink dlg(window());
  dlg.setDaten(getFrame(), 2, m_pDvd->id);
  dlg.DoModal();
}

// Works in two passes: first the three number fields are checked, then everything is stored. A
// refused number leaves the dialog open with that field focused and its text selected, and neither
// the element nor the database has been touched.
void CDlgEditDvd::OnOK() {
  if (!m_pDvd) {
    EndDialog(plat::IDCANCEL);
    return;
  }
  // a number that cannot be stored is said before anything is written; an
  // empty field keeps the stored value
  for (auto [id, name] : {std::pair<int, const char*>{IDC_SERIENNUMMER, "Seriennummer"},
                          {IDC_BYTES_LOW, "Bytes (Low)"},
                          {IDC_BYTES_HIGH, "Bytes (High)"}}) {
    std::string text = GetDlgItemText(id);
    if (text.empty() || leseZahl(text)) continue;
    plat::messageBox(std::string("\"") + name + "\" muss eine Zahl von 0 bis 4294967295 sein.",
                     "Warnung", plat::MB_OK | plat::MB_ICONERROR, window());
    if (auto* f = dynamic_cast<wxTextCtrl*>(GetDlgItem(id))) {
      f->SetFocus();
      f->SetSelection(-1, -1);
    }
    return;
  }
  // This is the one step here that writes to the database, so it has to stay behind the checks
  // above.
  schreibeExtras(m_pDvd->id, &Datenbank::delDvdExtras, &Datenbank::insertDvdExtras, m_pDvd->pExtras,
                 m_pDvd->hItem);
  m_pDvd->Formate_Id = katalogwahl::getId(m_pFormat, m_FormatIds);
  std::string titel = GetDlgItemText(IDC_TITEL).substr(0, 64);
  // The whole array is cleared first so that nothing of a longer old title remains behind a
  // shorter new one.
  std::memset(m_pDvd->cpText, 0, sizeof m_pDvd->cpText);
  std::memcpy(m_pDvd->cpText, titel.data(), titel.size());
  // The year is not among the checked fields: a text that leseZahl refuses keeps the stored year
  // without a message.
  if (auto v = leseZahl(GetDlgItemText(IDC_JAHR))) m_pDvd->Jahr = uint16_t(*v);
  if (auto v = leseZahl(GetDlgItemText(IDC_BYTES_LOW))) m_pDvd->BytesLow = *v;
  if (auto v = leseZahl(GetDlgItemText(IDC_BYTES_HIGH))) m_pDvd->BytesHigh = *v;
  if (auto v = leseZahl(GetDlgItemText(IDC_SERIENNUMMER))) m_pDvd->SN = *v;
  m_pDvd->RC = getRegionCode();
  EndDialog(plat::IDOK);
}
