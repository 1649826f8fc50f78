#include "platform/wx/Shell.h"

#include <wx/stdpaths.h>
#include <wx/utils.h>

#include "platform/Paths.h"
#include "platform/wx/Ui.h"

namespace plat {

namespace {
struct ScriptState {
  bool active = false;
  bool result = true;
  std::vector<std::string> opened;
};
ScriptState& script() {
  static ScriptState s;
  return s;
}
std::string& desktopOverride() {
  static std::string folder;
  return folder;
}

bool startsWithNoCase(const std::string& text, const char* prefix) {
  for (size_t i = 0; prefix[i]; ++i) {
    if (i >= text.size()) return false;
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c + 32);
    if (c != static_cast<unsigned char>(prefix[i])) return false;
  }
  return true;
}
}  // namespace

void ShellScript::install(bool result) { script() = ScriptState{true, result, {}}; }
void ShellScript::uninstall() { script() = ScriptState{}; }
bool ShellScript::installed() { return script().active; }
std::vector<std::string>& ShellScript::opened() { return script().opened; }

bool isOpenableAddress(const std::string& address) {
  for (unsigned char c : address)
    if (c < 0x20 || c == 0x7F) return false;
  return (startsWithNoCase(address, "http://") && address.size() > 7) ||
         (startsWithNoCase(address, "https://") && address.size() > 8) ||
         (startsWithNoCase(address, "mailto:") && address.size() > 7);
}

bool openAddress(const std::string& address) {
  if (!isOpenableAddress(address)) return false;
  ScriptState& s = script();
  if (s.active) {
    s.opened.push_back(address);
    return s.result;
  }
  return wxLaunchDefaultBrowser(toUi(address));
}

bool openDocument(const std::string& path) {
  if (path.empty() || !isFile(path)) return false;
  ScriptState& s = script();
  if (s.active) {
    s.opened.push_back(path);
    return s.result;
  }
  // A file name of this system: the bytes as the file system has them.
  return wxLaunchDefaultApplication(wxString(path.c_str(), *wxConvFileName));
}

std::string desktopFolder() {
  if (!desktopOverride().empty()) return desktopOverride();
  // A folder name of this system, not a program text: its bytes as the file
  // system has them.
  wxString ordner = wxStandardPaths::Get().GetUserDir(wxStandardPaths::Dir_Desktop);
  return addSlash(std::string(ordner.fn_str()));
}

std::string fileSystemPath(const wxString& path) {
  wxCharBuffer bytes = path.fn_str();
  return bytes.data() ? std::string(bytes.data(), bytes.length()) : std::string();
}

void setDesktopFolder(const std::string& folder) {
  desktopOverride() = folder.empty() ? std::string() : addSlash(folder);
}

}  // namespace plat
