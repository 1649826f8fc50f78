/*
 * Holds one decoded picture and draws it stretched or tiled. Resources and files both pass through
 * loadBuffer, which alone fills the image and its measures. Each load drops the old picture first,
 * so after a failed load the object is empty and drawing returns false.
 */
#include "platform/wx/CPicture.h"

#include <wx/dc.h>

#include <cstring>

#include "platform/RegularFile.h"
#include "platform/wx/Pictures.h"
#include "res/Ressourcen.h"

CPicture::CPicture() = default;
CPicture::~CPicture() { freePicture(); }

// The cached bitmap must go together with the image, or tile would keep drawing the previous
// picture.
void CPicture::freePicture() {
  m_bild = wxImage();
  m_bitmap = wxBitmap();
  m_lHoehe = 0;
  m_lGroesse = 0;
  m_lBreite = 0;
}

int32_t CPicture::himetricToPixel(int32_t himetric) {
  // MulDiv rounding: half away from zero
  int64_t z = int64_t(himetric) * 96;
  // The product is 64 bits wide, so no input overflows it. 13 gives (1248 + 1270) / 2540 = 0, 14
  // gives (1344 + 1270) / 2540 = 1.
  int64_t r = (z >= 0 ? z + 1270 : z - 1270) / 2540;
  return int32_t(r);
}

bool CPicture::loadResource(int id, const char* typ) {
  freePicture();
  const Ressource* r = findeRessource(typ, id);
  if (!r) return false;
  return loadBuffer(r->daten, r->groesse);
}

bool CPicture::loadFile(const std::string& pfad) {
  freePicture();
  std::string daten;
  if (!plat::readRegularFile(pfad, plat::kLimitPicture, daten).ok()) return false;
  return loadBuffer(daten.data(), daten.size());
}

bool CPicture::loadBuffer(const void* daten, size_t groesse) {
  freePicture();
  if (!daten || groesse == 0) return false;
  // imageFromMemory decodes from its own stream; the caller keeps the block
  wxImage bild = plat::imageFromMemory(daten, groesse);
  if (!bild.IsOk() || bild.GetWidth() <= 0 || bild.GetHeight() <= 0) return false;
  m_bild = bild;
  // The size of the encoded data in bytes, not of the decoded pixels.
  m_lGroesse = groesse;
  m_lBreite = bild.GetWidth();
  m_lHoehe = bild.GetHeight();
  return true;
}

bool CPicture::render(wxDC* dc, const wxRect& rect) {
  if (!dc || !m_bild.IsOk() || rect.width <= 0 || rect.height <= 0) return false;
  // Scaled anew on each call; m_bild keeps its own size, so repeated drawing loses no quality.
  wxImage skaliert = m_bild.Scale(rect.width, rect.height, wxIMAGE_QUALITY_BILINEAR);
  if (!skaliert.IsOk()) return false;
  dc->DrawBitmap(wxBitmap(skaliert), rect.x, rect.y, true);
  return true;
}

std::vector<wxPoint> CPicture::kachelPositionen(const wxRect& rect, int32_t breite, int32_t hoehe) {
  std::vector<wxPoint> p;
  // a zero step would never leave the loop
  if (breite <= 0 || hoehe <= 0) return p;
  // Tiles at the right and bottom may reach past the rectangle: 100 by 50 with tiles of 40 by 30
  // gives x = 0, 40, 80 and y = 0, 30.
  for (int y = rect.y; y < rect.y + rect.height; y += hoehe)
    for (int x = rect.x; x < rect.x + rect.width; x += breite) p.emplace_back(x, y);
  return p;
}

bool CPicture::tile(wxDC* dc, const wxRect& rect) {
  if (!dc || !m_bild.IsOk() || m_lBreite <= 0 || m_lHoehe <= 0) return false;
  if (!m_bitmap.IsOk()) m_bitmap = wxBitmap(m_bild);
  if (!m_bitmap.IsOk()) return false;
  bool ok = false;
  for (const wxPoint& p : kachelPositionen(rect, m_lBreite, m_lHoehe)) {
    dc->DrawBitmap(m_bitmap, p.x, p.y, false);
    ok = true;
  }
  return ok;
}
