// File choosers: the toolkit's open and save dialogs. Paths are the file
// system's bytes; titles and filters are Windows-1252. Tests install a script
// of answers and read back every request.
#pragma once
#include <string>
#include <vector>

class wxWindow;

namespace plat {

struct FileRequest {
  bool save = false;        // save-as, else open
  std::string title;        // Windows-1252
  std::string filter;       // "text|pattern|..." with the program's "||" end allowed
  std::string initialPath;  // folder and proposed name; the folder may be missing
  std::string folder;       // start folder when initialPath has none
  bool overwritePrompt = false;
  bool mustExist = false;  // open: the file must exist
};

// True and the chosen path when the user confirmed. The chosen path is the
// toolkit's as typed: a default extension is the caller's business.
bool chooseFile(wxWindow* parent, const FileRequest& request, std::string& path);

// The test seam: while installed no dialog appears. Each request takes the
// next answer; a request without an answer is an error and cancels.
class FileChooserScript {
 public:
  static void install();
  static void uninstall();
  static bool installed();
  static void answer(const std::string& path);  // queue a confirmed choice
  static void cancel();                         // queue a cancel
  static std::vector<FileRequest>& requests();
  static std::vector<std::string>& errors();
  static size_t unanswered();
};

// The toolkit's wildcard for a program filter: "||" at the end is dropped.
std::string toolkitWildcard(const std::string& filter);

}  // namespace plat
