/*
 * Shows a context menu and returns the chosen id, or, while a script is installed, records the
 * menu and answers from a queue. The script is one process-wide state that install and uninstall
 * replace whole, so recorded menus and errors must be read before uninstalling.
 */
#include "platform/wx/Popup.h"

#include <wx/menu.h>
#include <wx/window.h>

#include <deque>

#include "platform/wx/Ui.h"

namespace plat {

namespace {
struct ScriptState {
  bool active = false;
  std::deque<int> answers;
  std::vector<std::vector<PopupItem>> shown;
  std::vector<std::string> errors;
};
ScriptState& script() {
  static ScriptState s;
  return s;
}
}  // namespace

void PopupScript::install() { script() = ScriptState{true, {}, {}, {}}; }
void PopupScript::uninstall() { script() = ScriptState{}; }
bool PopupScript::installed() { return script().active; }
void PopupScript::answer(int id) { script().answers.push_back(id); }
std::vector<std::vector<PopupItem>>& PopupScript::shown() { return script().shown; }
std::vector<std::string>& PopupScript::errors() { return script().errors; }

int popupMenu(wxWindow* w, wxMenu& menu) {
  ScriptState& s = script();
  if (!s.active) {
    if (!w) return 0;
    int id = w->GetPopupMenuSelectionFromUser(menu);
    return id == wxID_NONE ? 0 : id;
  }
  std::vector<PopupItem> items;
  // The items are copied because the menu may be gone when a test looks at them; IsChecked may be
  // asked only of checkable items.
  for (wxMenuItem* i : menu.GetMenuItems())
    items.push_back({i->IsSeparator() ? std::string() : fromUi(i->GetItemLabel()), i->GetId(),
                     i->IsEnabled(), i->IsCheckable() && i->IsChecked()});
  s.shown.push_back(items);
  if (s.answers.empty()) {
    static const std::string fehler = "popup without an answer";
    s.errors.push_back(fehler);
    return 0;
  }
  int id = s.answers.front();
  s.answers.pop_front();
  // The answer is used up even if it fits nothing: with 5 enabled and 6 disabled, answer 6 returns
  // 0, as does an unknown id.
  for (const PopupItem& i : items)
    if (i.id == id && i.enabled && !i.text.empty()) return id;
  return 0;
}

}  // namespace plat
