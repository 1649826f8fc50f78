/*
 * Reads and sets the placement of top-level windows, including the normal rectangle behind a
 * maximised or minimised one. Two maps keyed by window hold the state: the last normal rectangle,
 * and the rectangle to defend just after showing. Handlers bound to the window keep them current
 * and drop its entry when it is destroyed. A new placement is clamped, applied and recorded, and
 * for a window not yet shown also defended; reading prefers the defended rectangle while it holds.
 */
#include "platform/wx/WindowPlacement.h"

#include <wx/display.h>

#include <chrono>
#include <map>

namespace plat {

namespace {
std::map<wxTopLevelWindow*, wxRect>& tracked() {
  static std::map<wxTopLevelWindow*, wxRect> m;
  return m;
}

// The field since has a meaning only once shown is true; active turns false when the holding is
// over.
struct Pending {
  wxRect rect;
  int tries = 0;
  bool active = false;
  bool shown = false;
  bool onlyPosition = false;
  std::chrono::steady_clock::time_point since;
};
// The manager answers within moments of the show; later changes are the user's.
constexpr int MAX_TRIES = 8;
constexpr auto SETTLE = std::chrono::milliseconds(2000);
std::map<wxTopLevelWindow*, Pending>& pending() {
  static std::map<wxTopLevelWindow*, Pending> m;
  return m;
}

// Runs after the move or size event that the toolkit reported.
void checkPending(wxTopLevelWindow* w) {
  auto it = pending().find(w);
  if (it == pending().end() || !it->second.active || !w->IsShown()) return;
  Pending& p = it->second;
  auto now = std::chrono::steady_clock::now();
  // The clock starts at the first check that finds the window shown, not at registration, so a
  // slow start does not use up the two seconds.
  if (!p.shown) {
    p.shown = true;
    p.since = now;
  }
  // maximised or minimised: nothing to hold
  if (w->IsMaximized() || w->IsIconized() || now - p.since > SETTLE || p.tries >= MAX_TRIES) {
    p.active = false;
    return;
  }
  if (p.onlyPosition) {
    if (w->GetPosition() == p.rect.GetPosition()) return;
    ++p.tries;
    w->Move(p.rect.GetPosition());
    // The real rectangle is recorded here, because the size in p.rect is not being held.
    tracked()[w] = w->GetRect();
    return;
  }
  if (w->GetRect() == p.rect) return;
  // Counted before the call, since SetSize can raise events that lead to another check. A manager
  // that keeps disagreeing gets eight corrections, then the holding ends.
  ++p.tries;
  w->SetSize(p.rect);
  tracked()[w] = p.rect;
}

// The rectangle being held, while it is (not once the window is maximised
// or minimised, nor after the first moments on the screen).
bool heldRect(wxTopLevelWindow* w, wxRect& r) {
  auto it = pending().find(w);
  if (it == pending().end() || !it->second.active) return false;
  const Pending& p = it->second;
  // The time is tested here too: active is cleared only by a check that follows an event, and a
  // window left in peace may get none.
  if (p.shown && std::chrono::steady_clock::now() - p.since > SETTLE) return false;
  if (w->IsMaximized() || w->IsIconized()) return false;
  r = p.rect;
  return true;
}
}  // namespace

void keepAfterShow(wxTopLevelWindow* w, const wxRect& r, bool onlyPosition) {
  if (!w) return;
  // A repeated call replaces the entry, with fresh tries and clock, but must not bind the handlers
  // a second time.
  bool bound = pending().count(w) != 0;
  Pending p;
  p.rect = r;
  p.onlyPosition = onlyPosition;
  p.active = true;
  pending()[w] = p;
  if (bound) return;
  auto later = [w](wxEvent& e) {
    // Deferred so that the toolkit finishes its own handling of the event before the window is
    // moved again.
    if (pending().count(w) && pending()[w].active) w->CallAfter([w] { checkPending(w); });
    e.Skip();
  };
  w->Bind(wxEVT_SIZE, [later](wxSizeEvent& e) { later(e); });
  w->Bind(wxEVT_MOVE, [later](wxMoveEvent& e) { later(e); });
  w->Bind(wxEVT_SHOW, [later](wxShowEvent& e) { later(e); });
  w->Bind(wxEVT_DESTROY, [w](wxWindowDestroyEvent& e) {
    // Destroy events of child windows travel up to the parent, so only the window's own may remove
    // the entry.
    if (e.GetEventObject() == w) pending().erase(w);
    e.Skip();
  });
}

void trackNormalRect(wxTopLevelWindow* w) {
  if (!w || tracked().count(w)) return;
  tracked()[w] = w->GetRect();
  auto update = [w](wxEvent& e) {
    // In these states the reported rectangle is not the normal one, so the last recorded one is
    // kept.
    if (!w->IsMaximized() && !w->IsIconized() && !w->IsFullScreen()) tracked()[w] = w->GetRect();
    e.Skip();
  };
  w->Bind(wxEVT_SIZE, [update](wxSizeEvent& e) { update(e); });
  w->Bind(wxEVT_MOVE, [update](wxMoveEvent& e) { update(e); });
  w->Bind(wxEVT_DESTROY, [w](wxWindowDestroyEvent& e) {
    if (e.GetEventObject() == w) tracked().erase(w);
    e.Skip();
  });
}

wxRect normalRect(wxTopLevelWindow* w) {
  auto it = tracked().find(w);
  if (w->IsMaximized() || w->IsIconized()) {
    if (it != tracked().end()) return it->second;
  }
  return w->GetRect();
}

wxRect clampToDisplay(const wxRect& r) {
  int count = static_cast<int>(wxDisplay::GetCount());
  if (count <= 0) return r;
  // The display under the centre wins, then the one under the top left corner, then the first.
  int idx = wxDisplay::GetFromPoint(wxPoint(r.x + r.width / 2, r.y + r.height / 2));
  if (idx == wxNOT_FOUND) idx = wxDisplay::GetFromPoint(r.GetTopLeft());
  if (idx == wxNOT_FOUND) idx = 0;
  wxRect area = wxDisplay(static_cast<unsigned>(idx)).GetClientArea();
  wxRect out = r;
  // Size is limited before position; otherwise aligning the right or bottom edge could push the
  // origin out of the area.
  if (out.width > area.width) out.width = area.width;
  if (out.height > area.height) out.height = area.height;
  if (out.width < 1) out.width = 1;
  if (out.height < 1) out.height = 1;
  if (out.x < area.x) out.x = area.x;
  if (out.y < area.y) out.y = area.y;
  // GetRight is the last pixel inside, hence the + 1: on an area 1920 wide from 0, a rectangle at
  // x 1800 with width 400 ends at 2199, beyond 1919, and moves to 1520.
  if (out.GetRight() > area.GetRight()) out.x = area.GetRight() - out.width + 1;
  if (out.GetBottom() > area.GetBottom()) out.y = area.GetBottom() - out.height + 1;
  return out;
}

TopLevelPlacement::TopLevelPlacement(wxTopLevelWindow* w) : w_(w) { trackNormalRect(w); }

bool TopLevelPlacement::getPlacement(WindowPlacement& p) {
  if (!w_) return false;
  p = WindowPlacement();
  p.showCmd = w_->IsIconized() ? SHOW_MINIMIZED : w_->IsMaximized() ? SHOW_MAXIMIZED : SHOW_NORMAL;
  // In the first moments the toolkit may report a size the manager has
  // not settled yet (an answer to an earlier request); the rectangle held
  // is the one the window is about to have.
  wxRect r;
  if (!heldRect(w_, r)) r = normalRect(w_);
  p.left = r.x;
  p.top = r.y;
  // Right and bottom lie one past the last pixel, so setPlacement gets width and height back by
  // plain subtraction.
  p.right = r.x + r.width;
  p.bottom = r.y + r.height;
  return true;
}

bool TopLevelPlacement::setPlacement(const WindowPlacement& p) {
  if (!w_) return false;
  wxRect r(p.left, p.top, p.right - p.left, p.bottom - p.top);
  // An empty or negative rectangle leaves size and place alone; the maximise request below still
  // counts.
  if (r.width > 0 && r.height > 0) {
    r = clampToDisplay(r);
    if (w_->IsMaximized()) w_->Maximize(false);
    w_->SetSize(r);
    // Recorded at once, because maximising may follow before any size event has reported the
    // normal rectangle.
    tracked()[w_] = r;
    if (!w_->IsShown() && p.showCmd != SHOW_MAXIMIZED) keepAfterShow(w_, r);
  }
  if (p.showCmd == SHOW_MAXIMIZED) w_->Maximize(true);
  return true;
}

}  // namespace plat
