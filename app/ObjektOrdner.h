// What the folders of the per-object files (cover links, film texts, tags)
// hold, so that a removal of many objects' files looks only for those that
// exist. Each folder is listed once and then kept true by a watch of the
// folder (inotify): every file created, removed or renamed in it by anyone on
// this machine is queued by the kernel before the call that did it returns.
// The queue is read when a Blick begins; while no Blick is alive nothing is
// consulted and every removal tries the file, as without listings.
//
// A folder gets no listing (so its files are always tried) when its path is
// relative, when it cannot be watched or listed, when its file system is not
// one of the local ones whose changes all pass through this kernel, or when
// it ignores case in names. A lost queue (overflow), a folder removed or
// renamed away, and a forked child start afresh. Used by one thread at a
// time, like the tables.
#pragma once
#include <string>

namespace objektordner {

// While alive, the listings answer vielleichtDa; the first of nested ones
// reads what the watches queued since the last.
class Blick {
 public:
  Blick();
  ~Blick();
  Blick(const Blick&) = delete;
  Blick& operator=(const Blick&) = delete;
};

// False only when a Blick is alive and the listing of the file's folder
// (the path up to its last '/') does not name it.
bool vielleichtDa(const std::string& pfad);

// Our own removal of the file succeeded.
void entfernt(const std::string& pfad);

}  // namespace objektordner
