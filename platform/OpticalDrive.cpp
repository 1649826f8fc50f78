/*
 * Turns a drive letter into a device path and reads the disc behind it: volume data through
 * libblkid, files through one of two DiscFiles sources, and the door by ioctl. openDiscFiles looks
 * the device up in the mounts table and takes MountedFiles on a hit, otherwise UdfFiles, which
 * pairs names and contents from libudfread with years that UdfTimes parses from raw sectors. Both
 * sources share resolvePath for case-blind lookup, so readStart works through list. The two path
 * overrides are the only global state and are read as copies under one mutex.
 */
#include "platform/OpticalDrive.h"

#include <blkid/blkid.h>
#include <dirent.h>
#include <fcntl.h>
#include <linux/cdrom.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <udfread/udfread.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

namespace plat {

namespace {

// Guards the two strings below. It is not recursive, so each holder copies or assigns and lets go
// before calling anything else that locks.
std::mutex seamMutex;
std::string deviceFolder;  // "" = /dev/
std::string mountsFile;    // "" = /proc/self/mounts

std::string devices() {
  std::lock_guard<std::mutex> lock(seamMutex);
  return deviceFolder.empty() ? std::string("/dev/") : deviceFolder;
}

std::string mounts() {
  std::lock_guard<std::mutex> lock(seamMutex);
  return mountsFile.empty() ? std::string("/proc/self/mounts") : mountsFile;
}

// Resolves symbolic links so that two names of one device compare equal, for example a link
// /dev/cdrom and its target /dev/sr0. A path that cannot be resolved comes back unchanged and then
// matches only by its text.
std::string canonical(const std::string& path) {
  char buf[PATH_MAX];
  if (realpath(path.c_str(), buf)) return buf;
  return path;
}

// Undoes the octal escapes (\040 for a space) of the mounts table.
std::string unescapeMountField(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 3 < s.size()) {
      const char a = s[i + 1], b = s[i + 2], c = s[i + 3];
      if (a >= '0' && a <= '3' && b >= '0' && b <= '7' && c >= '0' && c <= '7') {
        // Three octal digits form one byte: \040 gives 0*64 + 4*8 + 0 = 32, a space. The first
        // digit stops at 3 so that the value fits in a byte; a backslash without three fitting
        // digits is copied as it stands.
        out += static_cast<char>((a - '0') * 64 + (b - '0') * 8 + (c - '0'));
        i += 3;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

// Folds only A to Z, whatever the locale. Bytes of 0x80 and above must be identical, so accented
// letters in UTF-8 names still differ by case.
bool equalNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

// Splits "A/B/C" into its non-empty components; "." and ".." are refused.
bool splitComponents(const std::string& path, std::vector<std::string>& out) {
  std::string part;
  // Runs one step past the end so that the last component is flushed by the same branch as the
  // others. A backslash separates too: "A//B\C" gives A, B, C. A path with no components at all
  // returns false, and out is appended to, not cleared.
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/' || path[i] == '\\') {
      if (part == "." || part == "..") return false;
      if (!part.empty()) out.push_back(part);
      part.clear();
    } else {
      part += path[i];
    }
  }
  return !out.empty();
}

// The name of a folder's entry matching want: the exact name, else the first
// (sorted) that differs only in ASCII case.
bool matchName(const std::vector<DiscEntry>& entries, const std::string& want, bool folder,
               std::string& found) {
  std::vector<std::string> candidates;
  for (const DiscEntry& e : entries) {
    // Only entries of the wanted kind count, so a file cannot stand in for a folder on the way,
    // nor a folder for the file at the end.
    if (e.folder != folder || e.name == "." || e.name == "..") continue;
    if (e.name == want) {
      found = e.name;
      return true;
    }
    if (equalNoCase(e.name, want)) candidates.push_back(e.name);
  }
  if (candidates.empty()) return false;
  // Sorting makes the choice independent of the order in which the disc lists its entries: for
  // "readme.txt" among "Readme.txt" and "README.TXT" the latter is taken, since 'E' sorts before
  // 'e'.
  std::sort(candidates.begin(), candidates.end());
  found = candidates.front();
  return true;
}

// The year in the machine's time zone, so a moment close to New Year can fall in either year
// depending on that zone. 0 stands for unknown.
int localYear(time_t t) {
  struct tm tmv {};
  if (!localtime_r(&t, &tmv)) return 0;
  return tmv.tm_year + 1900;
}

// Resolves a relative path component by component without regard to case.
template <class Lister>
bool resolvePath(Lister& lister, const std::string& path, std::string& resolved) {
  std::vector<std::string> parts;
  if (!splitComponents(path, parts)) return false;
  std::string folder;
  // Each round lists the folder found so far and appends the name as the disc spells it:
  // "video_ts/a.ifo" lists "", then "VIDEO_TS/", and may end as "VIDEO_TS/A.IFO". The last part
  // must be a non-folder. resolved is written only on success.
  for (size_t i = 0; i < parts.size(); ++i) {
    std::vector<DiscEntry> entries;
    if (!lister.list(folder, entries)) return false;
    std::string name;
    const bool last = i + 1 == parts.size();
    if (!matchName(entries, parts[i], !last, name)) return false;
    folder += name;
    if (!last) folder += "/";
  }
  resolved = folder;
  return true;
}

// --- files through the mount point ------------------------------------------

class MountedFiles : public DiscFiles {
 public:
  explicit MountedFiles(std::string root) : root_(std::move(root)) {}

