// Context menus at the cursor. The toolkit's popup blocks until the user
// chose, so tests install a script: each popup records its items and takes
// the next queued answer.
#pragma once
#include <string>
#include <vector>

class wxMenu;
class wxWindow;

namespace plat {

// Shows the menu at the mouse position over w; the chosen item's id, or 0
// when none was chosen.
int popupMenu(wxWindow* w, wxMenu& menu);

struct PopupItem {
  std::string text;  // Windows-1252; empty for a separator
  int id = 0;
  bool enabled = true;
  bool checked = false;
};

class PopupScript {
 public:
  static void install();
  static void uninstall();
  static bool installed();
  // The id chosen by the next popup (0: dismissed); a disabled item cannot
  // be chosen and counts as dismissed.
  static void answer(int id);
  static std::vector<std::vector<PopupItem>>& shown();
  static std::vector<std::string>& errors();  // a popup without an answer
};

}  // namespace plat
