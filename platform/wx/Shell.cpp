#include "platform/wx/Shell.h"

#include <pwd.h>
#include <unistd.h>
#include <wx/utils.h>

#include <cstdlib>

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

namespace {
std::string homeFolder() {
  const char* h = std::getenv("HOME");
  if (h && *h == '/') return h;
  const passwd* pw = ::getpwuid(::getuid());
  return pw && pw->pw_dir ? std::string(pw->pw_dir) : std::string();
}

// The value of XDG_DESKTOP_DIR in the user-dirs file: "$HOME/..." or an
// absolute path in double quotes, backslash escapes taken; the last line
// wins as in the shell. Empty when the file or the key is missing.
bool desktopAusUserDirs(const std::string& text, const std::string& home, std::string& ordner) {
  bool gefunden = false;
  size_t start = 0;
  while (start < text.size()) {
    size_t ende = text.find('\n', start);
    if (ende == std::string::npos) ende = text.size();
    std::string zeile = text.substr(start, ende - start);
    start = ende + 1;
    size_t p = zeile.find_first_not_of(" \t");
    if (p == std::string::npos || zeile.compare(p, 17, "XDG_DESKTOP_DIR=\"") != 0) continue;
    std::string wert;
    bool zu = false;
    for (size_t i = p + 17; i < zeile.size(); ++i) {
      if (zeile[i] == '\\' && i + 1 < zeile.size()) {
        wert += zeile[++i];
      } else if (zeile[i] == '"') {
        zu = true;
        break;
      } else {
        wert += zeile[i];
      }
    }
    if (!zu) continue;
    if (wert.compare(0, 5, "$HOME") == 0 && (wert.size() == 5 || wert[5] == '/'))
      wert = home + wert.substr(5);
    else if (wert.empty() || wert[0] != '/')
      continue;  // neither form: the line is not taken
    ordner = wert;
    gefunden = true;
  }
  return gefunden;
}
}  // namespace

std::string desktopFolder() {
  if (!desktopOverride().empty()) return desktopOverride();
  // The XDG user-dirs rule: XDG_DESKTOP_DIR in "user-dirs.dirs" of the
  // configuration folder, else ~/Desktop. A desktop set to the home folder
  // itself is the user's way of having none. Folder names are the file
  // system's bytes, not program texts.
  std::string home = homeFolder();
  if (home.empty()) return std::string();
  const char* konfig = std::getenv("XDG_CONFIG_HOME");
  std::string datei = (konfig && *konfig == '/' ? std::string(konfig) : home + "/.config") +
                      "/user-dirs.dirs";
  std::string text, ordner = home + "/Desktop";
  if (isFile(datei) && readFile(datei, text)) desktopAusUserDirs(text, home, ordner);
  while (ordner.size() > 1 && ordner.back() == '/') ordner.pop_back();
  std::string h = home;
  while (h.size() > 1 && h.back() == '/') h.pop_back();
  if (ordner == h || ordner == "/") return std::string();
  return addSlash(ordner);
}

std::string fileSystemPath(const wxString& path) {
  wxCharBuffer bytes = path.fn_str();
  return bytes.data() ? std::string(bytes.data(), bytes.length()) : std::string();
}

void setDesktopFolder(const std::string& folder) {
  desktopOverride() = folder.empty() ? std::string() : addSlash(folder);
}

}  // namespace plat
