// Reading an outside file whole, with a size limit of its kind: only a
// regular file is opened (a FIFO or a device would block or never end), and
// a file above the limit is refused before anything is read into memory.
// The refusal carries its cause as German text for the user.
#pragma once
#include <cstdint>
#include <string>

namespace plat {

constexpr uint64_t kMiB = 1024u * 1024u;

// The limits of the file kinds: far above any real file of the kind.
constexpr uint64_t kLimitSettings = 4 * kMiB;    // the settings store
constexpr uint64_t kLimitList = 4 * kMiB;        // lists, saved searches, stamp tags, links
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
// it holds at most maxBytes; bytes is empty on any failure.
ReadOutcome readRegularFile(const std::string& path, uint64_t maxBytes, std::string& bytes);

// The refusal text of a too large file: "Die Datei ist zu groß (mehr als 4 MiB)."
std::string tooLargeText(uint64_t maxBytes);

}  // namespace plat
