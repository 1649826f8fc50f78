/*
 * Creates a window's controls and reads or changes them later by id. The overloads taking numbers
 * convert dialog units through du and duSize and pass on to their pixel versions, which create the
 * control as a child of host_. Access by id goes through GetDlgItem and then picks the handling by
 * the control's actual class. The host must therefore exist, with its font set, before controls
 * are laid out.
 */
#include "platform/wx/Controls.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "platform/wx/Ui.h"

namespace plat {

// Returns the control it was given, so that creation and font setting fit in one expression. The
// font is taken once: a later change of the host's font is not passed on from here.
template <class W>
W* Controls::styled(W* w) const {
  w->SetFont(host_->GetFont());
  return w;
}

// The result depends on the host's font at the time of the call; du(4, 8) is one average character
// width across and one character height down.
wxPoint Controls::du(int x, int y) const { return host_->ConvertDialogToPixels(wxPoint(x, y)); }

wxSize Controls::duSize(int w, int h) const { return host_->ConvertDialogToPixels(wxSize(w, h)); }

wxStaticText* Controls::label(const std::string& text, const wxPoint& pos, int id,
                              const wxSize& size) {
  return styled(new wxStaticText(host_, id, toUi(text), pos, size));
}

wxStaticText* Controls::label(const std::string& text, int x, int y, int id) {
  return label(text, du(x, y), id);
}

wxTextCtrl* Controls::field(int id, const wxPoint& pos, const wxSize& size, long style,
                            bool digitsOnly) {
  auto* t = styled(new wxTextCtrl(host_, id, wxString(), pos, size, style));
  // The control stores a clone of the validator, so a temporary is enough.
  if (digitsOnly) t->SetValidator(wxTextValidator(wxFILTER_DIGITS));
  return t;
}

wxTextCtrl* Controls::field(int id, int x, int y, int w, int h, long style, bool digitsOnly) {
  return field(id, du(x, y), duSize(w, h), style, digitsOnly);
}

wxListCtrl* Controls::list(int id, const wxPoint& pos, const wxSize& size, long style) {
  // The caller's style is added to these flags and cannot remove one of them.
  return styled(new wxListCtrl(host_, id, pos, size,
                               wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_NO_SORT_HEADER | style));
}

wxListCtrl* Controls::list(int id, int x, int y, int w, int h, long style) {
  return list(id, du(x, y), duSize(w, h), style);
}

wxCheckBox* Controls::check(int id, const std::string& text, const wxPoint& pos,
                            const wxSize& size) {
  return styled(new wxCheckBox(host_, id, toUi(text), pos, size));
}

wxRadioButton* Controls::radio(int id, const std::string& text, const wxPoint& pos,
                               const wxSize& size, bool firstOfGroup) {
  // wxRB_GROUP starts a new group; the radio buttons created after it without the flag belong to
  // it, so the order of creation decides which ones exclude each other.
  return styled(new wxRadioButton(host_, id, toUi(text), pos, size, firstOfGroup ? wxRB_GROUP : 0));
}

wxChoice* Controls::choice(int id, const wxPoint& pos, const wxSize& size) {
  return styled(new wxChoice(host_, id, pos, size));
}

wxButton* Controls::button(int id, const std::string& text, const wxPoint& pos,
                           const wxSize& size) {
  return styled(new wxButton(host_, id, toUi(text), pos, size));
}

wxButton* Controls::button(int id, const std::string& text, int x, int y, int w, int h) {
  return button(id, text, du(x, y), duSize(w, h));
}

wxStaticBox* Controls::group(const std::string& text, const wxPoint& pos, const wxSize& size) {
  return new wxStaticBox(host_, wxID_ANY, toUi(text), pos, size);
}

wxStaticBox* Controls::group(const std::string& text, int x, int y, int w, int h) {
  return group(text, du(x, y), duSize(w, h));
}

// Null when no window has the id; the methods below rely on that to pass over a missing control.
wxWindow* Controls::GetDlgItem(int id) const { return host_->FindWindow(id); }

std::string Controls::GetDlgItemText(int id) const {
  wxWindow* w = GetDlgItem(id);
  if (!w) return {};
  // A text field keeps its content as its value, not its label, so it needs its own branch.
  if (auto* t = dynamic_cast<wxTextCtrl*>(w)) return fromUi(t->GetValue());
  return fromUi(w->GetLabel());
}

void Controls::SetDlgItemText(int id, const std::string& text) {
  wxWindow* w = GetDlgItem(id);
  if (!w) return;
  // ChangeValue sends no text event, unlike SetValue, so filling a field from code does not run
  // the handlers meant for the user's typing.
  if (auto* t = dynamic_cast<wxTextCtrl*>(w))
    t->ChangeValue(toUi(text));
  else
    w->SetLabel(toUi(text));
}

bool Controls::IsDlgButtonChecked(int id) const {
  wxWindow* w = GetDlgItem(id);
  // dynamic_cast of a null pointer gives null, so a missing id, like a control of another class,
  // ends at false without a check of its own.
  if (auto* c = dynamic_cast<wxCheckBox*>(w)) return c->GetValue();
  if (auto* r = dynamic_cast<wxRadioButton*>(w)) return r->GetValue();
  return false;
}

void Controls::CheckDlgButton(int id, bool check) {
  wxWindow* w = GetDlgItem(id);
  if (auto* c = dynamic_cast<wxCheckBox*>(w)) c->SetValue(check);
  if (auto* r = dynamic_cast<wxRadioButton*>(w)) r->SetValue(check);
}

void Controls::EnableDlgItem(int id, bool enable) {
  if (wxWindow* w = GetDlgItem(id)) w->Enable(enable);
}

}  // namespace plat
