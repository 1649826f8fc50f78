/*
 * Shows a message box by translating the program's style bits to toolkit flags and the pressed
 * button back to the program's codes. While a script is installed the message is recorded instead
 * and the next queued answer returned as it stands. Installing and uninstalling both clear the
 * script's answers and records, so they must be read before uninstall.
 */
#include "platform/wx/MessageBox.h"

#include <wx/generic/msgdlgg.h>
#include <wx/msgdlg.h>

#include "platform/wx/Ui.h"

namespace plat {

namespace {
struct ScriptState {
  bool active = false;
  std::deque<int> answers;
  std::vector<ShownMessage> shown;
  std::vector<std::string> errors;
};
ScriptState& state() {
  static ScriptState s;
  return s;
}
}  // namespace

void MessageScript::install() { state() = ScriptState{true, {}, {}, {}}; }
void MessageScript::uninstall() { state() = ScriptState{}; }
bool MessageScript::installed() { return state().active; }
void MessageScript::answer(int button) { state().answers.push_back(button); }
std::vector<ShownMessage>& MessageScript::shown() { return state().shown; }
std::vector<std::string>& MessageScript::errors() { return state().errors; }
size_t MessageScript::unanswered() { return state().answers.size(); }

int messageBox(const std::string& text, const std::string& caption, unsigned style,
               wxWindow* parent) {
  ScriptState& s = state();
  if (s.active) {
    s.shown.push_back({text, caption, style});
    if (s.answers.empty()) {
      s.errors.push_back("unerwartete Meldung: " + caption + ": " + text);
      // The caller still needs a button code: No for both yes/no kinds, OK for the rest,
      // MB_OKCANCEL included.
      return (style & 0xF) == MB_YESNO || (style & 0xF) == MB_YESNOCANCEL ? IDNO : IDOK;
    }
    int a = s.answers.front();
    s.answers.pop_front();
    return a;
  }
  long wxStyle = 0;
  // The low four bits choose the buttons and the next four the icon: 0x124 is yes/no (0x4) with a
  // question icon (0x20) and the second button as default (0x100).
  switch (style & 0xF) {
    case MB_OKCANCEL: wxStyle = wxOK | wxCANCEL; break;
    case MB_YESNO: wxStyle = wxYES_NO; break;
    case MB_YESNOCANCEL: wxStyle = wxYES_NO | wxCANCEL; break;
    default: wxStyle = wxOK; break;
  }
  switch (style & 0xF0) {
    case MB_ICONERROR: wxStyle |= wxICON_ERROR; break;
    case MB_ICONQUESTION: wxStyle |= wxICON_QUESTION; break;
    case MB_ICONWARNING: wxStyle |= wxICON_WARNING; break;
    case MB_ICONINFORMATION: wxStyle |= wxICON_INFORMATION; break;
    default: break;
  }
  // The second button is No where there is a yes/no pair, otherwise Cancel.
  if (style & MB_DEFBUTTON2) wxStyle |= (wxStyle & wxYES_NO) ? wxNO_DEFAULT : wxCANCEL_DEFAULT;
  // The program's texts break lines with "\r" as well; the toolkit wants "\n".
  std::string anzeige;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      anzeige += '\n';
      // A pair counts as one break: "a\r\nb" becomes "a\nb", while "a\r\rb" keeps two.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      anzeige += text[i];
    }
  }
  // The toolkit's own box shows no icon on this desktop and names its
  // buttons in English; the generic one draws the icon and takes the labels.
  wxGenericMessageDialog dlg(parent, toUi(anzeige), toUi(caption), wxStyle);
  dlg.SetYesNoCancelLabels(toUi("&Ja"), toUi("&Nein"), toUi("Abbrechen"));
  dlg.SetOKCancelLabels(toUi("OK"), toUi("Abbrechen"));
  switch (dlg.ShowModal()) {
    case wxID_YES: return IDYES;
    case wxID_NO: return IDNO;
    case wxID_CANCEL: return IDCANCEL;
    default: return IDOK;
  }
}

}  // namespace plat