  bool list(const std::string& folder, std::vector<DiscEntry>& out) override {
    out.clear();
    const std::string path = root_ + folder;
    DIR* dir = opendir(path.c_str());
    if (!dir) return false;
    // This descriptor belongs to dir and ends with closedir, so it must not be closed separately.
    // It lets statx take bare entry names relative to the open folder.
    const int fd = dirfd(dir);
    while (struct dirent* d = readdir(dir)) {
      DiscEntry e;
      e.name = d->d_name;
      struct statx sx {};
      // never follows a link: a link on the disc is neither folder nor file
      if (statx(fd, d->d_name, AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0)
        continue;
      e.folder = S_ISDIR(sx.stx_mode);
      // Links and devices keep size 0, as folders do.
      e.size = S_ISREG(sx.stx_mode) ? sx.stx_size : 0;
      // Not every file system records a creation time; the mask tells whether the field was
      // filled. Without it years[0] stays 0, meaning unknown.
      if (sx.stx_mask & STATX_BTIME) e.years[0] = localYear(sx.stx_btime.tv_sec);
      e.years[1] = localYear(sx.stx_atime.tv_sec);
      e.years[2] = localYear(sx.stx_mtime.tv_sec);
      out.push_back(e);
    }
    closedir(dir);
    return true;
  }

  bool readStart(const std::string& path, void* buffer, size_t n) override {
    std::string resolved;
    if (!resolvePath(*this, path, resolved)) return false;
    // O_NOFOLLOW makes the open fail if the last component is a link, in keeping with list, which
    // does not follow links either.
    const int fd = open((root_ + resolved).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    size_t got = 0;
    while (got < n) {
      ssize_t r = read(fd, static_cast<char*>(buffer) + got, n - got);
      // A read interrupted by a signal is repeated; end of file or another error ends the loop,
      // and the short count then makes the result false.
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0) break;
      got += static_cast<size_t>(r);
    }
    close(fd);
    return got == n;
  }

 private:
  std::string root_;
};

// --- the UDF volume descriptors ----------------------------------------------

constexpr size_t SECTOR = 2048;

// Fills the whole 2048-byte buffer or returns false, so callers can index anywhere in it
// afterwards. pread takes an explicit position, so no seek is needed between calls.
bool readSector(int fd, uint64_t sector, unsigned char* buf) {
  size_t got = 0;
  while (got < SECTOR) {
    ssize_t r = pread(fd, buf + got, SECTOR - got, static_cast<off_t>(sector * SECTOR + got));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    got += static_cast<size_t>(r);
  }
  return true;
}

// Built byte by byte, which gives the little-endian value on any host and needs no alignment of p.
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t le32(const unsigned char* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// The year of the primary volume descriptor's recording time; 0 when the
// anchor or the descriptor is not there.
int udfRecordingYear(const std::string& device) {
  const int fd = open(device.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  int year = 0;
  unsigned char buf[SECTOR];
  // Sector 256 holds the UDF anchor, tag 2. It gives the byte length and the start sector of the
  // main descriptor sequence; a length of 32768, for example, means 16 sectors.
  if (readSector(fd, 256, buf) && le16(buf) == 2) {
    const uint32_t length = le32(buf + 16), location = le32(buf + 20);
    // the main sequence is short; a bound keeps a broken anchor harmless
    const uint32_t sectors = std::min<uint32_t>(length / SECTOR, 64);
    for (uint32_t i = 0; i < sectors; ++i) {
      if (!readSector(fd, uint64_t(location) + i, buf)) break;
      const uint16_t tag = le16(buf);
      if (tag == 8) break;  // terminating descriptor
      if (tag == 1) {
        // The recording timestamp starts at byte 376 of the primary volume descriptor, with two
        // bytes of type and zone before the year. A year outside 1900 to 9999 leaves the result at
        // 0, and the first such descriptor ends the search either way.
        const int y = static_cast<int16_t>(le16(buf + 378));
        if (y >= 1900 && y <= 9999) year = y;
        break;
      }
    }
  }
  close(fd);
  return year;
}

// --- file times from the disc's own structures --------------------------------
//
// libudfread gives names, sizes and contents but no times; the times come
// from the UDF file entries themselves, and from the ISO 9660 directory
// records of a bridge disc. Both are outside input: every length and
// location is checked against its block, its partition and the bounds below
// before it is used, and what does not fit is left without a time.

constexpr size_t MAX_FOLDER_BYTES = 16u << 20;  // one folder's identifiers
constexpr int MAX_AD_BLOCKS = 64;               // continued allocation descriptors
constexpr size_t MAX_ISO_RECORDS = 200000;
constexpr int MAX_ISO_DEPTH = 64;

bool validYear(int y) { return y >= 1900 && y <= 9999; }

// The local year of a civil time given with its offset from UTC in minutes
// (no offset: the time as recorded).
int yearOf(int year, int month, int day, int hour, int minute, int second, bool zoned,
           int offsetMinutes) {
  // Fields out of range give 0 rather than being normalised by timegm into some other date. Second
  // 60 is let through for leap seconds.
  if (!validYear(year) || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 ||
      minute > 59 || second > 60)
    return 0;
  if (!zoned) return year;
  struct tm t {};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  // timegm reads the fields as UTC, so the offset is subtracted to reach real UTC. 31 December
  // 2004, 23:30 at offset -60 becomes 00:30 UTC on 1 January 2005, and the year is 2005 on a
  // machine set to UTC.
  const time_t utc = timegm(&t) - static_cast<time_t>(offsetMinutes) * 60;
  const int y = localYear(utc);
  return validYear(y) ? y : 0;
}

// An ECMA-167 timestamp (12 bytes).
int udfTimestampYear(const unsigned char* ts) {
  const uint16_t typeAndZone = le16(ts);
  // The low 12 bits are a signed number of minutes: 0xFC4 is 4036, has bit 0x800 set, and becomes
  // 4036 - 4096 = -60. The top four bits are the type, where 1 means local time.
  int offset = typeAndZone & 0x0FFF;
  if (offset & 0x0800) offset -= 0x1000;
  // The value -2047 means that no zone was given. Then, as with an offset beyond one day, the year
  // is used as recorded.
  const bool zoned = (typeAndZone >> 12) == 1 && offset != -2047 && offset >= -1440 &&
                     offset <= 1440;
  return yearOf(static_cast<int16_t>(le16(ts + 2)), ts[4], ts[5], ts[6], ts[7], ts[8], zoned,
                offset);
}

// UTF-8 of an OSTA compressed unicode identifier, as libudfread names it.
std::string udfName(const unsigned char* p, size_t n) {
  std::string out;
  if (n == 0) return out;
  const unsigned cid = p[0];
  // The first byte tells how many bits each character takes, 8 or 16. Any other value gives an
  // empty name, which the caller skips.
  if (cid != 8 && cid != 16) return out;
  auto put = [&](uint32_t c) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  };
  if (cid == 8) {
    // Each byte is a code point of its own, not UTF-8: 0xE9 becomes the two bytes C3 A9.
    for (size_t i = 1; i < n; ++i) put(p[i]);
    return out;
  }
  // 16-bit characters are stored high byte first, unlike the numbers elsewhere in UDF. An odd byte
  // left at the end is ignored.
  for (size_t i = 1; i + 1 < n; i += 2) {
    uint32_t c = (uint32_t(p[i]) << 8) | p[i + 1];
    if (c >= 0xD800 && c < 0xDC00 && i + 3 < n) {
      const uint32_t lo = (uint32_t(p[i + 2]) << 8) | p[i + 3];
      if (lo >= 0xDC00 && lo < 0xE000) {
        // Joins a surrogate pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The
        // extra step of i skips the second half; a high half without its partner is encoded by
        // itself.
        c = 0x10000 + ((c - 0xD800) << 10) + (lo - 0xDC00);
        i += 2;
      }
    }
    put(c);
  }
  return out;
}

// The order of the years matches DiscEntry::years, since UdfFiles copies them index by index. 0 is
// unknown.
struct EntryTimes {
  int years[3] = {};  // creation, access, modification
};

// The file entries of a UDF volume whose partitions are plain (type 1)
// partition maps with blocks of one sector; anything else has no times here.
class UdfTimes {
 public:
  // A device that cannot be opened or a volume layout that is not supported leaves ok_ false.
  // Every call of folder then returns false, and the disc can still be listed, only without years.
  explicit UdfTimes(const std::string& device) {
    fd_ = ::open(device.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ >= 0) ok_ = readVolume();
  }
  ~UdfTimes() {
    if (fd_ >= 0) ::close(fd_);
  }
  UdfTimes(const UdfTimes&) = delete;
  UdfTimes& operator=(const UdfTimes&) = delete;

  // The times of a folder's entries by name, "." for the folder itself and
  // ".." for its parent (folders other than the root); false when the
  // folder cannot be found or read.
  bool folder(const std::string& path, std::map<std::string, EntryTimes>& out,
              std::vector<std::string>* subfolders = nullptr) {
    out.clear();
    if (!ok_) return false;
    // A folder's address is known once its parent has been scanned, so an unknown path is first
    // walked down from the root by resolve.
    auto it = folders_.find(path);
    if (it == folders_.end()) {
      if (!resolve(path)) return false;
      it = folders_.find(path);
      if (it == folders_.end()) return false;
    }
    const Address self = it->second;
    Entry dir;
    if (!readEntry(self, dir) || !dir.folder) return false;
    std::vector<unsigned char> bytes;
    if (!content(dir, bytes)) return false;
    // The root gets neither "." nor "..", so that its entries match what UdfFiles::list reports.
    if (!path.empty()) out["."] = dir.times;
    size_t pos = 0;
    // Walks the file identifiers, whose fixed part is 38 bytes. The checks below make sure that
    // the variable parts also lie inside bytes before they are read.
    while (pos + 38 <= bytes.size()) {
      const unsigned char* f = bytes.data() + pos;
      if (le16(f) != 257) break;
      const unsigned characteristics = f[18], nameLength = f[19];
      const size_t implLength = le16(f + 36);
      // Identifiers are padded to a multiple of four: with no implementation bytes and a 9-byte
      // name, (38 + 9 + 3) & ~3 = 48.
      const size_t length = (38 + implLength + nameLength + 3) & ~size_t{3};
      if (pos + 38 + implLength + nameLength > bytes.size()) break;
      const Address child{le32(f + 24), le16(f + 28)};
      // Advances before any of the continue statements below; otherwise a skipped entry would be
      // read again without end.
      pos += length;
      if (characteristics & 0x04) continue;  // deleted
      Entry e;
      const bool known = readEntry(child, e);
      // Bit 0x08 marks the link to the parent folder. It carries no name, so its times are stored
      // under "..".
      if (characteristics & 0x08) {
        if (!path.empty() && known) out[".."] = e.times;
        continue;
      }
      const std::string name = udfName(f + 38 + implLength, nameLength);
      // These names would collide with the special keys or, with a slash inside, make a key in
      // folders_ that looks like a deeper path.
      if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
        continue;
      if (known) out[name] = e.times;
      if (characteristics & 0x02) {
        // Remembers the address even when the entry itself could not be read, so a later call for
        // that subfolder skips the walk and fails at its own readEntry.
        folders_[path + name + "/"] = child;
        if (subfolders) subfolders->push_back(name);
      }
    }
    return true;
  }

 private:
  struct Address {
    uint32_t block = 0;
    uint16_t partition = 0;  // the logical volume's partition reference
  };
  // Start and length are in sectors. The default is not usable, which is what a reference to an
  // unsupported map keeps.
  struct Partition {
    uint32_t start = 0, length = 0;
    bool usable = false;
  };
  struct Entry {
    EntryTimes times;
    bool folder = false;
    uint64_t length = 0;
    unsigned adType = 0;
    uint16_t partition = 0;
    std::vector<unsigned char> ads;  // the allocation descriptors, or the embedded data
  };

  // Turns a block within a partition into a sector of the device. Reads through here stay within
  // the partition's recorded length, and an unknown or unusable partition fails without touching
  // the device.
  bool block(const Address& a, unsigned char* buf) {
    if (a.partition >= partitions_.size()) return false;
    const Partition& p = partitions_[a.partition];
    if (!p.usable || a.block >= p.length) return false;
    return readSector(fd_, uint64_t(p.start) + a.block, buf);
  }

  bool readVolume() {
    unsigned char buf[SECTOR];
    if (!readSector(fd_, 256, buf) || le16(buf) != 2) return false;
    const uint32_t length = le32(buf + 16), location = le32(buf + 20);
    const uint32_t sectors = std::min<uint32_t>(length / SECTOR, 64);
    // Descriptors may come in any order, so partitions and maps are collected separately and
    // joined only after the loop.
    std::vector<std::pair<uint16_t, Partition>> descriptors;  // by partition number
    std::vector<int> maps;  // partition number per reference; -1: not a plain map
    Address fileSet;
    bool haveVolume = false;
    for (uint32_t i = 0; i < sectors; ++i) {
      if (!readSector(fd_, uint64_t(location) + i, buf)) break;
      const uint16_t tag = le16(buf);
      if (tag == 8) break;
      if (tag == 5) {
        Partition p;
        p.start = le32(buf + 188);
        p.length = le32(buf + 192);
        p.usable = true;
        descriptors.emplace_back(le16(buf + 22), p);
      } else if (tag == 6 && !haveVolume) {
        // Block numbers are used directly as sector numbers, which holds only when a logical block
        // is exactly one sector.
        if (le32(buf + 212) != SECTOR) return false;
        fileSet = {le32(buf + 252), le16(buf + 256)};
        const uint32_t tableLength = le32(buf + 264), count = le32(buf + 268);
        // The map table starts at byte 440, so at most 2048 - 440 = 1608 bytes of it fit in this
        // sector; a longer one is refused.
        if (tableLength > SECTOR - 440 || count > 64) return false;
        size_t at = 0;
        for (uint32_t m = 0; m < count; ++m) {
          if (at + 2 > tableLength) return false;
          const unsigned type = buf[440 + at], mapLength = buf[440 + at + 1];
          // A map shorter than its own two-byte header would stall the walk or overlap the next
          // one, so the volume is given up.
          if (mapLength < 2 || at + mapLength > tableLength) return false;
          maps.push_back(type == 1 && mapLength == 6 ? le16(buf + 440 + at + 4) : -1);
          at += mapLength;
        }
        haveVolume = true;
      }
    }
    if (!haveVolume) return false;
    // Every map gets a slot, even an unsupported one, because addresses on the disc refer to
    // partitions by their position in this table. If two descriptors share a number, the later one
    // wins.
    for (int number : maps) {
      Partition p;
      for (const auto& [n, d] : descriptors)
        if (number >= 0 && n == number) p = d;
      partitions_.push_back(p);
    }
    // The file set descriptor, tag 256, holds the address of the root folder. Storing it under ""
    // is the starting point for every later lookup.
    if (!block(fileSet, buf) || le16(buf) != 256) return false;
    folders_[""] = Address{le32(buf + 404), le16(buf + 408)};
    return true;
  }

  bool readEntry(const Address& a, Entry& e) {
    unsigned char buf[SECTOR];
    if (!block(a, buf)) return false;
    const uint16_t tag = le16(buf);
    size_t eaAt = 0, adAt = 0;
    // Tag 261 is the plain file entry and has no creation time, so years[0] stays 0; tag 266 is
    // the extended one, with other offsets and all three times.
    if (tag == 261) {
      eaAt = 168;
      adAt = 176;
      e.times.years[1] = udfTimestampYear(buf + 72);
      e.times.years[2] = udfTimestampYear(buf + 84);
    } else if (tag == 266) {
      eaAt = 208;
      adAt = 216;
      e.times.years[0] = udfTimestampYear(buf + 104);
      e.times.years[1] = udfTimestampYear(buf + 80);
      e.times.years[2] = udfTimestampYear(buf + 92);
    } else {
      return false;
    }
    const unsigned fileType = buf[16 + 11];
    e.folder = fileType == 4;
    // The low three bits tell how the content is located: 0 for short descriptors, 1 for long
    // ones, 3 for data embedded in the entry itself.
    e.adType = le16(buf + 16 + 18) & 7;
    e.length = uint64_t(le32(buf + 56)) | (uint64_t(le32(buf + 60)) << 32);
    // Short descriptors carry no partition, so content falls back on the one the entry was found
    // in.
    e.partition = a.partition;
    const uint32_t eaLength = le32(buf + eaAt), adLength = le32(buf + eaAt + 4);
    // Each length is compared with the sector first, so the sum cannot wrap. The range copied
    // below therefore lies inside buf.
    if (eaLength > SECTOR || adLength > SECTOR || adAt + eaLength + adLength > SECTOR) return false;
    e.ads.assign(buf + adAt + eaLength, buf + adAt + eaLength + adLength);
    return true;
  }

  // A folder's bytes, at most its recorded length and MAX_FOLDER_BYTES.
  bool content(const Entry& e, std::vector<unsigned char>& out) {
    out.clear();
    // The recorded length is capped before anything is read, which limits both memory and reading
    // time for a folder with an absurd size.
    const size_t want = static_cast<size_t>(std::min<uint64_t>(e.length, MAX_FOLDER_BYTES));
    if (e.adType == 3) {
      out.assign(e.ads.begin(), e.ads.begin() + std::min(want, e.ads.size()));
      return true;
    }
    if (e.adType != 0 && e.adType != 1) return false;
    // A short descriptor is length and block, 8 bytes; a long one adds the partition and spare
    // bytes, 16 in all.
    const size_t adSize = e.adType == 0 ? 8 : 16;
    std::vector<unsigned char> ads = e.ads;
    unsigned char buf[SECTOR];
    int continued = 0;
    size_t at = 0;
    while (out.size() < want && at + adSize <= ads.size()) {
      const unsigned char* d = ads.data() + at;
      at += adSize;
      // The top two bits are the extent's kind and the other 30 its length in bytes. A length of 0
      // ends the list.
      const uint32_t length = le32(d) & 0x3FFFFFFF, kind = le32(d) >> 30;
      if (length == 0) break;
      // A copy rather than a pointer into ads, because a continuation replaces ads while this
      // address is still in use.
      const Address where{le32(d + 4), e.adType == 0 ? e.partition : le16(d + 8)};
      if (kind == 3) {
        // the descriptors go on in another block
        if (++continued > MAX_AD_BLOCKS || !block(where, buf)) return false;
        const size_t n = std::min<size_t>(length, SECTOR);
        ads.assign(buf, buf + n);
        // an allocation extent descriptor leads the block
        at = n >= 24 && le16(buf) == 258 ? 24 : 0;
        continue;
      }
      // Rounds up to whole blocks: 5000 bytes take (5000 + 2047) / 2048 = 3 blocks, the last
      // giving 5000 - 4096 = 904 bytes.
      const uint32_t blocks = (length + SECTOR - 1) / SECTOR;
      for (uint32_t b = 0; b < blocks && out.size() < want; ++b) {
        const size_t n = std::min<size_t>({SECTOR, length - size_t(b) * SECTOR, want - out.size()});
        // Kinds 1 and 2 are extents with nothing recorded. They read as zeros, which keeps the
        // bytes after them at the right position.
        if (kind != 0) {
          out.insert(out.end(), n, 0);
          continue;
        }
        if (!block({where.block + b, where.partition}, buf)) return false;
        out.insert(out.end(), buf, buf + n);
      }
    }
    return true;
  }

  // Lists the folders on the way to path, so that its address is known.
  bool resolve(const std::string& path) {
    std::vector<std::string> parts;
    if (!splitComponents(path, parts)) return false;
    std::string folderPath;
    std::map<std::string, EntryTimes> ignored;
    for (const std::string& part : parts) {
      // The prefix is already in folders_, the root from readVolume and each deeper one from the
      // previous round, so this call does not come back into resolve and the recursion ends.
      if (!folder(folderPath, ignored)) return false;
      folderPath += part + "/";
      if (folders_.find(folderPath) == folders_.end()) return false;
    }
    return true;
  }

  int fd_ = -1;
  bool ok_ = false;
  std::vector<Partition> partitions_;          // by partition reference
  std::map<std::string, Address> folders_;    // "" is the root, "A/B/" below it
};

// The latest year among the ISO 9660 directory records of the disc (the
// root's own "." and ".." left out, as the scan leaves them out); 0 when
// there is none.
int isoNewestYear(const std::string& device) {
  const int fd = ::open(device.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  unsigned char buf[SECTOR];
  uint32_t rootExtent = 0, rootLength = 0;
  bool found = false;
  // ISO 9660 volume descriptors start at sector 16. At most 32 are looked at; the loop stops at a
  // sector without the CD001 mark or at type 255, the end of the set.
  for (uint64_t s = 16; s < 16 + 32 && readSector(fd, s, buf); ++s) {
    if (std::memcmp(buf + 1, "CD001", 5) != 0 || buf[0] == 255) break;
    // Type 1 is the primary descriptor, with the root's directory record embedded at byte 156.
    // Only 2048-byte blocks are accepted, because extents are then used as sector numbers.
    if (buf[0] == 1 && le16(buf + 128) == SECTOR && buf[156] >= 34) {
      rootExtent = le32(buf + 156 + 2);
      rootLength = le32(buf + 156 + 10);
      found = true;
      break;
    }
  }
  int newest = 0;
  if (found) {
    struct Folder {
      uint32_t extent, length;
      int depth;
    };
    // A stack instead of recursion. The order of visits does not matter, as only the largest year
    // is kept.
    std::vector<Folder> todo{{rootExtent, rootLength, 0}};
    std::vector<uint32_t> seen{rootExtent};
    size_t records = 0;
    while (!todo.empty() && records < MAX_ISO_RECORDS) {
      const Folder f = todo.back();
      todo.pop_back();
      const uint32_t sectors =
          static_cast<uint32_t>(std::min<uint64_t>(f.length, MAX_FOLDER_BYTES) / SECTOR);
      for (uint32_t i = 0; i < sectors && records < MAX_ISO_RECORDS; ++i) {
        if (!readSector(fd, uint64_t(f.extent) + i, buf)) break;
        // records do not cross sector ends; a 0 length pads to the next sector
        for (size_t pos = 0; pos + 34 <= SECTOR && buf[pos] != 0;) {
          const unsigned char* r = buf + pos;
          const size_t length = r[0], nameLength = r[32];
          // The lower bound also guarantees that pos moves on, and the others keep the fixed
          // fields and the name inside the sector. A record that fails gives up the rest of this
          // sector only.
          if (length < 34 || pos + length > SECTOR || 33 + nameLength > length) break;
          pos += length;
          ++records;
          // A one-byte name of 0 is the folder itself and 1 its parent. Below the root their times
          // count, but they are not followed.
          const bool dot = nameLength == 1 && (r[33] == 0 || r[33] == 1);
          if (dot && f.depth == 0) continue;
          // The zone is a signed count of quarter hours: 4 gives 60 minutes. Outside the accepted
          // range the year is taken as recorded.
          int offset = static_cast<signed char>(r[24]) * 15;
          const bool zoned = offset >= -720 && offset <= 840;
          if (!zoned) offset = 0;
          // The year byte counts from 1900, so 104 is 2004.
          const int y = yearOf(1900 + r[18], r[19], r[20], r[21], r[22], r[23], zoned, offset);
          newest = std::max(newest, y);
          if ((r[25] & 0x02) && !dot && f.depth + 1 < MAX_ISO_DEPTH) {
            const uint32_t extent = le32(r + 2);
            // An extent is visited once, so folder records that point back to an ancestor or to
            // each other cannot make the walk loop.
            if (std::find(seen.begin(), seen.end(), extent) == seen.end() &&
                seen.size() < MAX_ISO_RECORDS) {
              seen.push_back(extent);
              todo.push_back({extent, le32(r + 10), f.depth + 1});
            }
          }
        }
      }
    }
  }
  ::close(fd);
  return newest;
}

// --- files from the disc itself ----------------------------------------------

class UdfFiles : public DiscFiles {
 public:
  // Takes over the opened udf handle, which the destructor closes. The device is opened a second
  // time by UdfTimes for its raw reads.
  UdfFiles(udfread* udf, std::string device)
      : udf_(udf), device_(std::move(device)), times_(device_) {}
  ~UdfFiles() override { udfread_close(udf_); }

  bool list(const std::string& folder, std::vector<DiscEntry>& out) override {
    out.clear();
    UDFDIR* dir = udfread_opendir(udf_, ("/" + folder).c_str());
    if (!dir) return false;
    std::map<std::string, EntryTimes> times;
    // The result is ignored on purpose: on failure the map has no match for an entry, the years
    // stay 0, and the listing goes on.
    times_.folder(folder, times);
    auto setYears = [&](DiscEntry& e) {
      auto t = times.find(e.name);
      if (t != times.end())
        for (int k = 0; k < 3; ++k) e.years[k] = t->second.years[k];
    };
    // the folder's own entries, as a mounted disc lists them
    for (const char* dot : {".", ".."}) {
      if (folder.empty() || times.find(dot) == times.end()) continue;
      DiscEntry e;
      e.name = dot;
      e.folder = true;
      setYears(e);
      out.push_back(e);
    }
    struct udfread_dirent entry {};
    while (udfread_readdir(dir, &entry)) {
      if (!entry.d_name) continue;
      DiscEntry e;
      e.name = entry.d_name;
      // The dot entries were already added above from the times map, so taking them here as well
      // would list them twice.
      if (e.name == "." || e.name == "..") continue;
      e.folder = entry.d_type == UDF_DT_DIR;
      if (entry.d_type == UDF_DT_REG) {
        // The directory entry gives only name and type, so the file is opened to learn its size.
        // If that fails the entry is still listed, with size 0.
        if (UDFFILE* f = udfread_file_openat(dir, entry.d_name)) {
          const int64_t size = udfread_file_size(f);
          if (size > 0) e.size = static_cast<uint64_t>(size);
          udfread_file_close(f);
        }
      }
      setYears(e);
      out.push_back(e);
    }
    udfread_closedir(dir);
    return true;
  }

  bool readStart(const std::string& path, void* buffer, size_t n) override {
    std::string resolved;
    if (!resolvePath(*this, path, resolved)) return false;
    UDFFILE* f = udfread_file_open(udf_, ("/" + resolved).c_str());
    if (!f) return false;
    size_t got = 0;
    while (got < n) {
      ssize_t r = udfread_file_read(f, static_cast<char*>(buffer) + got, n - got);
      if (r <= 0) break;
      got += static_cast<size_t>(r);
    }
    udfread_file_close(f);
    return got == n;
  }

  // The ISO 9660 records' newest year, else the volume's recording year;
  // asked only when no file entry had a time.
  int fallbackYear() const override {
    // -1 means not asked yet. A result of 0 is kept as well, so the disc is scanned at most once
    // for each object.
    if (fallback_ < 0) {
      fallback_ = isoNewestYear(device_);
      if (!fallback_) fallback_ = udfRecordingYear(device_);
    }
    return fallback_;
  }

 private:
  udfread* udf_;
  // Must be declared before times_: members are initialised in this order, and times_ is built
  // from device_.
  std::string device_;
  UdfTimes times_;
  mutable int fallback_ = -1;
};

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return s;
}

}  // namespace

void setOpticalDeviceFolder(const std::string& folder) {
  std::lock_guard<std::mutex> lock(seamMutex);
  deviceFolder = folder;
  // opticalDevicePath appends "sr0" directly, so the slash is needed. An empty folder stays empty,
  // which selects the default.
  if (!deviceFolder.empty() && deviceFolder.back() != '/') deviceFolder += '/';
}

void setMountsFile(const std::string& path) {
  std::lock_guard<std::mutex> lock(seamMutex);
  mountsFile = path;
}

std::string opticalDevicePath(char letter) {
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 32);
  if (letter < FIRST_DRIVE_LETTER || letter > 'Z') return {};
  // 'D' gives sr0, 'e' is raised to 'E' and gives sr1, and 'Z' gives sr22.
  return devices() + "sr" + std::to_string(letter - FIRST_DRIVE_LETTER);
}

bool isOpticalDrive(char letter) {
  const std::string path = opticalDevicePath(letter);
  struct stat st {};
  // Anything present that is not a folder counts, which lets a plain image file stand in for a
  // device.
  return !path.empty() && stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

std::vector<char> opticalDriveLetters() {
  std::vector<char> out;
  // Tests every letter instead of stopping at the first absent one, since numbers can have gaps:
  // sr0 and sr2 alone give D and F.
  for (char c = FIRST_DRIVE_LETTER; c <= 'Z'; ++c)
    if (isOpticalDrive(c)) out.push_back(c);
  return out;
}

std::string findMountPoint(const std::string& mountsText, const std::string& device) {
  const std::string want = canonical(device);
  std::istringstream in(mountsText);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    // The line is split at spaces before the escapes are undone; the other way round, a mount
    // point with a space in it would be cut short.
    std::string dev, dir;
    if (!(fields >> dev >> dir)) continue;
    dev = unescapeMountField(dev);
    // The plain comparison comes first and spares resolving the path when the texts agree. The
    // first matching line wins if a device is mounted more than once.
    if (dev != device && canonical(dev) != want) continue;
    dir = unescapeMountField(dir);
    if (dir.empty()) continue;
    if (dir.back() != '/') dir += '/';
    return dir;
  }
  return {};
}

std::string opticalMountPoint(char letter) {
  const std::string device = opticalDevicePath(letter);
  if (device.empty()) return {};
  std::ifstream in(mounts());
  if (!in) return {};
  std::stringstream text;
  text << in.rdbuf();
  return findMountPoint(text.str(), device);
}

uint32_t volumeSerial(const std::string& type, const std::string& uuid, const std::string& label) {
  std::string bytes = type;
  // The zero bytes keep the fields apart, so uuid "ab" with label "c" and uuid "a" with label "bc"
  // give different input to the checksum.
  bytes += '\0';
  bytes += uuid;
  bytes += '\0';
  bytes += label;
  uLong crc = crc32(0L, Z_NULL, 0);
  crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
  const uint32_t serial = static_cast<uint32_t>(crc);
  // 0 means "no serial" to the catalogue's query
  return serial ? serial : 1u;
}

int queryVolume(char letter, VolumeData& out) {
  // Cleared first, so a failed query leaves default values rather than those of an earlier disc.
  out = VolumeData();
  const std::string device = opticalDevicePath(letter);
  if (device.empty()) return ENODEV;
  // Cleared so that the value read after a failure is not left over from an earlier call; EIO is
  // the answer when the library sets none.
  errno = 0;
  blkid_probe probe = blkid_new_probe_from_filename(device.c_str());
  if (!probe) return errno ? errno : EIO;
  blkid_probe_enable_superblocks(probe, 1);
  blkid_probe_set_superblocks_flags(probe,
                                    BLKID_SUBLKS_LABEL | BLKID_SUBLKS_UUID | BLKID_SUBLKS_TYPE);
  // A result of 1 means that nothing was recognised and becomes EMEDIUMTYPE; the other nonzero
  // results, conflicting signatures among them, become EIO.
  const int rc = blkid_do_safeprobe(probe);
  if (rc != 0) {
    blkid_free_probe(probe);
    return rc == 1 ? EMEDIUMTYPE : EIO;
  }
  auto value = [&](const char* name) {
    const char* data = nullptr;
    size_t len = 0;
    if (blkid_probe_lookup_value(probe, name, &data, &len) != 0 || !data) return std::string();
    // The value belongs to the probe, so it is copied before the probe is freed. strnlen drops a
    // terminating zero that len may include.
    return std::string(data, strnlen(data, len));
  };
  const std::string type = value("TYPE"), uuid = value("UUID");
  out.label = value("LABEL");
  blkid_free_probe(probe);

  if (type == "udf")
    out.fileSystem = "UDF";
  else if (type == "iso9660")
    out.fileSystem = "CDFS";
  else
    out.fileSystem = upper(type);
  out.serial = volumeSerial(type, uuid, out.label);
  out.maxNameLength = 255;
  out.flags = VOLUME_READ_ONLY | VOLUME_UNICODE_ON_DISK;
  if (type == "udf") out.flags |= VOLUME_CASE_PRESERVED;
  const std::string mount = opticalMountPoint(letter);
  struct statvfs vfs {};
  // Only a mounted disc can be asked for its real name limit; otherwise the 255 set above stays.
  if (!mount.empty() && statvfs(mount.c_str(), &vfs) == 0 && vfs.f_namemax > 0)
    out.maxNameLength = static_cast<uint32_t>(vfs.f_namemax);
  if (type == "udf") out.recordingYear = udfRecordingYear(device);
  return 0;
}

std::unique_ptr<DiscFiles> openMountedFiles(const std::string& mountPoint) {
  std::string root = mountPoint;
  if (root.empty()) return nullptr;
  if (root.back() != '/') root += '/';
  return std::make_unique<MountedFiles>(root);
}

std::unique_ptr<DiscFiles> openUdfFiles(const std::string& device, int& error) {
  error = 0;
  udfread* udf = udfread_init();
  if (!udf) {
    error = ENOMEM;
    return nullptr;
  }
  errno = 0;
  // The handle is still ours when the open fails and is closed here; on success UdfFiles takes it
  // over. Without an errno the failure is reported as EMEDIUMTYPE.
  if (udfread_open(udf, device.c_str()) < 0) {
    error = errno ? errno : EMEDIUMTYPE;
    udfread_close(udf);
    return nullptr;
  }
  return std::make_unique<UdfFiles>(udf, device);
}

std::unique_ptr<DiscFiles> openDiscFiles(char letter, int& error) {
  error = 0;
  const std::string device = opticalDevicePath(letter);
  if (device.empty()) {
    error = ENODEV;
    return nullptr;
  }
  const std::string mount = opticalMountPoint(letter);
  // A mounted disc is read through the file system and error stays 0. A mount point that cannot be
  // read shows up only when list or readStart returns false.
  if (!mount.empty()) return openMountedFiles(mount);
  return openUdfFiles(device, error);
}

int opticalDoor(char letter, bool open) {
  const std::string device = opticalDevicePath(letter);
  if (device.empty()) return ENODEV;
  // O_NONBLOCK lets the drive be opened with no disc in it or with the tray out, which is needed
  // to close the door.
  const int fd = ::open(device.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno;
  int rc = ioctl(fd, open ? CDROMEJECT : CDROMCLOSETRAY, 0);
  // errno is saved before close, which could overwrite it.
  const int err = rc < 0 ? errno : 0;
  close(fd);
  return err;
}

}  // namespace plat
