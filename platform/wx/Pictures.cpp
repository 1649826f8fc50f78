/*
 * Decodes pictures from embedded resources or plain memory: icons are built from bitmaps, bitmaps
 * from images, and images by the memory decoder, so a failed lookup or decode travels up as an
 * invalid object.
 */
#include "platform/wx/Pictures.h"

#include <wx/log.h>
#include <wx/mstream.h>

#include "res/Ressourcen.h"

namespace plat {

void ensureImageHandlers() {
  static bool done = false;
  if (!done) {
    wxInitAllImageHandlers();
    done = true;
  }
}

wxImage imageFromMemory(const void* data, size_t size) {
  ensureImageHandlers();
  if (!data || size == 0) return wxImage();
  wxLogNull quiet;  // a damaged picture is reported by the caller, not by a log window
  // The stream reads the caller's buffer without copying it; the buffer need only live until this
  // function returns.
  wxMemoryInputStream in(data, size);
  wxImage img;
  if (!img.LoadFile(in, wxBITMAP_TYPE_ANY)) return wxImage();
  return img;
}

wxImage resourceImage(const char* type, int id) {
  const Ressource* r = findeRessource(type, id);
  if (!r) return wxImage();
  return imageFromMemory(r->daten, r->groesse);
}

wxBitmap resourceBitmap(const char* type, int id) {
  wxImage img = resourceImage(type, id);
  return img.IsOk() ? wxBitmap(img) : wxBitmap();
}

wxIcon resourceIcon(int id) {
  wxBitmap bmp = resourceBitmap("ICON", id);
  wxIcon icon;
  if (bmp.IsOk()) icon.CopyFromBitmap(bmp);
  return icon;
}

}  // namespace plat
