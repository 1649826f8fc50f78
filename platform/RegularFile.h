// Reading files that come from outside: only a regular file is opened, and
// the open never waits on a FIFO or a device. A whole file is read only up to
// the limit of its kind, so that a huge or growing file is refused before it
// fills the memory.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

namespace plat {

// The error number for a path that names something other than a regular file
// or a folder (a FIFO, a device, a socket); errorText knows it.
constexpr int ERR_NOT_REGULAR = 0x10000;

// A descriptor open for reading on the regular file at path, or -1 with the
// error number (EISDIR for a folder, ERR_NOT_REGULAR for a FIFO or device).
int openRegular(const std::string& path, int& error);
// The same as a stdio stream ("rb").
FILE* fopenRegular(const std::string& path, int& error);
// Reads the whole regular file; false with the error number when it is
// missing, no regular file, unreadable or larger than max (EFBIG).
bool readRegular(const std::string& path, std::string& bytes, int& error,
                 uint64_t max = UINT64_MAX);

// Whole files with their kind's limit and the refusal as German text.
constexpr uint64_t kMiB = 1024u * 1024u;

// The limits of the file kinds: far above any real file of the kind.
constexpr uint64_t kLimitSettings = 4 * kMiB;    // the settings store
constexpr uint64_t kLimitList = 4 * kMiB;        // lists, saved searches, stamp tags, links,
                                                 // watch lists, cover links, colour files
constexpr uint64_t kLimitTemplate = 4 * kMiB;    // an overview's template or loop file
constexpr uint64_t kLimitText = 4 * kMiB;        // a film's content or comment text, a tag file
constexpr uint64_t kLimitPicture = 64 * kMiB;    // a cover or background picture
constexpr uint64_t kLimitDocument = 16 * kMiB;   // documents of an update
constexpr uint64_t kLimitIndex = 64 * kMiB;      // the web import's index of boxes
constexpr uint64_t kLimitContainer = 256 * kMiB; // box files, containers

enum class ReadStatus {
  Ok,
  Missing,     // nothing at the path
  Unreadable,  // not a regular file, no permission, a read error
  TooLarge,    // more than the limit
};

struct ReadOutcome {
  ReadStatus status = ReadStatus::Unreadable;
  int error = 0;       // the system error, 0 where there is none
  std::string reason;  // German, Windows-1252; empty on success
  bool ok() const { return status == ReadStatus::Ok; }
};

// Reads the regular file at path (following symbolic links) into bytes when
// it holds at most maxBytes; bytes is empty on any failure. The same as
// readRegular, with the cause as text.
ReadOutcome readRegularFile(const std::string& path, uint64_t maxBytes, std::string& bytes);

// The refusal text of a too large file: "Die Datei ist zu groß (mehr als 4 MiB)."
std::string tooLargeText(uint64_t maxBytes);

// True when the file is there but was refused (not a regular file,
// unreadable, too large): what is made of it must not be written back over it.
inline bool refused(const ReadOutcome& r) { return !r.ok() && r.status != ReadStatus::Missing; }

// The message of a refused read: the file and the cause.
std::string refusalMessage(const std::string& path, const ReadOutcome& r);

}  // namespace plat
