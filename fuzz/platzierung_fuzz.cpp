// The placement text of a window in the settings: ten numbers and the
// extra, parsed and handed to a window that computes its size from the
// rectangle as the toolkit's adapter does.
#include <cstdlib>

#include "app/CApplikation.h"
#include "fuzz/FuzzHilfe.h"
#include "platform/Placement.h"
#include "platform/Registry.h"

namespace {
class Fenster : public plat::PlaceableWindow {
 public:
  bool getPlacement(plat::WindowPlacement& p) override {
    p = stand;
    return true;
  }
  bool setPlacement(const plat::WindowPlacement& p) override {
    // Width and height as the adapter takes them.
    breite = p.right - p.left;
    hoehe = p.bottom - p.top;
    stand = p;
    return true;
  }
  plat::WindowPlacement stand;
  int32_t breite = 0, hoehe = 0;
};
}  // namespace

std::vector<std::string> fuzzSaat() {
  plat::WindowPlacement p;
  p.left = 10;
  p.top = 20;
  p.right = 810;
  p.bottom = 620;
  int extra = 276;
  std::vector<std::string> saat = {CApplikation::formatierePlatzierung(p, &extra),
                                   CApplikation::formatierePlatzierung(p, nullptr)};
  p.showCmd = plat::SHOW_MAXIMIZED;
  p.left = -1200;
  saat.push_back(CApplikation::formatierePlatzierung(p, &extra));
  saat.push_back("1,2,3,");
  saat.push_back(",,,,,,,,,,,,,");
  saat.push_back("0,1,-1,-1,-1,-1, 7x,+8,-0,99,");
  return saat;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  CApplikation& app = fuzzhilfe::app();
  std::string text(reinterpret_cast<const char*>(daten), groesse);
  int32_t zahlen[11];
  int n = CApplikation::parsePlatzierung(text, zahlen);
  // -1: a number does not fit 32 bits.
  if (n < -1 || n > 11) std::abort();
  if (!plat::Registry::writeString("WP_fuzz", text)) std::abort();
  Fenster f;
  int extra = -5;
  BOOL ok = app.ladeFensterPosition("WP_fuzz", &f, &extra);
  // The store gives the program at most 255 bytes of a text; a text of
  // numbers beyond 32 bits is refused, one of fewer than ten numbers leaves
  // the window as it is.
  if (ok && (text.size() > 255 || n < 0)) std::abort();
  if (!ok && text.size() <= 255 && n >= 0 && n < 10) std::abort();
  if (ok && n < 10 && f.breite != 0) std::abort();
  Fenster g;
  app.ladeFensterPosition("WP_fuzz", &g, nullptr);
  return 0;
}
