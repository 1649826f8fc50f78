// A window's placement as the program stores it: flags, show state, minimised
// and maximised positions and the normal rectangle.
#pragma once
#include <cstdint>

namespace plat {

enum ShowState : int32_t { SHOW_NORMAL = 1, SHOW_MINIMIZED = 2, SHOW_MAXIMIZED = 3 };

struct WindowPlacement {
  int32_t flags = 0;
  int32_t showCmd = SHOW_NORMAL;
  int32_t minX = -1, minY = -1;
  int32_t maxX = -1, maxY = -1;
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// What a window offers the placement functions; the toolkit adapter lives in
// platform/wx, tests use their own.
class PlaceableWindow {
 public:
  virtual ~PlaceableWindow() = default;
  virtual bool getPlacement(WindowPlacement& p) = 0;
  virtual bool setPlacement(const WindowPlacement& p) = 0;
};

}  // namespace plat
