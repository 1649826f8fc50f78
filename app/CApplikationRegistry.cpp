// Registry settings and window placements.
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "app/CApplikation.h"
#include "platform/Registry.h"

using plat::Registry;

namespace {
// A getter of the option family: the stored number, or the default when the
// value is missing; false (number untouched) when the key is missing.
BOOL leseZahl(const char* name, int32_t vorgabe, int32_t& wert) {
  if (!Registry::keyExists()) return FALSE;
  uint32_t v;
  // The default is only handed out, not stored, unlike in leseDword. The cast keeps the bit
  // pattern, so a stored 0xFFFFFFFF comes back as -1.
  wert = Registry::readDword(name, v) ? static_cast<int32_t>(v) : vorgabe;
  return TRUE;
}
}  // namespace

// wert goes in as the default and comes out as the setting. A missing value is created from that
// default, but a missing key is not: then nothing is read or written.
void CApplikation::leseDword(const std::string& name, int32_t& wert) {
  if (!Registry::keyExists()) return;
  uint32_t v;
  if (Registry::readDword(name, v))
    wert = static_cast<int32_t>(v);
  else
    Registry::writeDword(name, static_cast<uint32_t>(wert));
}

BOOL CApplikation::schreibeDword(const std::string& name, uint32_t wert) {
  return Registry::writeDword(name, wert);
}

BOOL CApplikation::leseString(const std::string& name, std::string& wert) {
  std::string v;
  // A text of more than 255 bytes is refused rather than cut, and wert stays as it was.
  if (!Registry::readString(name, v) || v.size() > 255) return FALSE;
  wert = v;
  return TRUE;
}

BOOL CApplikation::schreibeString(const std::string& name, const std::string& wert) {
  return Registry::writeString(name, wert);
}

// Reads the registry itself instead of using leseString, whose limit of 255 would refuse addresses
// of 256 to 259 bytes. getLastPicPath does the same for paths.
BOOL CApplikation::getImportUrl(std::string& url) {
  std::string v;
  if (!Registry::readString("ImportUrl", v) || v.size() > 259) return FALSE;
  url = v;
  return TRUE;
}

BOOL CApplikation::setImportUrl(const std::string& url) {
  return Registry::writeString("ImportUrl", url);
}

BOOL CApplikation::getLastPicPath(std::string& pfad) {
  std::string v;
  if (!Registry::readString("LastPicPath", v) || v.size() > 259) return FALSE;
  pfad = v;
  return TRUE;
}

BOOL CApplikation::setLastPicPath(const std::string& pfad) {
  return Registry::writeString("LastPicPath", pfad);
}

BOOL CApplikation::getOptions(int32_t& w) { return leseZahl("Options", 47118, w); }
BOOL CApplikation::setOptions(int32_t w) { return Registry::writeDword("Options", uint32_t(w)); }
BOOL CApplikation::getOptions2(int32_t& w) { return leseZahl("Options2", 12, w); }
BOOL CApplikation::setOptions2(int32_t w) { return Registry::writeDword("Options2", uint32_t(w)); }
BOOL CApplikation::getFilmTitelSuche(int32_t& w) { return leseZahl("FilmTitelSuche", 7, w); }
BOOL CApplikation::setFilmTitelSuche(int32_t w) {
  return Registry::writeDword("FilmTitelSuche", uint32_t(w));
}
BOOL CApplikation::getFilter(int32_t& w) { return leseZahl("Filter", -1, w); }
BOOL CApplikation::setFilter(int32_t w) { return Registry::writeDword("Filter", uint32_t(w)); }
BOOL CApplikation::getXMLFilter(int32_t& w) { return leseZahl("XMLFilter", -1, w); }
BOOL CApplikation::setXMLFilter(int32_t w) { return Registry::writeDword("XMLFilter", uint32_t(w)); }
BOOL CApplikation::getMaxFilmeAufklappen(int32_t& w) {
  return leseZahl("MaxFilmeAufklappen", 10, w);
}
BOOL CApplikation::setMaxFilmeAufklappen(int32_t w) {
  return Registry::writeDword("MaxFilmeAufklappen", uint32_t(w));
}

