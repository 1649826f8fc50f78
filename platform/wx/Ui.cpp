/*
 * Converts between program strings and toolkit strings, one byte for one character.
 */
#include "platform/wx/Ui.h"

#include "platform/Charset.h"

namespace plat {

wxString toUi(const std::string& cp1252) {
  wxString w;
  w.reserve(cp1252.size());
  // Read as unsigned, since bytes from 0x80 up could otherwise become negative before the lookup.
  for (unsigned char c : cp1252) w += wxUniChar(static_cast<wxUint32>(unicodeOf1252(c)));
  return w;
}

std::string fromUi(const wxString& text) {
  std::string out;
  out.reserve(text.length());
  for (wxUniChar ch : text) {
    unsigned char c;
    out += to1252(static_cast<char32_t>(ch.GetValue()), c) ? static_cast<char>(c) : '?';
  }
  return out;
}

}  // namespace plat
