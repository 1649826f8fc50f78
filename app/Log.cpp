/*
 * Formats printf-style texts and appends them to the trace log or the message file. schreibeLog
 * filters by logMaske, adds the time and moves a log that has grown too large to the backup;
 * schreibeMeldung writes regardless of the mask. Both build their text with formatiereV.
 */
#include "app/Log.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"

namespace {
// One writer at a time, so that two threads never both rotate the log.
std::mutex logMutex;
}  // namespace

std::string formatiereV(const char* format, va_list args) {
  va_list copy;
  // vsnprintf uses up its argument list, so the first try works on a copy and args remains for the
  // second.
  va_copy(copy, args);
  char small[512];
  int n = std::vsnprintf(small, sizeof small, format, copy);
  va_end(copy);
  if (n < 0) return {};
  // n is the full length without the terminating zero, even if the text was cut: up to 511
  // characters fit the small buffer.
  if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
  std::vector<char> big(static_cast<size_t>(n) + 1);
  std::vsnprintf(big.data(), big.size(), format, args);
  return std::string(big.data(), static_cast<size_t>(n));
}

std::string formatiere(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string s = formatiereV(format, args);
  va_end(args);
  return s;
}

std::string zeigerText(uintptr_t adresse) { return formatiere("%08" PRIxPTR, adresse); }
std::string zeigerText(const void* p) { return zeigerText(reinterpret_cast<uintptr_t>(p)); }

void schreibeLog(int32_t level, const char* format, ...) {
  // All bits of level must be set in the mask, not just one.
  if ((level & logMaske) != level) return;
  va_list args;
  va_start(args, format);
  std::string text = formatiereV(format, args);
  va_end(args);
  plat::LocalTime t = plat::now();
  std::string zeile = formatiere("<%.2d.%.2d.%.4d %.2d:%.2d:%.2d>: %s\n", t.day, t.month, t.year,
                                 t.hour, t.minute, t.second, text.c_str());
  // Taken only after formatting, and held over the append, the size check and the rotation.
  std::lock_guard<std::mutex> lock(logMutex);
  if (!plat::appendText(logDatei, zeile)) return;
  // A backup that could not be written (disk full) must not cost the trace.
  if (plat::fileSize(logDatei) > LOG_MAX_GROESSE && plat::copyFile(logDatei, logBakDatei))
    plat::deleteFile(logDatei);
}

bool schreibeMeldung(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = formatiereV(format, args);
  va_end(args);
  return plat::appendText(meldungenPfad + meldungsDatei, text + "\n");
}
