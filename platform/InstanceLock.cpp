/*
 * Marks a named instance as running by an advisory flock on a lock file of its own for each user.
 * acquire keeps the descriptor in fd_ while the lock is held, and release, which the destructor
 * also runs, gives it back.
 */
#include "platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/Paths.h"

namespace plat {

namespace {
std::string& folderOverride() {
  static std::string f;
  return f;
}
}  // namespace

InstanceLock::~InstanceLock() { release(); }

std::string InstanceLock::folder() {
  // The first match wins: the set folder, the program's own variable, the runtime folder if it
  // exists, then /tmp.
  if (!folderOverride().empty()) return folderOverride();
  if (const char* e = std::getenv("QUILLOR_LOCKORDNER"); e && *e) return addSlash(e);
  if (const char* r = std::getenv("XDG_RUNTIME_DIR"); r && *r && isFolder(r)) return addSlash(r);
  return "/tmp/";
}

void InstanceLock::setFolder(const std::string& f) {
  folderOverride() = f.empty() ? f : addSlash(f);
}

bool InstanceLock::acquire(const std::string& name) {
  // Opening the file again would make flock conflict with this object's own lock.
  if (fd_ >= 0) return true;
  std::string path = folder() + name + "-" + std::to_string(::getuid()) + ".lock";
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return true;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Read before close, which may change errno. Only a lock held elsewhere gives false; other
    // failures give true with no lock kept.
    bool andererHaelt = errno == EWOULDBLOCK;
    ::close(fd);
    return !andererHaelt;
  }
  fd_ = fd;
  return true;
}

void InstanceLock::release() {
  if (fd_ >= 0) {
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
  }
}

}  // namespace plat
