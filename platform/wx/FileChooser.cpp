/*
 * Obtains a file path from wxFileDialog or, while a script is installed, from a queue of prepared
 * answers. Both routes report through the same return value and path argument, so callers need no
 * special case. The script is one state for the whole process; installing and uninstalling each
 * discard queued answers and recorded requests, so answers are queued after install and results
 * read before uninstall.
 */
#include "platform/wx/FileChooser.h"

#include <wx/filedlg.h>
#include <wx/filename.h>

#include <deque>
#include <optional>

#include "platform/Charset.h"
#include "platform/Paths.h"
#include "platform/wx/Ui.h"

namespace plat {

namespace {
struct ScriptState {
  bool active = false;
  std::deque<std::optional<std::string>> answers;
  std::vector<FileRequest> requests;
  std::vector<std::string> errors;
};
ScriptState& script() {
  static ScriptState s;
  return s;
}
// A path as the toolkit shows it; bytes that are no name of the file
// system's encoding are shown as well as a program text can.
wxString pfadUi(const std::string& path) {
  // Bytes that do not convert give an empty string, so an empty result for a non-empty path marks
  // the failure.
  wxString w(path.c_str(), *wxConvFileName);
  return w.empty() && !path.empty() ? toUi(textFromPath(path)) : w;
}
}  // namespace

// "Text|*.txt||" becomes "Text|*.txt"; a bar left at the end would count as a further, empty part.
std::string toolkitWildcard(const std::string& filter) {
  std::string w = filter;
  while (!w.empty() && w.back() == '|') w.pop_back();
  return w;
}

bool chooseFile(wxWindow* parent, const FileRequest& request, std::string& path) {
  ScriptState& s = script();
  if (s.active) {
    s.requests.push_back(request);
    if (s.answers.empty()) {
      s.errors.push_back("unerwartete Dateiauswahl: " + request.title);
      return false;
    }
    std::optional<std::string> a = std::move(s.answers.front());
    s.answers.pop_front();
    // A queued cancel uses up its answer and leaves path as the caller had it.
    if (!a) return false;
    path = *a;
    return true;
  }
  PathParts teile = splitPath(request.initialPath);
  // A folder inside initialPath wins over request.folder.
  std::string ordner = teile.folder.empty() ? request.folder : teile.folder;
  if (!ordner.empty() && !isFolder(ordner)) ordner.clear();  // the toolkit's own then
  long style = request.save ? wxFD_SAVE : wxFD_OPEN;
  if (request.save && request.overwritePrompt) style |= wxFD_OVERWRITE_PROMPT;
  if (!request.save && request.mustExist) style |= wxFD_FILE_MUST_EXIST;
  wxFileDialog dlg(parent, toUi(request.title), pfadUi(ordner), pfadUi(teile.name + teile.ext),
                   toUi(toolkitWildcard(request.filter)), style | wxRESIZE_BORDER);
  if (dlg.ShowModal() != wxID_OK) return false;
  path = std::string(dlg.GetPath().fn_str());
  return true;
}

void FileChooserScript::install() { script() = ScriptState{true, {}, {}, {}}; }
void FileChooserScript::uninstall() { script() = ScriptState{}; }
bool FileChooserScript::installed() { return script().active; }
void FileChooserScript::answer(const std::string& path) { script().answers.emplace_back(path); }
void FileChooserScript::cancel() { script().answers.emplace_back(std::nullopt); }
std::vector<FileRequest>& FileChooserScript::requests() { return script().requests; }
std::vector<std::string>& FileChooserScript::errors() { return script().errors; }
size_t FileChooserScript::unanswered() { return script().answers.size(); }

}  // namespace plat
