// The base of the program's modal dialogs. A dialog is constructed on the
// stack, configured through setters, then DoModal creates its window and
// controls, runs OnInitDialog and the modal loop. Tests install a script that
// takes the place of the person at the screen (see DialogScript).
//
// ModalWindow is the calling protocol, shared by the two window forms: a
// ModalDialog (a wxDialog) and a ModalFrame (a top-level window with a menu
// bar, see ModalFrame.h), so the script drives both alike. Layout and
// controls by id come from Controls.
//
// Both forms run the same modal loop: the window is made modal for the
// toolkit (on GTK a grab, so no window beneath it takes mouse or keys, and
// the window manager keeps it above the window it belongs to) and runs an
// event loop of its own. The modal windows open form a stack; when the top
// one closes, the one beneath is modal again and takes the focus back.
// wxDialog::ShowModal is not used: while it runs, the toolkit drops every
// menu event of a window that is not a wxDialog, which would leave the menus
// of a ModalFrame opened from a dialog dead.
#pragma once
#include <wx/dialog.h>

#include <deque>
#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/wx/Controls.h"
#include "platform/wx/MessageBox.h"

class wxGUIEventLoop;
class wxTopLevelWindow;

namespace plat {

class ModalWindow {
 public:
  ModalWindow(wxWindow* parent, const std::string& caption);
  virtual ~ModalWindow();
  ModalWindow(const ModalWindow&) = delete;
  ModalWindow& operator=(const ModalWindow&) = delete;

  int DoModal();
  virtual bool OnInitDialog() { return true; }
  virtual void OnOK() { EndDialog(IDOK); }
  virtual void OnCancel() { EndDialog(IDCANCEL); }
  void EndDialog(int code);
  bool ended() const { return ended_; }
  int result() const { return result_; }

  // The toolkit window, and the window that holds the controls (the dialog
  // itself, or the client panel of a frame).
  virtual wxTopLevelWindow* window() = 0;
  virtual wxWindow* clientWindow() = 0;

  std::string caption() const { return caption_; }
  void setCaption(const std::string& caption);

  // The modal windows whose loop runs, the last opened on top (none while
  // a test script stands in for the user).
  static size_t openCount();
  static ModalWindow* topOpen();

 protected:
  // Builds the controls; the window exists when this runs.
  virtual void createControls() = 0;
  // The dialog has ended (after the modal loop or the test's step); the
  // window still exists, so placements can be read.
  virtual void OnDestroy() {}
  wxWindow* parentWindow() const { return parent_; }
  bool created() const { return created_; }
  void create();  // the window and its controls, once
  bool inModalLoop() const { return inModalLoop_; }
  // OnInitDialog gave the window its place (a stored placement); without it
  // the window opens centred on the window it belongs to.
  void markPlaced() { placed_ = true; }
  // The window this one is modal over: its parent's window, else the modal
  // window on top, else the program's main window.
  wxWindow* modalOwner() const;
  // The shared modal loop of the window forms; quitModal ends it.
  void runOwnModalLoop();
  void quitModal();

  // The window form's parts.
  virtual void createWindow() = 0;

 private:
  virtual void runModalLoop() = 0;
  virtual void endModalLoop(int code) = 0;

  wxWindow* parent_;
  std::string caption_;
  bool created_ = false;
  bool ended_ = false;
  int result_ = IDCANCEL;
  bool inModalLoop_ = false;
  bool placed_ = false;
  ::wxGUIEventLoop* loop_ = nullptr;
};

class ModalDialog : public wxDialog, public ModalWindow, public Controls {
 public:
  ModalDialog(wxWindow* parent, const std::string& caption, long style = wxDEFAULT_DIALOG_STYLE);
  ~ModalDialog() override;

  using ModalWindow::EndDialog;  // not wxDialog's
  wxTopLevelWindow* window() override { return this; }
  wxWindow* clientWindow() override { return this; }

 protected:
  void createWindow() override;

 private:
  void runModalLoop() override;
  void endModalLoop(int code) override;
  void onButton(wxCommandEvent& e);
  void onClose(wxCloseEvent& e);
  void onCharHook(wxKeyEvent& e);

  long style_;
};

// The top-level window a modal window belongs to: its parent's, else the
// active one, else the program's main window (none: nullptr).
wxTopLevelWindow* ownerOf(wxTopLevelWindow* w, wxWindow* parent);
// Centres w on its owner (on the screen without one), on the display.
void centreOnOwner(wxTopLevelWindow* w, wxWindow* owner);
// Moves w onto the display when its rectangle (grown to its minimum size, say)
// lies partly off it.
void keepOnDisplay(wxTopLevelWindow* w);
// The control that takes the keyboard when the window opens: the first
// editable field in tab order; without one the first list or choice; last
// the default button. Never a read-only, disabled or hidden control, nor a
// button, check box or radio button whose mnemonic a typed letter could
// press.
wxWindow* firstField(wxWindow* w);
// Gives the focus to firstField unless OnInitDialog gave it to a control of
// the window that may hold it.
void setInitialFocus(wxTopLevelWindow* w);

// The test script of modal dialogs: each expected dialog by class with the step
// that sets its controls and calls its handlers. A dialog that was not
// expected, or of another class, is an error; so is a script left unfinished.
class DialogScript {
 public:
  using Step = std::function<void(ModalWindow&)>;
  static void install();
  static void uninstall();
  static bool installed();
  template <class D>
  static void expect(std::function<void(D&)> step) {
    push(typeid(D), [step](ModalWindow& d) { step(static_cast<D&>(d)); });
  }
  static size_t pending();
  static std::vector<std::string>& errors();
  static std::vector<std::string>& opened();  // class names in order

  // Used by ModalWindow::DoModal.
  static bool run(ModalWindow& dlg);

 private:
  static void push(std::type_index type, Step step);
};

}  // namespace plat
