// The shell: opening an address, the user's desktop folder. Tests record the
// addresses instead of starting a browser.
#pragma once
#include <wx/string.h>

#include <string>
#include <vector>

namespace plat {

// Opens an http, https or mailto address with the user's browser or mail
// program, never through a command line. Anything else is refused (false).
bool openAddress(const std::string& address);
bool isOpenableAddress(const std::string& address);
// Opens a local document (a file path, the file system's bytes) with the
// desktop's program for its kind; the caller decides which kinds may be opened.
bool openDocument(const std::string& path);

// The test seam: while installed nothing is started; every address handed to
// openAddress and every document handed to openDocument is recorded, and the
// seam answers with the given result.
class ShellScript {
 public:
  static void install(bool result = true);
  static void uninstall();
  static bool installed();
  static std::vector<std::string>& opened();
};

// The user's desktop folder with a trailing "/" by the XDG user-dirs rule
// (XDG_DESKTOP_DIR, else ~/Desktop), empty when the user has none (it is set
// to the home folder); tests may set another one (empty: back to the rule).
std::string desktopFolder();
void setDesktopFolder(const std::string& folder);

// A path the toolkit hands over (a dropped file) as the file system's bytes:
// not turned into program text and not cut, so every file can be opened.
std::string fileSystemPath(const wxString& path);

}  // namespace plat
