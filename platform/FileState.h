// What a stat of a file or folder tells about whether it changed: device and
// inode, size, and modification and change times in nanoseconds.
//
// File times advance in steps (the kernel's coarse clock, whole seconds on
// some file systems), so a change right after we looked may leave size and
// times as they were. As version-control tools do with their "racy"
// entries, what was taken from a file whose modification or change time is
// not older than the moment it was taken, by at least one step of the file
// system's clock, is not to be trusted: read it again.
#pragma once
#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>

namespace plat {

struct FileState {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = -1;
  int64_t mSec = 0, mNsec = 0, cSec = 0, cNsec = 0;

  // The state stat gave (times cut to testRaster() when a test set one).
  static FileState of(const struct stat& st);
  bool operator==(const FileState&) const = default;
  // The later of the two times, in nanoseconds since 1970.
  int64_t newest() const;
  // One step of the file system's clock for a file with this state, in
  // nanoseconds: the coarse clock's step, two seconds where the times hold
  // whole seconds only.
  int64_t step() const;
  // Whether a change made after the moment taken (of now()) may have left
  // this state as it is.
  bool racy(int64_t taken) const { return taken - newest() < step(); }

  // Now, on the clock of the file times, in nanoseconds since 1970. Taken
  // before a file is stat'ed and read, it is the moment of what was read.
  static int64_t now();
  // Tests: a file system whose times advance in steps of this many
  // nanoseconds (the times are cut to them); 0 for the times as they are.
  static int64_t& testRaster();
};

}  // namespace plat
