/*
 * Lets the user pick between a built-in picture and a file, and paints the current choice across
 * the client area as a preview. The radio buttons and the file chooser lead to OnStandard or
 * OnAuswahl, which set m_bStandard, reload m_Vorschau and request a repaint. OnPaint draws from
 * that shared state, and getErgebnis hands it to the caller.
 */
#include "ui/main/CDlgHintergrund.h"

#include <wx/button.h>
#include <wx/dcbuffer.h>
#include <wx/radiobut.h>

#include <cstdlib>

#include "app/CApplikation.h"
#include "app/Log.h"
#include "platform/wx/FileChooser.h"
#include "platform/wx/Ui.h"
#include "res/resource.h"

namespace {
constexpr int ID_STANDARD = 1065;
constexpr int ID_AUSWAHL = 1066;
constexpr int ID_WAHL = 1067;
}  // namespace

CDlgHintergrund::CDlgHintergrund() : CDlgBasis(nullptr, "Hintergrundbild", "", RAHMEN_GROESSE) {
  setVorlage(186, 62);
  setMindestGroesse(290, 130);
}

void CDlgHintergrund::createControls() {
  // wxAutoBufferedPaintDC in OnPaint requires this background style; it must be set before the
  // first paint.
  client()->SetBackgroundStyle(wxBG_STYLE_PAINT);
  client()->Bind(wxEVT_PAINT, &CDlgHintergrund::OnPaint, this);
  // wxRB_GROUP opens the group that the next radio button joins, so the two exclude each other.
  new wxRadioButton(client(), ID_STANDARD, plat::toUi("Standard"), du(10, 12), duSize(70, 10),
                    wxRB_GROUP);
  new wxRadioButton(client(), ID_AUSWAHL, plat::toUi("Auswahl"), du(10, 28), duSize(70, 10));
  auto* ok = new wxButton(client(), plat::IDOK, plat::toUi("OK"), du(129, 7), duSize(50, 14));
  ok->SetDefault();
  new wxButton(client(), ID_WAHL, plat::toUi("Wahl..."), du(129, 24), duSize(50, 14));
  new wxButton(client(), plat::IDCANCEL, plat::toUi("Abbrechen"), du(129, 41), duSize(50, 14));
  client()->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent& e) {
    if (e.GetId() == ID_STANDARD) OnStandard();
    if (e.GetId() == ID_AUSWAHL) OnAuswahl();
  });
  client()->Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnWahl(); }, ID_WAHL);
}

// The buttons keep their place at the right edge.
void CDlgHintergrund::layout(const wxSize& c) {
  const int ids[3] = {plat::IDOK, ID_WAHL, plat::IDCANCEL};
  wxPoint rechts = du(7, 7);
  for (int i = 0; i < 3; ++i) {
    wxWindow* b = GetDlgItem(ids[i]);
    if (!b) continue;
    wxSize g = b->GetSize();
    // The step is the button height plus 3 units. With 14 units of height this gives the tops 7,
    // 24 and 41, as in createControls.
    b->Move(c.x - rechts.x - g.x, rechts.y + i * (g.y + du(0, 3).y));
  }
  client()->Refresh();
}

bool CDlgHintergrund::OnInitDialog() {
  CDlgBasis::OnInitDialog();
  m_bBereit = 1;
  if (CApplikation* app = dieApp()) app->sucheCoverDatei("Hintergrund", m_strPfad);
  // The user's own file comes first, then the standard picture. If neither loads, no button is
  // checked and OnPaint falls back to the plain background, while m_bStandard keeps its initial 1.
  if (ladeVorschau(false)) {
    setAuswahl(true);
    m_bStandard = 0;
    m_bVorschauGeladen = 1;
  } else if (ladeVorschau(true)) {
    setAuswahl(false);
    m_bVorschauGeladen = 1;
  } else {
    CheckDlgButton(ID_STANDARD, false);
    CheckDlgButton(ID_AUSWAHL, false);
  }
  setInitialisiert();
  return true;
}

bool CDlgHintergrund::ladeVorschau(bool standard) {
  if (standard) return m_Vorschau.loadResource(IDJ_HINTERGRUND, "JPG");
  // An empty path counts as a failed load without a file being opened.
  return !m_strPfad.empty() && m_Vorschau.loadFile(m_strPfad);
}

void CDlgHintergrund::setAuswahl(bool auswahl) {
  CheckDlgButton(ID_STANDARD, !auswahl);
  CheckDlgButton(ID_AUSWAHL, auswahl);
}

void CDlgHintergrund::OnStandard() {
  m_bStandard = 1;
  m_bVorschauGeladen = ladeVorschau(true);
  client()->Refresh();
}

void CDlgHintergrund::OnAuswahl() {
  m_bStandard = 0;
  m_bVorschauGeladen = ladeVorschau(false);
  // A missing or unreadable file falls back to the standard picture, so getErgebnis then returns
  // true.
  if (!m_bVorschauGeladen) {
    OnStandard();
    return;
  }
  client()->Refresh();
}

std::string CDlgHintergrund::startOrdner() {
  std::string ordner;
  CApplikation* app = dieApp();
  if (app && app->getLastPicPath(ordner) && !ordner.empty() &&
      CApplikation::existiertVerzeichnis(ordner))
    return ordner;
  const char* home = std::getenv("HOME");
  return home && *home ? std::string(home) : std::string("/");
}

void CDlgHintergrund::OnWahl() {
  plat::FileRequest r;
  r.title = "Bitte die Grafikdatei für das Hintergrundbild auswählen";
  // Expands to "* Datei (*.*)|*.*||", which offers files of any kind.
  r.filter = formatiere("%s Datei (*.%s)|*.%s||", "*", "*", "*");
  r.folder = startOrdner();
  r.mustExist = true;
  std::string pfad;
  // Cancelling the chooser keeps the former path, and the steps below then load that file again.
  if (plat::chooseFile(client(), r, pfad)) m_strPfad = pfad;
  setAuswahl(true);
  OnAuswahl();
}

bool CDlgHintergrund::getErgebnis(std::string& pfad) const {
  // The path is handed over even when the standard picture is chosen, so callers must go by the
  // return value.
  pfad = m_strPfad;
  return m_bStandard != 0;
}

void CDlgHintergrund::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(client());
  wxRect r(wxPoint(0, 0), client()->GetClientSize());
  if (!m_bVorschauGeladen || !m_Vorschau.tile(&dc, r)) {
    dc.SetBackground(wxBrush(client()->GetBackgroundColour()));
    dc.Clear();
  }
}
