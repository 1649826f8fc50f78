/*
 * Moves plain text between Windows-1252 strings and the system clipboard, opening it for each
 * transfer and closing it again; one shared flag makes both directions fail before opening.
 */
#include "platform/wx/Clipboard.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include "platform/wx/Ui.h"

namespace plat {

namespace {
bool& blockedFlag() {
  static bool blocked = false;
  return blocked;
}
}  // namespace

void setClipboardBlocked(bool blocked) { blockedFlag() = blocked; }

bool putClipboardText(const std::string& cp1252) {
  if (blockedFlag() || !wxTheClipboard->Open()) return false;
  wxTheClipboard->Clear();
  // The clipboard takes ownership of the data object, so it must not be deleted here.
  bool ok = wxTheClipboard->SetData(new wxTextDataObject(toUi(std::string(cp1252.c_str()))));
  wxTheClipboard->Close();
  return ok;
}

bool getClipboardText(std::string& cp1252) {
  if (blockedFlag() || !wxTheClipboard->Open()) return false;
  bool ok = false;
  if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT)) {
    wxTextDataObject data;
    ok = wxTheClipboard->GetData(data);
    // On failure the caller's string stays as it was.
    if (ok) cp1252 = fromUi(data.GetText());
  }
  wxTheClipboard->Close();
  return ok;
}

}  // namespace plat
