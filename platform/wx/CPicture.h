// A picture loaded from a program resource, a file or a memory block; drawn
// stretched into a rectangle or tiled over one.
#pragma once
#include <wx/bitmap.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class wxDC;

class CPicture {
 public:
  CPicture();
  virtual ~CPicture();
  CPicture(const CPicture&) = delete;
  CPicture& operator=(const CPicture&) = delete;

  void freePicture();
  bool loadResource(int id, const char* typ);
  // A file larger than plat::kLimitPicture or other than a regular file is
  // not read.
  bool loadFile(const std::string& pfad);
  bool loadBuffer(const void* daten, size_t groesse);
  bool render(wxDC* dc, const wxRect& rect);
  bool tile(wxDC* dc, const wxRect& rect);

  bool istGeladen() const { return m_bild.IsOk(); }
  int32_t getBreite() const { return m_lBreite; }
  int32_t getHoehe() const { return m_lHoehe; }
  size_t getGroesse() const { return m_lGroesse; }
  const wxImage& getBild() const { return m_bild; }

  // HIMETRIC (1/100 mm) to pixels at 96 dpi, rounded as a multiply-divide.
  static int32_t himetricToPixel(int32_t himetric);
  // The origins at which tile draws; empty when a size is not positive.
  static std::vector<wxPoint> kachelPositionen(const wxRect& rect, int32_t breite, int32_t hoehe);

 private:
  wxImage m_bild;
  int32_t m_lHoehe = 0;
  size_t m_lGroesse = 0;
  int32_t m_lBreite = 0;
  wxBitmap m_bitmap;  // the picture at its own size, made on first draw
};
