/*
 * Makes a static text behave as a link. A click tries m_link, then the label, then the string from
 * ladeString, and shows the credits when that string is empty. After a successful opening
 * navigiere recolours the link through CtlColor.
 */
#include "ui/app/CStaticLink.h"

#include <wx/cursor.h>

#include "ui/app/CDlgCredits.h"
#include "platform/wx/Shell.h"
#include "platform/wx/Ui.h"

namespace {
wxColour farbe(uint32_t c) { return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
}  // namespace

CStaticLink::CStaticLink(const char* link, bool loeschen)
    : m_link(link ? link : ""), m_bLoeschen(loeschen) {}

bool CStaticLink::erzeuge(wxWindow* parent, int id, const std::string& text, const wxPoint& pos,
                          const wxSize& size) {
  if (!Create(parent, id, plat::toUi(text), pos, size)) return false;
  Bind(wxEVT_LEFT_DOWN, &CStaticLink::OnLButtonDown, this);
  CtlColor();
  return true;
}

// Colour, underlined font and hand cursor; a disabled link is a plain text.
void CStaticLink::CtlColor() {
  if (m_bGesperrt) {
    SetForegroundColour(wxNullColour);
    SetCursor(wxNullCursor);
    return;
  }
  // Derived from the control's font once; later calls reuse it and change colour and cursor alone.
  if (!m_font.IsOk()) {
    m_font = GetFont();
    m_font.SetUnderlined(true);
    SetFont(m_font);
  }
  SetForegroundColour(farbe(m_farbe));
  SetCursor(wxCursor(wxCURSOR_HAND));
  Refresh();
}

void CStaticLink::setGesperrt(bool gesperrt) {
  m_bGesperrt = gesperrt;
  // Before erzeuge there is no window to style; erzeuge applies the flag itself through CtlColor.
  if (GetHandle()) CtlColor();
}

void CStaticLink::OnLButtonDown(wxMouseEvent&) {
  if (m_bGesperrt) return;
  if (navigiere(m_link)) return;
  // Overwrites m_link, so after a success later clicks start with the label's address.
  m_link = plat::fromUi(GetLabel());
  if (navigiere(m_link)) return;
  m_link = ladeString(GetId());
  if (m_link.empty()) {
    zeigeCredits();
    return;
  }
  navigiere(m_link);
}

bool CStaticLink::navigiere(const std::string& text) {
  if (!oeffne(text)) return false;
  m_farbe = FARBE_BESUCHT;
  CtlColor();
  return true;
}

bool CStaticLink::oeffne(const std::string& text) {
  return !text.empty() && plat::openAddress(text);
}

void CStaticLink::zeigeCredits() {
  // A callback set by the owner takes precedence over the dialog opened here.
  if (credits) {
    credits();
    return;
  }
  CDlgCredits dlg(wxGetTopLevelParent(this));
  dlg.DoModal();
}

// The program keeps no strings under the link controls' ids.
std::string CStaticLink::ladeString(int) { return {}; }
