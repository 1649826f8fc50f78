/*
 * Builds the about box in two stages: createControls lays out empty labels, the two links and the
 * animation, then OnInitDialog fills in the texts and starts the animation. Clicks on the icon or
 * the animation write the desktop shortcut through the application object and then open the
 * credits. A right double click and the credits link open the credits alone.
 */
#include "ui/app/CDlgInfo.h"

#include <wx/animate.h>
#include <wx/button.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "app/CApplikation.h"
#include "app/Log.h"
#include "app/Verschluesselt.h"
#include "ui/app/Animation.h"
#include "ui/app/CDlgCredits.h"
#include "platform/wx/Pictures.h"
#include "platform/wx/Ui.h"
#include "res/resource.h"

// External linkage comes from the extern declaration in CDlgInfo.h; without that include a const
// pointer would be private to this unit.
const char* const WEB_ADRESSE = "https://www.tolvik.example/quillor/";

namespace {
constexpr int IDA_INFO = 153;
constexpr Verschluesselt INFO_TEXT(
    "Quillor hält fest, was in Ihren Regalen steht: Boxen, DVDs und Filme "
    "mit allem, was dazugehört.");
}  // namespace

CDlgInfo::CDlgInfo(wxWindow* parent) : CDlgBasis(parent, "Info über die Quillor", "") {
  setVorlage(244, 117);
}

void CDlgInfo::createControls() {
  auto* icon = new wxStaticBitmap(this, IDC_ICON, plat::resourceBitmap("ICON", IDI_APP_GROSS),
                                  du(7, 7), duSize(21, 20));
  icon->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) { OnKlickIcon(); });
  new wxStaticText(this, IDC_VERSION, wxString(), du(36, 7), duSize(150, 8));
  new wxStaticText(this, IDC_COPYRIGHT, wxString(), du(36, 18), duSize(150, 8));
  new wxStaticText(this, IDC_KOMMENTAR, wxString(), du(36, 29), duSize(150, 8));
  new wxStaticText(this, IDC_INFOTEXT, wxString(), du(7, 44), duSize(180, 34), wxST_NO_AUTORESIZE);
  // Creates the links before the loop over GetChildren() below, so they get the right double click
  // handler as well.
  DoDataExchange();
  m_pAnimation = erzeugeAnimation(this, IDC_ANIMATION, IDA_INFO, du(192, 7), duSize(45, 40));
  if (m_pAnimation)
    m_pAnimation->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) { OnKlickAnimation(); });
  auto* ok = new wxButton(this, plat::IDOK, plat::toUi("OK"), du(192, 96), duSize(45, 14));
  ok->SetDefault();
  // a right double click anywhere in the box
  Bind(wxEVT_RIGHT_DCLICK, &CDlgInfo::OnRButtonDblClk, this);
  // Mouse events do not travel up to the parent window, so each child needs the handler itself.
  for (wxWindow* kind : GetChildren())
    kind->Bind(wxEVT_RIGHT_DCLICK, &CDlgInfo::OnRButtonDblClk, this);
  CentreOnParent();
}

void CDlgInfo::DoDataExchange() {
  m_Adresse.erzeuge(this, IDC_ADRESSE, WEB_ADRESSE, du(7, 84), duSize(170, 9));
  m_Credits.erzeuge(this, IDC_CREDITS, "Credits...", du(7, 98), duSize(60, 9));
  // Reached from the link's click when neither its empty link nor its label could be opened.
  m_Credits.credits = [this] { zeigeCredits(); };
}

bool CDlgInfo::OnInitDialog() {
  CDlgBasis::OnInitDialog();
  const std::string infoText = INFO_TEXT.klartext();
  std::string datei, produkt, kommentar, copyright;
  if (CApplikation* app = dieApp()) app->getVersionInfo(datei, produkt, kommentar, copyright);
  SetDlgItemText(IDC_VERSION, formatiere("Version (%s)", datei.c_str()));
  SetDlgItemText(IDC_COPYRIGHT, copyright);
  SetDlgItemText(IDC_KOMMENTAR, kommentar);
  SetDlgItemText(IDC_INFOTEXT, infoText);
  // Wrap puts breaks into the label present at that moment, so the text has to be set first.
  if (auto* t = dynamic_cast<wxStaticText*>(GetDlgItem(IDC_INFOTEXT)))
    t->Wrap(ConvertDialogToPixels(wxSize(180, 0)).x);
  setCaption("Info über die Quillor");
  if (m_pAnimation) m_pAnimation->Play();
  return true;
}

void CDlgInfo::OnRButtonDblClk(wxMouseEvent&) { zeigeCredits(); }

void CDlgInfo::OnKlickAnimation() {
  // Comes first because the credits dialog blocks until it is closed.
  erzeugeWebVerknuepfung();
  zeigeCredits();
}

void CDlgInfo::OnKlickIcon() {
  erzeugeWebVerknuepfung();
  zeigeCredits();
}

void CDlgInfo::zeigeCredits() {
  CDlgCredits dlg(this);
  dlg.DoModal();
}

// erzeugeVerknuepfung strips .lnk, giving "Please Visit.desktop"; the empty icon name leaves out
// the Icon line, and the 1 is ignored there.
void CDlgInfo::erzeugeWebVerknuepfung() {
  CApplikation* app = dieApp();
  if (!app) return;
  // a desktop entry names a picture file, not an icon inside the program
  app->erzeugeVerknuepfung(this, WEB_ADRESSE, "Please Visit.lnk", "", 1);
}
