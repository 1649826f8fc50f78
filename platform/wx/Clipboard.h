// The clipboard: plain text only.
#pragma once
#include <string>

namespace plat {

// Puts the Windows-1252 text (up to its first NUL) on the clipboard; false
// when the clipboard cannot be opened.
bool putClipboardText(const std::string& cp1252);
// The clipboard's text, or false when it holds none.
bool getClipboardText(std::string& cp1252);

// Test seam: the clipboard refuses to open, as when another program holds it.
void setClipboardBlocked(bool blocked);

}  // namespace plat
