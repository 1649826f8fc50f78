// Placements on real windows: a rectangle from a display that is gone is
// brought back onto the screen.
#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/frame.h>

#include "platform/wx/WindowPlacement.h"

TEST(Platzierung, OffScreenRectangleIsClampedOntoADisplay) {
  // The client area leaves out task bars and docks, so the clamped rectangle must keep clear of
  // them too.
  wxRect area = wxDisplay(0u).GetClientArea();
  struct Fall {
    // The cases lie beyond the upper left, beyond the right edge, and over the display's size; the
    // last must shrink, as moving alone cannot make it fit.
    wxRect r;
  } faelle[] = {{wxRect(-5000, -5000, 400, 300)},
                {wxRect(area.GetRight() + 2000, 10, 400, 300)},
                {wxRect(10, 10, area.width * 3, area.height * 3)}};
  for (const auto& f : faelle) {
    wxRect c = plat::clampToDisplay(f.r);
    EXPECT_TRUE(area.Contains(c)) << c.x << "," << c.y << " " << c.width << "x" << c.height;
  }
  wxRect drin(area.x + 20, area.y + 30, 200, 100);
  EXPECT_EQ(plat::clampToDisplay(drin), drin) << "a visible rectangle stays";
}

TEST(Platzierung, WindowRoundTrip) {
  wxFrame* f = new wxFrame(nullptr, wxID_ANY, wxString(L"Test"));
  plat::TopLevelPlacement p(f);
  plat::WindowPlacement w;
  w.left = 40;
  w.top = 50;
  w.right = 440;
  w.bottom = 350;
  ASSERT_TRUE(p.setPlacement(w));
  plat::WindowPlacement back;
  ASSERT_TRUE(p.getPlacement(back));
  EXPECT_EQ(back.showCmd, plat::SHOW_NORMAL);
  // 440 - 40 gives 400. Only the size is compared, since a window manager may move the frame.
  EXPECT_EQ(back.right - back.left, 400);
  EXPECT_EQ(back.bottom - back.top, 300);
  f->Destroy();
}
