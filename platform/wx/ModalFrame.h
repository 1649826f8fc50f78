// The menu-bar form of a modal dialog: a top-level window that can hold a
// menu bar (a wxDialog cannot), made modal by the dialog protocol (the
// modal loop of ModalWindow), kept on top of its parent; no event goes on
// from it to the window beneath. Controls belong on client() (the Controls helpers put them
// there); menu commands arrive as wxEVT_MENU
// on the frame, buttons IDOK and IDCANCEL call OnOK and OnCancel, Escape and
// the close box call OnCancel. Tests drive it through DialogScript like any
// dialog and send menu commands with runCommand.
#pragma once
#include <wx/frame.h>
#include <wx/timer.h>

#include <utility>
#include <vector>

#include "platform/wx/ModalDialog.h"

class wxPanel;

namespace plat {

class ModalFrame : public wxFrame, public ModalWindow, public Controls {
 public:
  ModalFrame(wxWindow* parent, const std::string& caption, long style = wxDEFAULT_FRAME_STYLE);
  ~ModalFrame() override;

  wxTopLevelWindow* window() override { return this; }
  wxWindow* clientWindow() override;
  wxPanel* client() const { return client_; }

  // Delivers a menu command as a click on the menu item would; false when
  // no handler took it.
  bool runCommand(int id);

  // A command directly on the menu bar, with no menu below it. The toolkit
  // takes only menus there, so an empty menu stands for the command: opening
  // it closes the bar again and runs the command (wxEVT_MENU with id).
  void appendBarCommand(wxMenuBar* bar, int id, const std::string& text);

 protected:
  void createWindow() override;

 private:
  void runModalLoop() override;
  void endModalLoop(int code) override;
  void onButton(wxCommandEvent& e);
  void onClose(wxCloseEvent& e);
  void onCharHook(wxKeyEvent& e);
  void onMenuOpen(wxMenuEvent& e);

  long style_;
  wxPanel* client_ = nullptr;
  std::vector<std::pair<wxMenu*, int>> barCommands_;
  // The bar command whose empty menu opened, run from a timer: the queue of
  // pending calls is not served while a menu opened by the mouse holds the
  // pointer, so a call queued there would wait until the menu was closed.
  wxTimer barTimer_;
  int barCommand_ = 0;
};

}  // namespace plat
