/*
 * Runs a timer-driven scroller that is drawn off screen. OnInitDialog builds m_pAblauf and starts
 * the timer; each tick advances m_pAblauf, moves the contents of m_Puffer up one row and lets
 * zeichne add what paint() asks for, before CreditsFlaeche copies the buffer to the window.
 * createControls has to run first, because it makes the buffer and gives the timer its owner.
 * Keys, clicks and the end of the sequence all close through OnOK, while OnDestroy releases the
 * picture and the music.
 */
#include "ui/app/CDlgCredits.h"

#include <wx/animate.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/log.h>
#include <wx/mediactrl.h>
#include <wx/mstream.h>

#include "app/CApplikation.h"
#include "ui/app/Animation.h"
#include "platform/RegularFile.h"
#include "platform/wx/Pictures.h"
#include "platform/wx/Ui.h"

namespace {
// Red sits in the lowest byte: 0x0000FF gives pure red, 0xFF0000 pure blue.
wxColour farbe(uint32_t c) { return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Paints the text area from the buffer the ticks draw into.
class CreditsFlaeche : public wxWindow {
 public:
  CreditsFlaeche(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                 const wxBitmap* puffer)
      : wxWindow(parent, id, pos, size, wxBORDER_SUNKEN), m_pPuffer(puffer) {
    // Leaves the painting to the handler, so the toolkit does not erase the area first and the
    // scroll does not flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
      wxPaintDC dc(this);
      if (m_pPuffer->IsOk()) dc.DrawBitmap(*m_pPuffer, 0, 0);
    });
  }

 private:
  // Belongs to the dialog; a pointer, so that each repaint sees the buffer's current contents.
  const wxBitmap* m_pPuffer;
};
}  // namespace

CDlgCredits::CDlgCredits(wxWindow* parent)
    : plat::ModalDialog(parent, "", wxBORDER_SIMPLE | wxSTAY_ON_TOP), m_Timer() {}

CDlgCredits::~CDlgCredits() { OnDestroy(); }

void CDlgCredits::createControls() {
  SetClientSize(duSize(384, 168));
  SetBackgroundColour(*wxBLACK);
  const wxSize flaeche = duSize(300, 154);
  m_Puffer = wxBitmap(flaeche.x, flaeche.y, 24);
  m_pText = new CreditsFlaeche(this, IDC_TEXT, du(7, 7), flaeche, &m_Puffer);
  m_pAnimation = erzeugeAnimation(this, IDC_ANIMATION, 245, du(314, 7), duSize(63, 154));
  auto klick = [this](wxMouseEvent&) { OnKlick(); };
  m_pAnimation->Bind(wxEVT_LEFT_DOWN, klick);
  m_Timer.SetOwner(this, TIMER_ID);
  Bind(
      wxEVT_TIMER, [this](wxTimerEvent&) { OnTimer(); }, TIMER_ID);
  Bind(wxEVT_CHAR_HOOK, &CDlgCredits::OnCharHook, this);
  CentreOnParent();
}

bool CDlgCredits::OnInitDialog() {
  const int bilder = creditBildAnzahl();
  // Supplies a picture's height on request; -1 tells that it could not be loaded.
  m_pAblauf = std::make_unique<CreditsAblauf>(CREDIT_ZEILEN, bilder, [](int index) {
    wxBitmap b = plat::resourceBitmap("BITMAP", CREDIT_BILDER[index]);
    return b.IsOk() ? b.GetHeight() : -1;
  });
  if (m_pAnimation) m_pAnimation->Play();
  m_Timer.Start(TIMER_MS);
  // music only when the file is there and can be read
  CApplikation* app = dieApp();
  const std::string datei = app ? app->getVorlagenPfad() + "Credits.mp3" : std::string();
  if (!datei.empty() && CApplikation::existiertDatei(datei)) {
    int fehler = 0;
    // Opened and closed again merely to prove it readable before the media control gets the path.
    if (FILE* f = plat::fopenRegular(datei, fehler)) {
      std::fclose(f);
      wxLogNull still;
      auto* musik = new wxMediaCtrl();
      if (musik->Create(this, wxID_ANY, plat::toUi(datei), wxPoint(0, 0), wxSize(1, 1))) {
        musik->Hide();
        // wxMediaCtrl loads in the background, so playback waits for its loaded event.
        musik->Bind(wxEVT_MEDIA_LOADED, [musik](wxMediaEvent&) { musik->Play(); });
        m_pMusik = musik;
      } else {
        musik->Destroy();
      }
    }
  }
  return true;
}

