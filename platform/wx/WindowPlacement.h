// The placement of a toolkit top-level window, for the placement functions.
#pragma once
#include <wx/toplevel.h>

#include "platform/Placement.h"

namespace plat {

class TopLevelPlacement : public PlaceableWindow {
 public:
  explicit TopLevelPlacement(wxTopLevelWindow* w);
  bool getPlacement(WindowPlacement& p) override;
  // Clamps the normal rectangle onto a display that exists now.
  bool setPlacement(const WindowPlacement& p) override;

 private:
  wxTopLevelWindow* w_;
};

// The rectangle a window has when it is neither maximised nor minimised;
// tracked from its size and move events, since a maximised window reports
// the maximised rectangle.
wxRect normalRect(wxTopLevelWindow* w);
void trackNormalRect(wxTopLevelWindow* w);

// Moves and shrinks r so that it lies on the display nearest to it.
wxRect clampToDisplay(const wxRect& r);

// A window manager places a new window itself when it maps it, and the
// toolkit learns the manager's frame only then, so the outer size drifts by
// the frame: the rectangle asked for before the window was shown is
// asked again whenever the window reports another one in the first moments
// on the screen (a few tries at most). setPlacement arranges this for a
// window not shown yet. With onlyPosition the window keeps the size the
// toolkit gives it (its client size, the frame added once it is known) and
// only its place is held.
void keepAfterShow(wxTopLevelWindow* w, const wxRect& r, bool onlyPosition = false);

}  // namespace plat
