#include "app/ObjektOrdner.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <linux/magic.h>
#include <pthread.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <set>
#include <string_view>

namespace objektordner {
namespace {

constexpr uint32_t MASKE = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF |
                           IN_MOVE_SELF | IN_ONLYDIR;

struct Liste {
  std::set<std::string, std::less<>> namen;
};

struct Zustand {
  int fd = -1;  // the inotify instance; -1 before the first folder
  bool atforkGesetzt = false;
  int blicke = 0;
  std::map<std::string, int, std::less<>> wdVon;  // folder (with its '/') -> watch
  std::map<int, Liste> listen;                    // watch -> what the folder holds
  std::set<std::string, std::less<>> ohne;        // folders without a listing
};

Zustand& zustand() {
  static Zustand z;
  return z;
}

void vergiss() {
  Zustand& z = zustand();
  if (z.fd >= 0) ::close(z.fd);
  z.fd = -1;
  z.wdVon.clear();
  z.listen.clear();
  z.ohne.clear();
}

// The child's copy of the instance shares the parent's queue: reading it
// would take the parent's events.
void imKind() { vergiss(); }

// File systems whose every change passes through this kernel's
// notifications, and that tell names apart by case.
bool lokal(long typ) {
  switch (typ) {
    case EXT4_SUPER_MAGIC:  // also ext2 and ext3
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case F2FS_SUPER_MAGIC:
    case OVERLAYFS_SUPER_MAGIC:
      return true;
    default:
      return false;
  }
}

void lies() {
  Zustand& z = zustand();
  if (z.fd < 0) return;
  alignas(inotify_event) char puffer[16384];
  for (;;) {
    ssize_t n = ::read(z.fd, puffer, sizeof puffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n < 0 && errno != EAGAIN) vergiss();
      return;
    }
    for (char* p = puffer; p < puffer + n;) {
      auto* e = reinterpret_cast<inotify_event*>(p);
      p += sizeof(inotify_event) + e->len;
      if (e->mask & IN_Q_OVERFLOW) {
        vergiss();
        return;
      }
      auto it = z.listen.find(e->wd);
      if (it == z.listen.end()) continue;
      if (e->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT)) {
        // The path is listed again at its next use.
        if (!(e->mask & IN_IGNORED)) ::inotify_rm_watch(z.fd, e->wd);
        for (auto w = z.wdVon.begin(); w != z.wdVon.end();)
          w = w->second == e->wd ? z.wdVon.erase(w) : std::next(w);
        z.listen.erase(it);
        continue;
      }
      if (!e->len) continue;
      std::string name = e->name;
      if (e->mask & (IN_CREATE | IN_MOVED_TO))
        it->second.namen.insert(name);
      else if (e->mask & (IN_DELETE | IN_MOVED_FROM))
        it->second.namen.erase(name);
    }
  }
}

// The listing of the folder, made at its first use; null when it has none.
Liste* liste(std::string_view ordnerText) {
  Zustand& z = zustand();
  if (z.ohne.count(ordnerText)) return nullptr;
  if (auto it = z.wdVon.find(ordnerText); it != z.wdVon.end()) return &z.listen[it->second];
  const std::string ordner(ordnerText);
  if (!z.atforkGesetzt) {
    ::pthread_atfork(nullptr, nullptr, imKind);
    z.atforkGesetzt = true;
  }
  if (z.fd < 0) z.fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (z.fd < 0) return nullptr;
  auto ohneListe = [&]() -> Liste* {
    z.ohne.insert(ordner);
    return nullptr;
  };
  // The watch first: what changes while the folder is read is queued and
  // applied after the reading.
  int wd = ::inotify_add_watch(z.fd, ordner.c_str(), MASKE);
  if (wd < 0) return ohneListe();
  int dfd = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) {
    if (!z.listen.count(wd)) ::inotify_rm_watch(z.fd, wd);
    return ohneListe();
  }
  struct statfs fs;
  int flags = 0;
  bool geeignet = ::fstatfs(dfd, &fs) == 0 && lokal(static_cast<long>(fs.f_type));
  // A folder that ignores case would match a name of another case.
  if (geeignet && ::ioctl(dfd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_CASEFOLD_FL))
    geeignet = false;
  DIR* d = geeignet ? ::fdopendir(dfd) : nullptr;
  if (!d) {
    ::close(dfd);
    if (!z.listen.count(wd)) ::inotify_rm_watch(z.fd, wd);
    return ohneListe();
  }
  // Another path of a folder already watched gets the same watch.
  Liste& l = z.listen[wd];
  l.namen.clear();
  errno = 0;
  bool ganz = true;
  while (dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    if (name != "." && name != "..") l.namen.insert(name);
  }
  if (errno) ganz = false;
  ::closedir(d);
  if (!ganz) {
    z.listen.erase(wd);
    ::inotify_rm_watch(z.fd, wd);
    return ohneListe();
  }
  z.wdVon[ordner] = wd;
  lies();
  auto it = z.wdVon.find(ordner);
  return it == z.wdVon.end() ? nullptr : &z.listen[it->second];
}

// Only absolute paths: a relative one would name another folder after a
// change of the working folder.
bool teile(std::string_view pfad, std::string_view& ordner, std::string_view& name) {
  if (pfad.empty() || pfad.front() != '/') return false;
  size_t s = pfad.rfind('/');
  if (s == std::string_view::npos || s + 1 >= pfad.size()) return false;
  ordner = pfad.substr(0, s + 1);
  name = pfad.substr(s + 1);
  return true;
}

}  // namespace

Blick::Blick() {
  if (zustand().blicke++ == 0) lies();
}

Blick::~Blick() { --zustand().blicke; }

bool vielleichtDa(const std::string& pfad) {
  if (zustand().blicke == 0) return true;
  std::string_view ordner, name;
  if (!teile(pfad, ordner, name)) return true;
  Liste* l = liste(ordner);
  return !l || l->namen.count(name);
}

void entfernt(const std::string& pfad) {
  Zustand& z = zustand();
  std::string_view ordner, name;
  if (!teile(pfad, ordner, name)) return;
  auto it = z.wdVon.find(ordner);
  if (it == z.wdVon.end()) return;
  auto& namen = z.listen[it->second].namen;
  if (auto n = namen.find(name); n != namen.end()) namen.erase(n);
}

}  // namespace objektordner
