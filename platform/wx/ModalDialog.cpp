/*
 * Runs dialogs modally: DoModal builds the window on first use, calls OnInitDialog and, unless
 * that already ended the dialog, places and focuses the window and blocks in an event loop.
 * Buttons, Escape and the close box lead to OnOK or OnCancel, whose default is EndDialog, which
 * stores the code and stops the loop. Windows with a running loop share one stack, which supplies
 * an owner to nested windows and tells which to raise afterwards. With a script installed,
 * DialogScript::run replaces placing, focus and loop, and DoModal adds nothing to that stack.
 */
#include "platform/wx/ModalDialog.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/display.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <dlfcn.h>
#include <wx/evtloop.h>
#include <wx/toplevel.h>

#include <algorithm>

#include "platform/wx/Ui.h"
#include "platform/wx/WindowPlacement.h"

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

// Holds pointers it does not own; runOwnModalLoop adds a window before its loop and takes it out
// after, so an entry must not outlive that call.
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
  // Looked up once, on the first call; if the process has no such symbol the pointer stays null
  // and the call is skipped.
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

// A second DoModal on the same object reuses the window and its controls, so their values carry
// over unless OnInitDialog sets them again.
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
  // Reset on each run so the object can be shown again; IDCANCEL stands as the result until
  // EndDialog stores another.
  ended_ = false;
  result_ = IDCANCEL;
  placed_ = false;
  create();
  if (DialogScript::installed()) {
    // False means the dialog was unexpected or of another class: OnInitDialog has not run, so
    // OnDestroy is left out too, and the caller gets IDCANCEL.
    if (DialogScript::run(*this)) OnDestroy();
    return result_;
  }
  OnInitDialog();
  // OnInitDialog may call EndDialog itself; the window is then never shown, but OnDestroy still
  // follows.
  if (!ended_) {
    if (!placed_)
      centreOnOwner(window(), ownerOf(window(), parent_));
    else
      keepOnDisplay(window());
    setInitialFocus(window());
    inModalLoop_ = true;
    runModalLoop();
    inModalLoop_ = false;
  }
  OnDestroy();
  return result_;
}

// Only records the code and asks a running loop to stop; the calling handler continues after it,
// and a later call replaces the code.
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
    // An EndDialog that came while the window was being shown found no running loop to exit;
    // starting one now would lose that request and keep the dialog open.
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
  // The dialog's buttons carry the program's own ids, so the toolkit must be told which ones stand
  // for confirm and cancel; onCharHook relies on the escape id set here.
  SetAffirmativeId(IDOK);
  SetEscapeId(IDCANCEL);
  Bind(wxEVT_BUTTON, &ModalDialog::onButton, this);
  Bind(wxEVT_CLOSE_WINDOW, &ModalDialog::onClose, this);
  Bind(wxEVT_CHAR_HOOK, &ModalDialog::onCharHook, this);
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

// The event is not skipped, so the toolkit's own close handling does not run and the window
// remains for OnDestroy to read.
void ModalDialog::onClose(wxCloseEvent&) { OnCancel(); }

// Escape presses an enabled cancel button (the toolkit does that); a dialog
// without one, an OK-only dialog, closes as by its close box.
void ModalDialog::onCharHook(wxKeyEvent& e) {
  if (e.GetKeyCode() != WXK_ESCAPE || e.GetModifiers() != wxMOD_NONE) {
    e.Skip();
    return;
  }
  auto* abbrechen = dynamic_cast<wxButton*>(FindWindow(GetEscapeId()));
  if (abbrechen && abbrechen->IsEnabled() && abbrechen->IsShown()) {
    e.Skip();
    return;
  }
  // Sends a close event, which onClose turns into OnCancel.
  Close();
}

// --- opening: place and focus ---------------------------------------------------------

namespace {
wxTopLevelWindow* topLevel(wxWindow* w) {
  return w ? dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(w)) : nullptr;
}

bool shown(wxWindow* c) {
  // IsShown tells only a window's own flag, so a control on a hidden panel needs its parents
  // checked. The walk stops before the top-level window, which is itself still hidden when the
  // focus is chosen.
  for (wxWindow* x = c; x && !x->IsTopLevel(); x = x->GetParent())
    if (!x->IsShown()) return false;
  return true;
}

// A field the user types into.
bool editable(wxWindow* c) {
  if (auto* cb = dynamic_cast<wxComboBox*>(c)) return !cb->HasFlag(wxCB_READONLY);
  if (auto* t = dynamic_cast<wxTextCtrl*>(c)) return t->IsEditable();
  return dynamic_cast<wxSpinCtrl*>(c) != nullptr;
}

// Buttons, check boxes and radio buttons: a typed letter may press them.
bool pressable(wxWindow* c) {
  return dynamic_cast<wxAnyButton*>(c) || dynamic_cast<wxCheckBox*>(c) ||
         dynamic_cast<wxRadioButton*>(c) || dynamic_cast<wxRadioBox*>(c);
}

// A control that may hold the focus when the window opens.
bool mayHold(wxWindow* c) {
  if (!c || !c->IsEnabled() || !shown(c) || pressable(c)) return false;
  // Read-only text and combo boxes could accept the focus, so they are ruled out before the
  // general question.
  if (dynamic_cast<wxTextCtrl*>(c) || dynamic_cast<wxComboBox*>(c)) return editable(c);
  return c->AcceptsFocus();
}

