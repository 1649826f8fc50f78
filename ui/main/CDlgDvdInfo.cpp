/*
 * Presents one drive reading as text fields and a grid of region boxes. setDaten turns the reading
 * into strings and region flags held in members; OnInitDialog later copies them into the controls
 * that createControls built from the FELDER table. Call setDaten before the dialog is shown,
 * because nothing copies the members into the controls afterwards.
 */
#include "ui/main/CDlgDvdInfo.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include <cstdio>

#include "app/CApplikation.h"
#include "platform/wx/Ui.h"

namespace {
struct Feld {
  int id;
  const char* label;
  unsigned long grenze;  // 0: none
};
// Each entry becomes one row, 16 units apart. The ninth starts at 7 + 8 * 16 = 135 and ends at
// 147, so a further row needs a template higher than 155.
const Feld FELDER[] = {
    {1022, "DVD-Laufwerk", 260},  {1023, "Label", 257},      {1024, "Dateisystem", 255},
    {1025, "Seriennummer", 16},   {1013, "Bytes (Low)", 12}, {1014, "Bytes (High)", 12},
    {1028, "Bytes (gesamt)", 16}, {1029, "DVD-Typ", 0},      {1012, "evtl. Jahr", 4}};

std::string zahl(uint32_t wert) {
  // The largest 32-bit value, 4294967295, has ten digits and fits with its terminator.
  char puffer[16];
  std::snprintf(puffer, sizeof(puffer), "%u", wert);
  return puffer;
}
}  // namespace

CDlgDvdInfo::CDlgDvdInfo(wxWindow* parent) : CDlgBasis(parent, "DVD-Informationen", "") {
  setVorlage(256, 155);
}

void CDlgDvdInfo::createControls() {
  int y = 7;
  for (const Feld& f : FELDER) {
    new wxStaticText(client(), wxID_ANY, plat::toUi(f.label), du(7, y + 2), duSize(60, 8));
    auto* t = new wxTextCtrl(client(), f.id, wxString(), du(70, y), duSize(112, 12));
    if (f.id == 1012) t->SetValidator(wxTextValidator(wxFILTER_DIGITS));
    y += 16;
  }
  new wxStaticBox(client(), wxID_ANY, plat::toUi("Regionalcode"), du(190, 4), duSize(58, 78));
  for (int region = 1; region <= 8; ++region) {
    // Two columns of four: region 6 gives column 1, row 1, so it sits at 223, 31 with the id 1148.
    const int spalte = (region - 1) / 4, reihe = (region - 1) % 4;
    auto* box =
        new wxCheckBox(client(), IDC_REGION_1 + region - 1, plat::toUi(std::to_string(region)),
                       du(197 + spalte * 26, 16 + reihe * 15), duSize(22, 10));
    // The array runs backwards from the ids: region 8 is at index 0 and region 7 at index 1.
    m_pRegion[8 - region] = box;
  }
  // box "7" has no region of its own to show
  m_pRegion[1]->Enable(false);
  new wxButton(client(), plat::IDOK, plat::toUi("&OK"), du(194, 104), duSize(50, 14));
  auto* mehr =
      new wxButton(client(), IDC_MEHR, plat::toUi("&Mehr..."), du(194, 122), duSize(50, 14));
  mehr->Enable(false);
  CentreOnParent();
}

void CDlgDvdInfo::setDaten(const LaufwerkInfo* info) {
  if (!info) return;
  m_sRoot = info->cpRoot;
  m_sVolume = info->cpVolume;
  m_sDateiSystem = info->cpDateiSystem;
  m_nJahr = info->nJahr;
  m_sSerien = zahl(info->lSeriennummer);
  m_sLow = zahl(info->lBytesLow);
  m_sHigh = zahl(info->lBytesHigh);
  m_sGroesse = formatiereGroesse(info->lBytesLow, info->lBytesHigh);
  m_sTyp = dvdTyp(info->lBytesLow, info->lBytesHigh);
  unsigned char kopf[IFO_KOPF_LAENGE] = {};
  CApplikation* app = dieApp();
  // When the header cannot be read, m_nRegion keeps its former value, 0 in a new dialog.
  if (app && app->leseLaufwerkIfo(kopf)) m_nRegion = regionFlags(kopf);
}

bool CDlgDvdInfo::OnInitDialog() {
  CDlgBasis::OnInitDialog();
  SetDlgItemText(1022, m_sRoot);
  SetDlgItemText(1023, m_sVolume);
  SetDlgItemText(1024, m_sDateiSystem);
  SetDlgItemText(1025, m_sSerien);
  SetDlgItemText(1013, m_sLow);
  SetDlgItemText(1014, m_sHigh);
  SetDlgItemText(1028, m_sGroesse);
  SetDlgItemText(1029, m_sTyp);
  SetDlgItemText(1012, std::to_string(m_nJahr));
  // A limit of 0 leaves the field's length unrestricted, as for 1029.
  for (const Feld& f : FELDER)
    if (f.grenze)
      if (auto* t = dynamic_cast<wxTextCtrl*>(GetDlgItem(f.id))) t->SetMaxLength(f.grenze);
  setRegionCode(m_nRegion);
  return true;
}

void CDlgDvdInfo::setRegionCode(int32_t flags) { setRegionCode(this, flags); }

void CDlgDvdInfo::setRegionCode(wxWindow* fenster, int32_t flags) {
  if (!fenster) return;
  // Bit k belongs to the id 1143 + k, so flags of 5 check regions 1 and 3 and clear the others. A
  // window that lacks one of the boxes is simply passed over there.
  for (int k = 0; k < 8; ++k)
    if (auto* box = dynamic_cast<wxCheckBox*>(fenster->FindWindow(IDC_REGION_1 + k)))
      box->SetValue(((flags >> k) & 1) != 0);
}
