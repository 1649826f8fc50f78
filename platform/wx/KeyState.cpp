/*
 * Reports whether Ctrl is down, asking the override function when one is set and the live keyboard
 * otherwise.
 */
#include "platform/wx/KeyState.h"

#include <wx/utils.h>

namespace plat {

namespace {
std::function<bool()>& ersatz() {
  static std::function<bool()> f;
  return f;
}
}  // namespace

bool isCtrlDown() {
  if (ersatz()) return ersatz()();
  return wxGetKeyState(WXK_CONTROL);
}

void setCtrlDownOverride(std::function<bool()> frage) { ersatz() = std::move(frage); }

}  // namespace plat
