// What the box editor and the cover-link dialog share: the file choice of a
// cover picture, the placeholder picture and the drawn cover frame.
#pragma once
#include <string>

class CPicture;
class wxWindow;

namespace coverwahl {
// The longest path a cover link keeps (its file holds one such line).
constexpr size_t MAX_PFAD = 259;
// Asks for a picture file, starting in "LastPicPath" (the home folder when
// that is no folder); on a choice stores its folder as "LastPicPath".
bool waehleDatei(wxWindow* eltern, std::string& pfad);
// The placeholder picture of an object without a cover.
void ladePlatzhalter(CPicture& bild);
}  // namespace coverwahl
