#include "platform/wx/ModalDialog.h"

#include <wx/toplevel.h>

#include "platform/wx/Ui.h"

namespace plat {

namespace {
struct Entry {
  std::type_index type;
  DialogScript::Step step;
};
struct ScriptState {
  bool active = false;
  std::deque<Entry> entries;
  std::vector<std::string> errors;
  std::vector<std::string> opened;
};
ScriptState& script() {
  static ScriptState s;
  return s;
}
}  // namespace

// --- the protocol ---------------------------------------------------------------------

ModalWindow::ModalWindow(wxWindow* parent, const std::string& caption)
    : parent_(parent), caption_(caption) {}

ModalWindow::~ModalWindow() = default;

void ModalWindow::create() {
  if (created_) return;
  created_ = true;
  createWindow();
  createControls();
}

void ModalWindow::setCaption(const std::string& caption) {
  caption_ = caption;
  if (created_) window()->SetTitle(toUi(caption));
}

int ModalWindow::DoModal() {
  ended_ = false;
  result_ = IDCANCEL;
  create();
  if (DialogScript::installed()) {
    if (DialogScript::run(*this)) OnDestroy();
    return result_;
  }
  OnInitDialog();
  if (!ended_) {
    inModalLoop_ = true;
    runModalLoop();
    inModalLoop_ = false;
  }
  OnDestroy();
  return result_;
}

void ModalWindow::EndDialog(int code) {
  ended_ = true;
  result_ = code;
  if (inModalLoop_) endModalLoop(code);
}

// --- the dialog form ------------------------------------------------------------------

ModalDialog::ModalDialog(wxWindow* parent, const std::string& caption, long style)
    : ModalWindow(parent, caption), Controls(this), style_(style) {}

ModalDialog::~ModalDialog() = default;

void ModalDialog::createWindow() {
  wxDialog::Create(parentWindow(), wxID_ANY, toUi(caption()), wxDefaultPosition, wxDefaultSize,
                   style_);
  SetAffirmativeId(IDOK);
  SetEscapeId(IDCANCEL);
  Bind(wxEVT_BUTTON, &ModalDialog::onButton, this);
  Bind(wxEVT_CLOSE_WINDOW, &ModalDialog::onClose, this);
}

void ModalDialog::runModalLoop() { ShowModal(); }

void ModalDialog::endModalLoop(int code) {
  if (IsModal()) EndModal(code);
}

void ModalDialog::onButton(wxCommandEvent& e) {
  if (e.GetId() == IDOK) {
    OnOK();
  } else if (e.GetId() == IDCANCEL) {
    OnCancel();
  } else {
    e.Skip();
  }
}

void ModalDialog::onClose(wxCloseEvent&) { OnCancel(); }

// --- the script -----------------------------------------------------------------------

void DialogScript::install() { script() = ScriptState{true, {}, {}, {}}; }
void DialogScript::uninstall() { script() = ScriptState{}; }
bool DialogScript::installed() { return script().active; }
size_t DialogScript::pending() { return script().entries.size(); }
std::vector<std::string>& DialogScript::errors() { return script().errors; }
std::vector<std::string>& DialogScript::opened() { return script().opened; }

void DialogScript::push(std::type_index type, Step step) {
  script().entries.push_back({type, std::move(step)});
}

bool DialogScript::run(ModalWindow& dlg) {
  ScriptState& s = script();
  std::type_index actual(typeid(dlg));
  s.opened.push_back(actual.name());
  if (s.entries.empty()) {
    s.errors.push_back(std::string("unerwarteter Dialog ") + actual.name());
    return false;
  }
  Entry e = std::move(s.entries.front());
  s.entries.pop_front();
  if (e.type != actual) {
    s.errors.push_back(std::string("erwartet ") + e.type.name() + ", geöffnet " + actual.name());
    return false;
  }
  dlg.OnInitDialog();
  if (!dlg.ended()) e.step(dlg);
  return true;
}

}  // namespace plat