// The first control in tab order (the order of creation) that passes the test.
wxWindow* first(wxWindow* w, bool (*passt)(wxWindow*)) {
  for (wxWindow* c : w->GetChildren()) {
    if (c->IsTopLevel()) continue;
    // Panels and static boxes are searched depth first. Other controls are tested as a whole, so
    // the inner parts of a composite control are not returned.
    bool behaelter = !dynamic_cast<wxControl*>(c) || dynamic_cast<wxStaticBox*>(c);
    if (!behaelter) {
      if (passt(c)) return c;
      continue;
    }
    // A hidden container is passed over with everything in it.
    if (behaelter && !c->IsShown()) continue;
    if (wxWindow* f = first(c, passt)) return f;
  }
  return nullptr;
}
}  // namespace

wxTopLevelWindow* ownerOf(wxTopLevelWindow* w, wxWindow* parent) {
  // A candidate must be visible and not w itself, otherwise the window would be centred on
  // something unseen or on its own position.
  auto nutzbar = [w](wxTopLevelWindow* t) { return t && t != w && t->IsShown(); };
  if (wxTopLevelWindow* t = topLevel(parent); nutzbar(t)) return t;
  for (wxWindow* x : wxTopLevelWindows) {
    auto* t = dynamic_cast<wxTopLevelWindow*>(x);
    if (nutzbar(t) && t->IsActive()) return t;
  }
  if (wxTopLevelWindow* t = topLevel(w->GetParent()); nutzbar(t)) return t;
  if (wxTheApp)
    if (wxTopLevelWindow* t = topLevel(wxTheApp->GetTopWindow()); nutzbar(t)) return t;
  return nullptr;
}

void centreOnOwner(wxTopLevelWindow* w, wxWindow* owner) {
  if (!w) return;
  wxRect r = w->GetRect();
  wxRect o;
  if (owner) {
    o = owner->GetRect();
  } else {
    int n = wxDisplay::GetFromWindow(w);
    // A window that lies on no display falls back to the first one.
    o = wxDisplay(n == wxNOT_FOUND ? 0u : static_cast<unsigned>(n)).GetClientArea();
  }
  // An owner at x 100 with width 800 and a window 300 wide give 100 + 500 / 2 = 350. A window
  // larger than its owner gets a negative offset, and clampToDisplay then has its say.
  r.x = o.x + (o.width - r.width) / 2;
  r.y = o.y + (o.height - r.height) / 2;
  r = clampToDisplay(r);
  // Compared before SetSize, which would otherwise hide that clamping had changed the size.
  bool groesse = r.GetSize() != w->GetSize();
  w->SetSize(r);
  // before the window is first shown the toolkit may not know the manager's
  // frame yet: its size then is the client size, which must stay
  if (!w->IsShown()) keepAfterShow(w, r, !groesse);
}

void keepOnDisplay(wxTopLevelWindow* w) {
  if (!w || w->IsMaximized()) return;
  wxRect r = w->GetRect();
  wxRect auf = clampToDisplay(r);
  if (auf == r) return;
  w->SetSize(auf);
  if (!w->IsShown()) keepAfterShow(w, auf, auf.GetSize() == r.GetSize());
}

wxWindow* firstField(wxWindow* w) {
  if (!w) return nullptr;
  // Three passes, from strict to loose: a field to type into, then whatever may hold the focus,
  // then the default button or, without one, the IDOK button. The result is null if that button is
  // disabled or hidden too.
  if (wxWindow* f = first(w, [](wxWindow* c) { return mayHold(c) && editable(c); })) return f;
  if (wxWindow* f = first(w, mayHold)) return f;
  auto* t = dynamic_cast<wxTopLevelWindow*>(w);
  wxWindow* knopf = t ? t->GetDefaultItem() : nullptr;
  if (!knopf) knopf = w->FindWindow(IDOK);
  return knopf && knopf->IsEnabled() && shown(knopf) ? knopf : nullptr;
}

void setInitialFocus(wxTopLevelWindow* w) {
  if (!w) return;
  wxWindow* fokus = wxWindow::FindFocus();
  if (fokus && fokus != w && topLevel(fokus) == w) {
    // The focus may sit in an inner part of a composite control, so its parents up to w are tested
    // as well.
    for (wxWindow* x = fokus; x && x != w; x = x->GetParent())
      if (mayHold(x)) return;  // OnInitDialog put it there
  }
  if (wxWindow* f = firstField(w)) f->SetFocus();
}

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
  // typeid on the reference gives the dialog's actual class, so expecting a base class does not
  // match a derived dialog.
  std::type_index actual(typeid(dlg));
  s.opened.push_back(actual.name());
  if (s.entries.empty()) {
    s.errors.push_back(std::string("unerwarteter Dialog ") + actual.name());
    return false;
  }
  // Taken off the queue before anything else runs: a step may open another dialog, which must find
  // the next entry. A dialog of the wrong class uses up its entry as well.
  Entry e = std::move(s.entries.front());
  s.entries.pop_front();
  // The exact match is also what makes the static_cast in expect valid.
  if (e.type != actual) {
    s.errors.push_back(std::string("erwartet ") + e.type.name() + ", geöffnet " + actual.name());
    return false;
  }
  dlg.OnInitDialog();
  // As in the real run, a dialog that ended itself in OnInitDialog gets no input; its step is
  // dropped without an error.
  if (!dlg.ended()) e.step(dlg);
  return true;
}

}  // namespace plat
