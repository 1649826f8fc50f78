// Message boxes with the program's button and icon codes. Tests replace the
// dialog with a script of answers and read back every message shown.
#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

class wxWindow;

namespace plat {

enum : unsigned {
  MB_OK = 0x0,
  MB_OKCANCEL = 0x1,
  MB_YESNOCANCEL = 0x3,
  MB_YESNO = 0x4,
  MB_ICONERROR = 0x10,
  MB_ICONQUESTION = 0x20,
  MB_ICONWARNING = 0x30,
  MB_ICONINFORMATION = 0x40,
  MB_DEFBUTTON2 = 0x100,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

// Shows a modal message box; text and caption are Windows-1252. Returns the
// pressed button (IDOK, IDCANCEL, IDYES, IDNO).
int messageBox(const std::string& text, const std::string& caption = "Quillor",
               unsigned style = MB_OK, wxWindow* parent = nullptr);

struct ShownMessage {
  std::string text, caption;
  unsigned style;
};

// The test seam: while a script is installed no dialog appears. Each message
// takes the next answer; a message without an answer is an error.
class MessageScript {
 public:
  static void install();
  static void uninstall();
  static bool installed();
  static void answer(int button);  // queue an answer
  static std::vector<ShownMessage>& shown();
  static std::vector<std::string>& errors();
  static size_t unanswered();
};

}  // namespace plat
