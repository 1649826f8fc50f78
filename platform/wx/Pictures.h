// Pictures of the program's embedded resources and from memory.
#pragma once
#include <string>
#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/image.h>

namespace plat {

// An invalid image when the resource is missing or cannot be decoded.
wxImage resourceImage(const char* type, int id);
wxBitmap resourceBitmap(const char* type, int id);
wxIcon resourceIcon(int id);
wxImage imageFromMemory(const void* data, size_t size);
void ensureImageHandlers();

}  // namespace plat