void CDlgCredits::OnOK() {
  m_Timer.Stop();
  EndDialog(plat::IDOK);
}

void CDlgCredits::OnKlick() { OnOK(); }

void CDlgCredits::OnCharHook(wxKeyEvent& e) {
  const int taste = e.GetKeyCode();
  if (taste == WXK_ESCAPE || taste == WXK_RETURN || taste == WXK_NUMPAD_ENTER) {
    OnOK();
    return;
  }
  e.Skip();
}

void CDlgCredits::OnTimer() {
  if (!m_pAblauf || ended()) return;
  if (!m_pAblauf->timer()) {
    OnOK();
    return;
  }
  // everything rises by one pixel
  if (m_Puffer.IsOk() && m_Puffer.GetHeight() > 1) {
    // Copied out first, because source and target overlap. The memory DC lives in this block
    // alone: a bitmap can be selected into one DC at a time, and zeichne needs m_Puffer next.
    wxBitmap oben =
        m_Puffer.GetSubBitmap(wxRect(0, 1, m_Puffer.GetWidth(), m_Puffer.GetHeight() - 1));
    wxMemoryDC dc(m_Puffer);
    dc.DrawBitmap(oben, 0, 0);
  }
  CreditsAblauf::Zeichnung z;
  if (!m_pAblauf->paint(z)) {
    OnOK();
    return;
  }
  zeichne(z);
  if (m_pText) m_pText->Refresh(false);
}

void CDlgCredits::zeichne(const CreditsAblauf::Zeichnung& z) {
  if (!m_Puffer.IsOk()) return;
  wxMemoryDC dc(m_Puffer);
  const int b = m_Puffer.GetWidth(), h = m_Puffer.GetHeight();
  const wxColour blau(0, 0, z.blau);
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(blau));
  if (z.ganzeFlaeche)
    dc.DrawRectangle(0, 0, b, h);
  else
    dc.DrawRectangle(0, h - 1, b, 1);
  if (z.bild) {
    if (!m_Bild.IsOk()) m_Bild = plat::resourceBitmap("BITMAP", CREDIT_BILDER[z.bildIndex]);
    if (m_Bild.IsOk()) {
      const int zeilen = std::min(z.bildZeilen, m_Bild.GetHeight());
      if (zeilen > 0) {
        wxMemoryDC quelle(m_Bild);
        // With 30 rows due and a buffer 200 high, the picture's top 30 rows go to y = 170.
        dc.Blit((b - m_Bild.GetWidth()) / 2, h - zeilen, m_Bild.GetWidth(), zeilen, &quelle, 0, 0);
      }
    }
    // Released once the count has passed its height, so the next picture is loaded under its own
    // index.
    if (z.bildZeilen > m_Bild.GetHeight()) m_Bild = wxBitmap();
    return;
  }
  if (z.text.empty()) return;
  // Text enters one row per tick: with h = 200 and versatz 5 it is placed at y = 195, and the clip
  // lets just its fifth row through at y = 199.
  if (!z.ganzeFlaeche) dc.SetClippingRegion(0, h - 1, b, 1);
  wxFontInfo info(wxSize(0, z.stil.pixel));
  info.FaceName(L"Arial").Underlined(z.stil.unterstrichen);
  info.Weight(z.stil.gewicht);
  dc.SetFont(wxFont(info));
  dc.SetTextForeground(farbe(z.stil.farbe));
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  const wxString text = plat::toUi(z.text);
  const wxSize s = dc.GetTextExtent(text);
  dc.DrawText(text, (b - s.x) / 2, h - z.versatz);
}

void CDlgCredits::OnDestroy() {
  // The destructor calls this too; the flag turns a second run into a no-op.
  if (m_bZerstoert) return;
  m_bZerstoert = true;
  m_Timer.Stop();
  m_Bild = wxBitmap();
  if (m_pMusik) {
    m_pMusik->Stop();
    m_pMusik->Destroy();
    m_pMusik = nullptr;
  }
}
