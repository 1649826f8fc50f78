#include "platform/wx/ModalDialog.h"

#include <dlfcn.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/toplevel.h>

#include <algorithm>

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

std::vector<ModalWindow*>& offene() {
  static std::vector<ModalWindow*> v;
  return v;
}

// The toolkit's modality of a window and the window it stays above. The
// toolkit has no call for them; GTK's own are looked up in the running
// process, which the toolkit loaded.
void setzeModal(wxTopLevelWindow* w, bool modal) {
#ifdef __WXGTK__
  using SetModal = void (*)(void*, int);
  static auto setModal = reinterpret_cast<SetModal>(dlsym(RTLD_DEFAULT, "gtk_window_set_modal"));
  if (setModal && w && w->GetHandle()) setModal(w->GetHandle(), modal ? 1 : 0);
#else
  (void)w;
  (void)modal;
#endif
}

void halteUeber(wxTopLevelWindow* w, wxWindow* unter) {
#ifdef __WXGTK__
  using SetTransient = void (*)(void*, void*);
  static auto setTransient =
      reinterpret_cast<SetTransient>(dlsym(RTLD_DEFAULT, "gtk_window_set_transient_for"));
  if (setTransient && w && w->GetHandle() && unter && unter->GetHandle() && unter != w)
    setTransient(w->GetHandle(), unter->GetHandle());
#else
  (void)w;
  (void)unter;
#endif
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

size_t ModalWindow::openCount() { return offene().size(); }
ModalWindow* ModalWindow::topOpen() { return offene().empty() ? nullptr : offene().back(); }

wxWindow* ModalWindow::modalOwner() const {
  wxWindow* owner = parent_ ? wxGetTopLevelParent(parent_) : nullptr;
  if (!owner && !offene().empty()) owner = offene().back()->window();
  if (!owner && wxTheApp) owner = wxTheApp->GetTopWindow();
  return owner;
}

void ModalWindow::runOwnModalLoop() {
  wxTopLevelWindow* w = window();
  wxWindow* owner = modalOwner();
  // a window holding the mouse would keep it from the modal window
  if (wxWindow* c = wxWindow::GetCapture()) c->ReleaseMouse();
  halteUeber(w, owner);
  offene().push_back(this);
  setzeModal(w, true);
  w->Show();
  w->Raise();
  {
    wxGUIEventLoop loop;
    loop_ = &loop;
    if (!ended_) loop.Run();
    loop_ = nullptr;
  }
  setzeModal(w, false);
  w->Hide();
  auto& v = offene();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  // the window beneath is modal again (its grab is on top once more) and
  // gets the keyboard back
  wxWindow* unter = v.empty() ? owner : v.back()->window();
  if (unter && unter->IsShown()) unter->Raise();
}

void ModalWindow::quitModal() {
  if (loop_ && loop_->IsRunning()) loop_->Exit();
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

void ModalDialog::runModalLoop() { runOwnModalLoop(); }

void ModalDialog::endModalLoop(int code) {
  SetReturnCode(code);
  quitModal();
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
