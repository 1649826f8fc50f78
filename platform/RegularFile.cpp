/*
 * Reads files whole, refusing anything but regular files and anything above a byte limit.
 * openRegular opens and checks the descriptor, and both fopenRegular and readRegular start from
 * it. readRegularFile wraps readRegular and turns its error number into a status with a text for
 * the user, which refusalMessage puts under the file's name.
 */
#include "platform/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Charset.h"
#include "platform/FileError.h"

namespace plat {

int openRegular(const std::string& path, int& error) {
  // O_NONBLOCK: opening a FIFO without a writer returns at once; the check
  // below then refuses it before anything reads from it.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return -1;
  }
  struct stat st {};
  // The check is made on the open descriptor, so the file checked is the one later read, even if
  // the path comes to name another in between.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = S_ISDIR(st.st_mode) ? EISDIR : ERR_NOT_REGULAR;
    ::close(fd);
    return -1;
  }
  int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  error = 0;
  return fd;
}

FILE* fopenRegular(const std::string& path, int& error) {
  int fd = openRegular(path, error);
  if (fd < 0) return nullptr;
  FILE* f = ::fdopen(fd, "rb");
  if (!f) {
    error = errno;
    ::close(fd);
  }
  // On success the stream owns the descriptor, and fclose closes both.
  return f;
}

bool readRegular(const std::string& path, std::string& bytes, int& error, uint64_t max) {
  bytes.clear();
  int fd = openRegular(path, error);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && static_cast<uint64_t>(st.st_size) > max) {
    ::close(fd);
    error = EFBIG;
    return false;
  }
  // The size only guides the reservation; the loop reads to the end, so a file that reports 0
  // bytes but has content is read too.
  if (st.st_size > 0) bytes.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Saved first, as close may overwrite errno.
      error = errno;
      ::close(fd);
      bytes.clear();
      return false;
    }
    if (n == 0) break;
    // a file that grows while it is read is still held to the limit
    if (bytes.size() + static_cast<size_t>(n) > max) {
      ::close(fd);
      bytes.clear();
      error = EFBIG;
      return false;
    }
    bytes.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  error = 0;
  return true;
}

namespace {
ReadOutcome fehler(ReadStatus status, int error, std::string reason) {
  ReadOutcome aus;
  aus.status = status;
  aus.error = error;
  aus.reason = std::move(reason);
  return aus;
}

// The largest unit that divides evenly is used, so nothing is rounded: 65536 gives "64 KiB", while
// 1536 stays "1536 Bytes".
std::string groesseText(uint64_t bytes) {
  if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes / 1024) + " KiB";
  return std::to_string(bytes) + " Bytes";
}
}  // namespace

std::string tooLargeText(uint64_t maxBytes) {
  return "Die Datei ist zu groß (mehr als " + groesseText(maxBytes) + ").";
}

std::string refusalMessage(const std::string& path, const ReadOutcome& r) {
  return "Die Datei \"" + textFromPath(path) + "\" kann nicht gelesen werden.\n" + r.reason;
}

ReadOutcome readRegularFile(const std::string& path, uint64_t maxBytes, std::string& bytes) {
  if (path.empty()) {
    bytes.clear();
    return fehler(ReadStatus::Missing, ENOENT, errorText(ENOENT));
  }
  int e = 0;
  if (readRegular(path, bytes, e, maxBytes)) {
    ReadOutcome aus;
    aus.status = ReadStatus::Ok;
    return aus;
  }
  // The limit is named in the text, and the error number stays 0.
  if (e == EFBIG) return fehler(ReadStatus::TooLarge, 0, tooLargeText(maxBytes));
  if (e == ERR_NOT_REGULAR) return fehler(ReadStatus::Unreadable, 0, errorText(e));
  return fehler(e == ENOENT ? ReadStatus::Missing : ReadStatus::Unreadable, e, errorText(e));
}

}  // namespace plat
