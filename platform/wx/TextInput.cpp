/*
 * Filters the toolkit's events ahead of their normal handling to keep letters without a
 * Windows-1252 form out of text fields. Keys are swallowed before the field gets them, a paste is
 * judged by the clipboard's content and refused whole, and text that is already in the field is
 * cleaned afterwards. One filter object, registered once, serves the whole process.
 */
#include "platform/wx/TextInput.h"

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/dataobj.h>
#include <wx/event.h>
#include <wx/textctrl.h>
#include <wx/textentry.h>
#include <wx/utils.h>

#include <cstdio>

#include "platform/Charset.h"
#include "platform/wx/MessageBox.h"

namespace plat {

namespace {

// The window and text entry classes are separate bases of a text control or combo box, hence the
// cross cast; other event sources give null and are left alone.
wxTextEntry* eingabeVon(wxEvent& e) {
  auto* w = dynamic_cast<wxWindow*>(e.GetEventObject());
  return w ? dynamic_cast<wxTextEntry*>(w) : nullptr;
}

// Control characters below 0x20 are let through, so Tab, Return and line breaks do not count as
// refused letters.
bool zeichenOhneForm(wxUint32 u) { return u >= 0x20 && !has1252Form(static_cast<char32_t>(u)); }

class TextGuard : public wxEventFilter {
 public:
  int FilterEvent(wxEvent& e) override {
    const wxEventType t = e.GetEventType();
    if (t == wxEVT_KEY_DOWN || t == wxEVT_CHAR) return taste(static_cast<wxKeyEvent&>(e));
    if (t == wxEVT_TEXT_PASTE) return einfuegen(e);
    if (t == wxEVT_TEXT) pruefeInhalt(e);
    return Event_Skip;
  }

 private:
  // A key whose letter has no form: the field never sees it.
  int taste(wxKeyEvent& e) {
    // Shortcuts with Ctrl or Alt are commands, not text, and pass untouched.
    if (!eingabeVon(e) || e.ControlDown() || e.AltDown()) return Event_Skip;
    wxChar u = e.GetUnicodeKey();
    if (u == WXK_NONE || !zeichenOhneForm(static_cast<wxUint32>(u))) return Event_Skip;
    wxBell();
    return Event_Processed;
  }

  int einfuegen(wxEvent& e) {
    if (!eingabeVon(e)) return Event_Skip;
    wxString text;
    // The paste event does not carry the text, so it is read from the clipboard. If nothing can be
    // read, text stays empty and the paste goes on; the text event that follows checks the field's
    // content.
    if (wxTheClipboard->Open()) {
      if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT)) {
        wxTextDataObject daten;
        if (wxTheClipboard->GetData(daten)) text = daten.GetText();
      }
      wxTheClipboard->Close();
    }
    std::u32string ohne = lettersWithout1252Form(text);
    if (ohne.empty()) return Event_Skip;
    // The letters are distinct, so a paste with the same refused letter three times still counts
    // as one and only beeps.
    if (ohne.size() == 1) {
      wxBell();
    } else {
      auto* w = dynamic_cast<wxWindow*>(e.GetEventObject());
      wxWindow* oben = w ? wxGetTopLevelParent(w) : nullptr;
      // after the paste's own handling, so that no modal loop runs inside it
      wxTheApp->CallAfter([ohne, oben] {
        messageBox(refusedLettersMessage(ohne), "Hinweis", MB_OK | MB_ICONWARNING, oben);
      });
    }
    return Event_Processed;
  }

  // What came in another way (a drop, the selection, an input method).
  void pruefeInhalt(wxEvent& e) {
    wxTextEntry* f = eingabeVon(e);
    if (!f || imGange) return;
    wxString wert = f->GetValue();
    if (lettersWithout1252Form(wert).empty()) return;
    long punkt = f->GetInsertionPoint();
    wxString rein;
    long vorPunkt = 0, i = 0;
    for (wxUniChar c : wert) {
      // Refused letters before the cursor are counted to move it back: in "aXbc" with X refused
      // and the cursor at 3, one is counted and the cursor ends at 2.
      if (zeichenOhneForm(c.GetValue())) {
        if (i < punkt) ++vorPunkt;
      } else {
        rein += c;
      }
      ++i;
    }
    // Keeps a text event raised by the correction itself from starting another correction.
    imGange = true;
    f->ChangeValue(rein);
    f->SetInsertionPoint(punkt - vorPunkt);
    imGange = false;
    wxBell();
  }

  bool imGange = false;
};

}  // namespace

void installTextGuard() {
  // A second filter would handle each event twice, so later calls do nothing.
  static TextGuard* waechter = nullptr;
  if (waechter) return;
  waechter = new TextGuard();  // lives as long as the process
  wxEvtHandler::AddFilter(waechter);
}

std::u32string lettersWithout1252Form(const wxString& text) {
  std::u32string r;
  for (wxUniChar c : text) {
    char32_t u = static_cast<char32_t>(c.GetValue());
    // The search in the result drops repeats and keeps the order of first occurrence.
    if (zeichenOhneForm(u) && r.find(u) == std::u32string::npos) r += u;
  }
  return r;
}

std::string refusedLettersMessage(const std::u32string& letters) {
  std::string namen;
  for (char32_t u : letters) {
    // Room enough: %04X pads to four digits and needs at most eight for a 32-bit value, so ten
    // characters and the terminator.
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(u));
    if (!namen.empty()) namen += ", ";
    namen += code;
  }
  return "Der Text wurde nicht eingefügt: Diese Zeichen kann Quillor nicht speichern (" + namen +
         ").";
}

}  // namespace plat
