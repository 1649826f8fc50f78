// The toolkit's edge: program texts are Windows-1252, the toolkit's are Unicode.
#pragma once
#include <string>
#include <wx/string.h>

namespace plat {

wxString toUi(const std::string& cp1252);
std::string fromUi(const wxString& text);  // characters outside Windows-1252 become '?'

}  // namespace plat
