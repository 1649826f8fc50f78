#include "platform/wx/ModalFrame.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/evtloop.h>
#include <wx/panel.h>
#include <wx/utils.h>

#include "platform/wx/Ui.h"

namespace plat {

ModalFrame::ModalFrame(wxWindow* parent, const std::string& caption, long style)
    : ModalWindow(parent, caption), style_(style) {}

ModalFrame::~ModalFrame() = default;

wxWindow* ModalFrame::clientWindow() { return client_; }

void ModalFrame::createWindow() {
  // As a modal dialog does: without a parent the program's main window is it.
  wxWindow* parent = parentWindow() ? wxGetTopLevelParent(parentWindow()) : nullptr;
  if (!parent && wxTheApp) parent = wxTheApp->GetTopWindow();
  long style = style_;
  if (parent) style |= wxFRAME_FLOAT_ON_PARENT;  // transient for the parent
  wxFrame::Create(parent, wxID_ANY, toUi(caption()), wxDefaultPosition, wxDefaultSize, style);
  client_ = new wxPanel(this, wxID_ANY);
  Bind(wxEVT_BUTTON, &ModalFrame::onButton, this);
  Bind(wxEVT_CLOSE_WINDOW, &ModalFrame::onClose, this);
  Bind(wxEVT_CHAR_HOOK, &ModalFrame::onCharHook, this);
}

void ModalFrame::runModalLoop() {
  wxWindow* parent = GetParent();
  Show();
  Raise();
  {
    // Every other top-level window is disabled while this one runs.
    wxWindowDisabler disabler(this);
    wxGUIEventLoop loop;
    loop_ = &loop;
    if (!ended()) loop.Run();
    loop_ = nullptr;
  }
  Hide();
  if (parent && parent->IsShown()) parent->Raise();
}

void ModalFrame::endModalLoop(int) {
  if (loop_ && loop_->IsRunning()) loop_->Exit();
}

bool ModalFrame::runCommand(int id) {
  wxCommandEvent e(wxEVT_MENU, id);
  e.SetEventObject(this);
  return ProcessWindowEvent(e);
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
    OnCancel();
    return;
  }
  e.Skip();
}

}  // namespace plat
