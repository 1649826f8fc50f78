/*
 * Gives the forms their common frame: tiled background, cover field, statistics block and
 * repainting. The constructor sets the font and size, statistikBlock creates the shared controls,
 * and OnInitialUpdate makes sure the background is loaded. After that a form passes its numbers to
 * showBoxInfo and ends a cover change with coverFertig, which repaints. The background is one
 * picture held by the application object, while each form has its own cover.
 */
#include "ui/main/CFormBasis.h"

#include <wx/dcbuffer.h>
#include <wx/listctrl.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include "app/CApplikation.h"
#include "app/Log.h"
#include "ui/app/CQuillorApp.h"
#include "platform/Paths.h"
#include "platform/wx/Pictures.h"
#include "platform/wx/Ui.h"
#include "res/resource.h"
#include "ui/main/CMainFrame.h"

CPicture& hintergrundBild() { return wxGetApp().HintergrundBild; }

// The built-in tile is used when no file is found and also when the file found cannot be loaded.
bool ladeHintergrund() {
  CApplikation* app = dieApp();
  std::string pfad;
  if (app && app->sucheCoverDatei("Hintergrund", pfad) && hintergrundBild().loadFile(pfad))
    return true;
  return hintergrundBild().loadResource(IDJ_HINTERGRUND, "JPG");
}

// --- cover area ------------------------------------------------------------------

CCoverFeld::CCoverFeld(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                       CPicture* bild)
    : wxWindow(parent, id, pos, size, wxBORDER_SUNKEN), m_pBild(bild) {
  // wxAutoBufferedPaintDC needs this style; the paint handler then has to cover the whole area
  // itself.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CCoverFeld::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
    // beiKlick stays empty on forms without cover clicks, and calling an empty std::function would
    // throw.
    if (beiKlick) beiKlick(e.ControlDown());
  });
}

void CCoverFeld::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  zeichne(dc);
}

void CCoverFeld::zeichne(wxDC& dc) {
  // The grey ground is what shows when there is no picture to draw.
  dc.SetBackground(*wxLIGHT_GREY_BRUSH);
  dc.Clear();
  // the field is laid out in dialog units: the picture fills what it got
  if (m_pBild) m_pBild->render(&dc, wxRect(wxPoint(0, 0), GetClientSize()));
}

// --- form base -----------------------------------------------------------------------

CFormBasis::CFormBasis(wxWindow* parent, int id, int breiteDu, int hoeheDu)
    : wxScrolledWindow(parent, id, wxDefaultPosition, wxDefaultSize,
                       wxHSCROLL | wxVSCROLL | wxTAB_TRAVERSAL),
      plat::Controls(this) {
  // the templates' 8-point font, so the dialog units give the laid-out size
  SetFont(wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  wxSize s = duSize(breiteDu, hoeheDu);
  // When the pane is smaller than this, scroll bars appear and move in steps of 8 pixels.
  SetVirtualSize(s);
  SetScrollRate(8, 8);
  Bind(wxEVT_PAINT, &CFormBasis::OnPaint, this);
  Bind(wxEVT_ERASE_BACKGROUND, &CFormBasis::OnErase, this);
}

wxTextCtrl* CFormBasis::edit(int id, int x, int y, int w, int h, bool zahl) {
  return field(id, x, y, w, h, wxTE_READONLY, zahl);
}

void CFormBasis::statistikBlock(bool coverKlick) {
  group("", 1, 0, 156, 101);
  // The field gets a pointer to the form's own picture, so after a new cover is loaded into
  // m_Cover a refresh is enough.
  m_pCoverFeld = new CCoverFeld(this, IDC_COVER, du(4, 8), duSize(67, 88), &m_Cover);
  if (coverKlick) m_pCoverFeld->beiKlick = [this](bool strg) { OnCover(strg); };
  label("max. FSK", 72, 17);
  m_pFskBox = new wxStaticBitmap(this, IDC_FSK_BILD, plat::resourceBitmap("ICON", IDI_FSK0),
                                 du(130, 15), duSize(20, 20));
  const char* texte[4] = {"DVDs:", "Filme:", "Inhalte:", "Kommentare:"};
  for (int i = 0; i < 4; ++i) {
    // The rows lie at 43, 55, 67 and 79 dialog units. The value labels take consecutive ids from
    // IDC_ANZAHL_DVDS, and zeigeStatistik writes its four numbers in the same order.
    label(texte[i], 72, 43 + 12 * i);
    label("0", 120, 43 + 12 * i, IDC_ANZAHL_DVDS + i)->SetSize(duSize(23, 8));
  }
}

void CFormBasis::OnInitialUpdate() {
  // The first form to get here loads the shared picture; the others find it loaded.
  m_bHintergrund = hintergrundBild().istGeladen() || ladeHintergrund();
}

void CFormBasis::setListenStil(wxListCtrl* l) {
  if (!l || !m_pFrame) return;
  const Optionen* o = m_pFrame->getOptionen();
  // Only the grid bits are replaced, so the other styles given at creation stay.
  long stil = l->GetWindowStyleFlag() & ~(wxLC_HRULES | wxLC_VRULES);
  if (o->flag[OPT_GITTERLINIEN]) stil |= wxLC_HRULES | wxLC_VRULES;
  // full-row selection is the list's only way on this desktop
  if (stil != l->GetWindowStyleFlag()) l->SetWindowStyleFlag(stil);
}

void CFormBasis::coverFertig() {
  // The picture of the previous object may still be in m_Cover and is freed first. m_bCover stays
  // 0, so hatCover() answers false although the placeholder is now loaded.
  if (!m_bCover) {
    m_Cover.freePicture();
    m_Cover.loadResource(IDJ_KEIN_COVER, "JPG");
  }
  neuZeichnen();
}

// A counter and not a flag, so that ZeichnenNachher objects can nest: with two alive it is 2, and
// after the inner one ends it is 1 and painting is still put off.
int CFormBasis::s_nNachher = 0;

void CFormBasis::neuZeichnen() {
  Refresh(true);
  // The cover field is a window with its own paint handler, so it is invalidated as well.
  if (m_pCoverFeld) m_pCoverFeld->Refresh();
  // An update here would paint the whole window, the tree included, in the
  // middle of a selection change.
  if (!zeichnetNachher()) Update();
}

void CFormBasis::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  wxRect r(wxPoint(0, 0), GetClientSize());
  // The tiles cover the visible client area and start at its corner however far the form is
  // scrolled. If the picture is missing or cannot be tiled, the plain background colour fills in,
  // since OnErase paints nothing.
  if (!m_bHintergrund || !hintergrundBild().tile(&dc, r)) {
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
  }
}

void CFormBasis::zeigeStatistik(int dvds, int filme, int inhalte, int kommentare) {
  // The icon is also kept in m_nFskIcon for getFskIconId(); without a frame it is the one for
  // index 0.
  m_nFskIcon = m_pFrame ? m_pFrame->getFskIcon() : IDI_FSK0;
  if (m_pFskBox) m_pFskBox->SetBitmap(plat::resourceBitmap("ICON", m_nFskIcon));
  const int werte[4] = {dvds, filme, inhalte, kommentare};
  for (int i = 0; i < 4; ++i) SetDlgItemText(IDC_ANZAHL_DVDS + i, formatiere("%d", werte[i]));
}
