#include "platform/wx/Ui.h"

namespace plat {

namespace {
// Windows-1252 0x80-0x9F; the undefined codes map to themselves as in Windows.
const wchar_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                           0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                           0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                           0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
}  // namespace

wxString toUi(const std::string& cp1252) {
  std::wstring w;
  w.reserve(cp1252.size());
  for (unsigned char c : cp1252) w += (c >= 0x80 && c < 0xA0) ? kHigh[c - 0x80] : wchar_t(c);
  return wxString(w);
}

std::string fromUi(const wxString& text) {
  std::string out;
  out.reserve(text.length());
  for (wxUniChar ch : text) {
    wxUint32 u = ch.GetValue();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
      out += static_cast<char>(u);
      continue;
    }
    char c = '?';
    for (int i = 0; i < 32; ++i)
      if (kHigh[i] == static_cast<wchar_t>(u)) c = static_cast<char>(0x80 + i);
    out += c;
  }
  return out;
}

}  // namespace plat
