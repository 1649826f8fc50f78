#include "platform/FileState.h"

#include <algorithm>
#include <ctime>

namespace plat {

FileState FileState::of(const struct stat& st) {
  FileState k;
  k.device = st.st_dev;
  k.inode = st.st_ino;
  k.size = st.st_size;
  k.mSec = st.st_mtim.tv_sec;
  k.mNsec = st.st_mtim.tv_nsec;
  k.cSec = st.st_ctim.tv_sec;
  k.cNsec = st.st_ctim.tv_nsec;
  if (int64_t raster = testRaster(); raster > 0) {
    auto schneide = [raster](int64_t& sek, int64_t& nsek) {
      int64_t t = sek * 1000000000 + nsek;
      t -= t % raster;
      sek = t / 1000000000;
      nsek = t % 1000000000;
    };
    schneide(k.mSec, k.mNsec);
    schneide(k.cSec, k.cNsec);
  }
  return k;
}

int64_t FileState::newest() const {
  return std::max(mSec * 1000000000 + mNsec, cSec * 1000000000 + cNsec);
}

int64_t FileState::now() {
  struct timespec t {};
  ::clock_gettime(CLOCK_REALTIME, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

int64_t& FileState::testRaster() {
  static int64_t raster = 0;
  return raster;
}

int64_t FileState::step() const {
  // File times come from the kernel's coarse clock, which moves on once a
  // tick; a file system may cut them further.
  static const int64_t grob = [] {
    struct timespec r {};
    if (::clock_getres(CLOCK_REALTIME_COARSE, &r) != 0) return int64_t{10000000};
    return std::max<int64_t>(static_cast<int64_t>(r.tv_sec) * 1000000000 + r.tv_nsec, 1000000);
  }();
  int64_t s = std::max(grob, testRaster());
  // Whole seconds only: a file system that keeps no fractions (two seconds
  // on FAT).
  if (mNsec == 0 && cNsec == 0) s = std::max<int64_t>(s, 2000000000);
  return s;
}

}  // namespace plat