std::string CApplikation::formatierePlatzierung(const plat::WindowPlacement& p, const int* extra) {
  // A minimized window is stored as a normal one, so that it does not come back minimized at the
  // next start.
  int32_t show = p.showCmd == plat::SHOW_MINIMIZED ? plat::SHOW_NORMAL : p.showCmd;
  // The comma after the last number is required: parsePlatzierung accepts a number only when a
  // comma follows it.
  std::string text = formatiere("%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,", p.flags, show, p.minX, p.minY,
                                p.maxX, p.maxY, p.left, p.top, p.right, p.bottom);
  if (extra) text += formatiere("%d,", *extra);
  return text;
}

// Returns how many numbers were read, 0 to 11, or -1 for one out of range; zahlen may then be
// partly filled. "1,2,3" gives 2, because the 3 has no comma after it. An empty field counts as 0,
// and text after the eleventh number is ignored.
int CApplikation::parsePlatzierung(const std::string& text, int32_t zahlen[11]) {
  int n = 0;
  size_t start = 0;
  while (n < 11) {
    size_t komma = text.find(',', start);
    if (komma == std::string::npos) break;
    // Read as atoi does (blanks, sign, digits up to the first other
    // character), but a number beyond 32 bits refuses the whole text.
    std::string teil = text.substr(start, komma - start);
    // strtoll sets errno on overflow but does not reset it on success, so an old ERANGE would
    // refuse a good number.
    errno = 0;
    long long wert = std::strtoll(teil.c_str(), nullptr, 10);
    if (errno == ERANGE || wert < INT32_MIN || wert > INT32_MAX) return -1;
    zahlen[n++] = static_cast<int32_t>(wert);
    start = komma + 1;
  }
  return n;
}

BOOL CApplikation::speichereFensterPosition(const std::string& name, plat::PlaceableWindow* fenster,
                                            const int* extra) {
  if (!fenster) return FALSE;
  plat::WindowPlacement p;
  if (!fenster->getPlacement(p)) return FALSE;
  return Registry::writeString(name, formatierePlatzierung(p, extra));
}

BOOL CApplikation::ladeFensterPosition(const std::string& name, plat::PlaceableWindow* fenster,
                                       int* extra) {
  if (!fenster) return FALSE;
  std::string text;
  if (!leseString(name, text)) return FALSE;
  int32_t z[11] = {};
  int n = parsePlatzierung(text, z);
  // A text whose numbers or rectangle do not fit 32 bits is refused.
  if (n < 0) return FALSE;
  // Width and height are computed in 64 bits, since the difference of two valid 32-bit numbers can
  // overflow: left -2147483648 and right 1 give 2147483649. With fewer than ten numbers there is
  // no rectangle to test.
  if (n >= 10 && (int64_t{z[8]} - z[6] > INT32_MAX || int64_t{z[8]} - z[6] < INT32_MIN ||
                  int64_t{z[9]} - z[7] > INT32_MAX || int64_t{z[9]} - z[7] < INT32_MIN))
    return FALSE;
  if (n >= 10) {
    plat::WindowPlacement p;
    p.flags = z[0];
    // Checked again on loading, because the stored text may still carry the minimized state.
    p.showCmd = z[1] == plat::SHOW_MINIMIZED ? plat::SHOW_NORMAL : z[1];
    p.minX = z[2];
    p.minY = z[3];
    p.maxX = z[4];
    p.maxY = z[5];
    p.left = z[6];
    p.top = z[7];
    p.right = z[8];
    p.bottom = z[9];
    fenster->setPlacement(p);
  }
  // Only a full set of eleven numbers carries the extra value; otherwise the caller gets 200. A
  // text with fewer than ten numbers leaves the window where it is but still counts as loaded.
  if (extra) *extra = n == 11 ? z[10] : 200;
  return TRUE;
}

// Removes the placement stored under this one name; those saved under other names remain.
void CApplikation::loescheFensterPosition() { Registry::deleteValue("WP_main"); }
