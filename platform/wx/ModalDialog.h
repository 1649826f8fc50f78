// The base of the program's modal dialogs. A dialog is constructed on the
// stack, configured through setters, then DoModal creates its window and
// controls, runs OnInitDialog and the modal loop. Tests install a script that
// takes the place of the person at the screen (see DialogScript). Layout and
// controls by id come from Controls.
#pragma once
#include <wx/dialog.h>

#include <deque>
#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/wx/Controls.h"
#include "platform/wx/MessageBox.h"

namespace plat {

class ModalDialog : public wxDialog, public Controls {
 public:
  ModalDialog(wxWindow* parent, const std::string& caption, long style = wxDEFAULT_DIALOG_STYLE);
  ~ModalDialog() override;

  int DoModal();
  virtual bool OnInitDialog() { return true; }
  virtual void OnOK() { EndDialog(IDOK); }
  virtual void OnCancel() { EndDialog(IDCANCEL); }
  void EndDialog(int code);
  bool ended() const { return ended_; }
  int result() const { return result_; }

  std::string caption() const { return caption_; }
  void setCaption(const std::string& caption);

 protected:
  // Builds the controls; the window exists when this runs.
  virtual void createControls() = 0;
  wxWindow* parentWindow() const { return parent_; }
  bool created() const { return created_; }
  void create();  // the window and its controls, once

 private:
  void onButton(wxCommandEvent& e);
  void onClose(wxCloseEvent& e);

  wxWindow* parent_;
  std::string caption_;
  long style_;
  bool created_ = false;
  bool ended_ = false;
  int result_ = IDCANCEL;
  bool inModalLoop_ = false;
};

// The test script of modal dialogs: each expected dialog by class with the step
// that sets its controls and calls its handlers. A dialog that was not
// expected, or of another class, is an error; so is a script left unfinished.
class DialogScript {
 public:
  using Step = std::function<void(ModalDialog&)>;
  static void install();
  static void uninstall();
  static bool installed();
  template <class D>
  static void expect(std::function<void(D&)> step) {
    push(typeid(D), [step](ModalDialog& d) { step(static_cast<D&>(d)); });
  }
  static size_t pending();
  static std::vector<std::string>& errors();
  static std::vector<std::string>& opened();  // class names in order

  // Used by ModalDialog::DoModal.
  static bool run(ModalDialog& dlg);

 private:
  static void push(std::type_index type, Step step);
};

}  // namespace plat
