#include "platform/wx/ModalFrame.h"

#include <dlfcn.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/utils.h>

#include <utility>

#include "platform/wx/Ui.h"

namespace plat {

namespace {
void closeMenuBar(wxMenuBar* bar);
}  // namespace

ModalFrame::ModalFrame(wxWindow* parent, const std::string& caption, long style)
    : ModalWindow(parent, caption), Controls(this), style_(style) {}

ModalFrame::~ModalFrame() = default;

wxWindow* ModalFrame::clientWindow() { return client_; }

void ModalFrame::createWindow() {
  // As a modal dialog does: without a parent the modal window on top, else
  // the program's main window is it.
  wxWindow* parent = modalOwner();
  long style = style_;
  if (parent) style |= wxFRAME_FLOAT_ON_PARENT;  // transient for the parent
  wxFrame::Create(parent, wxID_ANY, toUi(caption()), wxDefaultPosition, wxDefaultSize, style);
  // What the window does not handle stays in it, as in a dialog: no key,
  // button or menu command goes on to the window it was opened from.
  SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
  client_ = new wxPanel(this, wxID_ANY);
  setHost(client_);
  Bind(wxEVT_BUTTON, &ModalFrame::onButton, this);
  Bind(wxEVT_CLOSE_WINDOW, &ModalFrame::onClose, this);
  Bind(wxEVT_CHAR_HOOK, &ModalFrame::onCharHook, this);
  Bind(wxEVT_MENU_OPEN, &ModalFrame::onMenuOpen, this);
  barTimer_.SetOwner(this);
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
    int befehl = std::exchange(barCommand_, 0);
    if (!befehl) return;
    closeMenuBar(GetMenuBar());
    runCommand(befehl);
    // a menu bar that a click had activated may have taken the item up
    // again while the command's own window was open
    closeMenuBar(GetMenuBar());
  }, barTimer_.GetId());
}

void ModalFrame::runModalLoop() { runOwnModalLoop(); }

void ModalFrame::endModalLoop(int) { quitModal(); }

bool ModalFrame::runCommand(int id) {
  wxCommandEvent e(wxEVT_MENU, id);
  e.SetEventObject(this);
  return ProcessWindowEvent(e);
}

void ModalFrame::appendBarCommand(wxMenuBar* bar, int id, const std::string& text) {
  if (!bar) return;
  auto* leer = new wxMenu;
  bar->Append(leer, toUi(text));
  barCommands_.emplace_back(leer, id);
}

namespace {
// Closes the open menu of a menu bar. The toolkit has no call for it; GTK's
// own is looked up in the running process, which the toolkit loaded.
void closeMenuBar(wxMenuBar* bar) {
#ifdef __WXGTK__
  using Cancel = void (*)(void*);
  static auto cancel = reinterpret_cast<Cancel>(dlsym(RTLD_DEFAULT, "gtk_menu_shell_cancel"));
  using Deselect = void (*)(void*);
  static auto deselect = reinterpret_cast<Deselect>(dlsym(RTLD_DEFAULT, "gtk_menu_shell_deselect"));
  if (bar && cancel && bar->GetHandle()) cancel(bar->GetHandle());
  if (bar && deselect && bar->GetHandle()) deselect(bar->GetHandle());
#else
  (void)bar;
#endif
}

// Whether a menu of the bar is open (a title is selected). A menu opened by
// a click leaves the Escape that closes it to the window as well.
bool menuBarOpen(wxMenuBar* bar) {
#ifdef __WXGTK__
  using Selected = void* (*)(void*);
  static auto selected =
      reinterpret_cast<Selected>(dlsym(RTLD_DEFAULT, "gtk_menu_shell_get_selected_item"));
  return bar && selected && bar->GetHandle() && selected(bar->GetHandle()) != nullptr;
#else
  (void)bar;
  return false;
#endif
}
}  // namespace

void ModalFrame::onMenuOpen(wxMenuEvent& e) {
  for (const auto& [menu, id] : barCommands_) {
    if (menu != e.GetMenu()) continue;
    barCommand_ = id;
    barTimer_.StartOnce(1);
    return;
  }
  e.Skip();
}

void ModalFrame::onButton(wxCommandEvent& e) {
  if (e.GetId() == IDOK) {
    OnOK();
  } else if (e.GetId() == IDCANCEL) {
    OnCancel();
  } else {
    e.Skip();
  }
}

void ModalFrame::onClose(wxCloseEvent& e) {
  // The window belongs to its owner's scope: never destroyed by closing.
  if (e.CanVeto()) e.Veto();
  OnCancel();
}

void ModalFrame::onCharHook(wxKeyEvent& e) {
  if (e.GetKeyCode() == WXK_ESCAPE && !e.HasAnyModifiers()) {
    // the Escape that closes an open menu closes only the menu
    if (menuBarOpen(GetMenuBar())) {
      closeMenuBar(GetMenuBar());
      return;
    }
    OnCancel();
    return;
  }
  e.Skip();
}

}  // namespace plat
