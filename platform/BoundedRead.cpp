/*
 * Reads a whole file into a string under a byte limit: open, check kind and size through the open
 * descriptor, then read block by block to the end. The limit is tested against the size fstat
 * gives and again before each block is added. Failures go through one helper that pairs a status
 * with a system error and a German text, and the string is left empty on each of them.
 */
#include "platform/BoundedRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/FileError.h"

namespace plat {

namespace {
ReadOutcome fehler(ReadStatus status, int error, std::string reason) {
  ReadOutcome aus;
  aus.status = status;
  aus.error = error;
  aus.reason = std::move(reason);
  return aus;
}

// Picks the largest unit that divides the count evenly, so nothing is rounded: 4194304 gives "4
// MiB", 1536 gives "1536 Bytes".
std::string groesseText(uint64_t bytes) {
  if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes / 1024) + " KiB";
  return std::to_string(bytes) + " Bytes";
}
}  // namespace

std::string tooLargeText(uint64_t maxBytes) {
  return "Die Datei ist zu groß (mehr als " + groesseText(maxBytes) + ").";
}

ReadOutcome readRegularFile(const std::string& path, uint64_t maxBytes, std::string& bytes) {
  bytes.clear();
  if (path.empty()) return fehler(ReadStatus::Missing, ENOENT, errorText(ENOENT));
  // O_NONBLOCK: opening a FIFO without a writer must not wait for one
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    int e = errno;
    return fehler(e == ENOENT ? ReadStatus::Missing : ReadStatus::Unreadable, e, errorText(e));
  }
  struct stat st;
  // Asks the descriptor, not the path again, so the checks hold for the very file that is read
  // even if the path is replaced meanwhile.
  if (::fstat(fd, &st) != 0) {
    int e = errno;
    ::close(fd);
    return fehler(ReadStatus::Unreadable, e, errorText(e));
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    if (S_ISDIR(st.st_mode)) return fehler(ReadStatus::Unreadable, EISDIR, errorText(EISDIR));
    return fehler(ReadStatus::Unreadable, 0, "Der Pfad bezeichnet keine gewöhnliche Datei.");
  }
  if (static_cast<uint64_t>(st.st_size) > maxBytes) {
    ::close(fd);
    return fehler(ReadStatus::TooLarge, 0, tooLargeText(maxBytes));
  }
  bytes.reserve(static_cast<size_t>(st.st_size));
  char puffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, puffer, sizeof puffer);
    if (n < 0) {
      // A signal interrupted the read before it delivered anything; the same read is simply
      // repeated.
      if (errno == EINTR) continue;
      int e = errno;
      ::close(fd);
      bytes.clear();
      return fehler(ReadStatus::Unreadable, e, errorText(e));
    }
    // End of file, whatever fstat said: a file that shrank meanwhile ends Ok with its shorter
    // content.
    if (n == 0) break;
    // a file that grows while it is read is held to the same limit
    if (bytes.size() + static_cast<size_t>(n) > maxBytes) {
      ::close(fd);
      bytes.clear();
      return fehler(ReadStatus::TooLarge, 0, tooLargeText(maxBytes));
    }
    bytes.append(puffer, static_cast<size_t>(n));
  }
  ::close(fd);
  ReadOutcome aus;
  aus.status = ReadStatus::Ok;
  return aus;
}

}  // namespace plat
