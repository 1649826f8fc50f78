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
#include <mutex>
#include <sstream>

namespace plat {

namespace {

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
        out += static_cast<char>((a - '0') * 64 + (b - '0') * 8 + (c - '0'));
        i += 3;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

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
    if (e.folder != folder || e.name == "." || e.name == "..") continue;
    if (e.name == want) {
      found = e.name;
      return true;
    }
    if (equalNoCase(e.name, want)) candidates.push_back(e.name);
  }
  if (candidates.empty()) return false;
  std::sort(candidates.begin(), candidates.end());
  found = candidates.front();
  return true;
}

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
    const int fd = dirfd(dir);
    while (struct dirent* d = readdir(dir)) {
      DiscEntry e;
      e.name = d->d_name;
      struct statx sx {};
      // never follows a link: a link on the disc is neither folder nor file
      if (statx(fd, d->d_name, AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0)
        continue;
      e.folder = S_ISDIR(sx.stx_mode);
      e.size = S_ISREG(sx.stx_mode) ? sx.stx_size : 0;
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
    const int fd = open((root_ + resolved).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    size_t got = 0;
    while (got < n) {
      ssize_t r = read(fd, static_cast<char*>(buffer) + got, n - got);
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
  if (readSector(fd, 256, buf) && le16(buf) == 2) {
    const uint32_t length = le32(buf + 16), location = le32(buf + 20);
    // the main sequence is short; a bound keeps a broken anchor harmless
    const uint32_t sectors = std::min<uint32_t>(length / SECTOR, 64);
    for (uint32_t i = 0; i < sectors; ++i) {
      if (!readSector(fd, uint64_t(location) + i, buf)) break;
      const uint16_t tag = le16(buf);
      if (tag == 8) break;  // terminating descriptor
      if (tag == 1) {
        const int y = static_cast<int16_t>(le16(buf + 378));
        if (y >= 1900 && y <= 9999) year = y;
        break;
      }
    }
  }
  close(fd);
  return year;
}

// --- files from the disc itself ----------------------------------------------

class UdfFiles : public DiscFiles {
 public:
  UdfFiles(udfread* udf, int year) : udf_(udf), year_(year) {}
  ~UdfFiles() override { udfread_close(udf_); }

  bool list(const std::string& folder, std::vector<DiscEntry>& out) override {
    out.clear();
    UDFDIR* dir = udfread_opendir(udf_, ("/" + folder).c_str());
    if (!dir) return false;
    struct udfread_dirent entry {};
    while (udfread_readdir(dir, &entry)) {
      if (!entry.d_name) continue;
      DiscEntry e;
      e.name = entry.d_name;
      e.folder = entry.d_type == UDF_DT_DIR;
      if (entry.d_type == UDF_DT_REG) {
        if (UDFFILE* f = udfread_file_openat(dir, entry.d_name)) {
          const int64_t size = udfread_file_size(f);
          if (size > 0) e.size = static_cast<uint64_t>(size);
          udfread_file_close(f);
        }
      }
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

  int fallbackYear() const override { return year_; }

 private:
  udfread* udf_;
  int year_;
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
  if (!deviceFolder.empty() && deviceFolder.back() != '/') deviceFolder += '/';
}

void setMountsFile(const std::string& path) {
  std::lock_guard<std::mutex> lock(seamMutex);
  mountsFile = path;
}

std::string opticalDevicePath(char letter) {
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 32);
  if (letter < FIRST_DRIVE_LETTER || letter > 'Z') return {};
  return devices() + "sr" + std::to_string(letter - FIRST_DRIVE_LETTER);
}

bool isOpticalDrive(char letter) {
  const std::string path = opticalDevicePath(letter);
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

std::vector<char> opticalDriveLetters() {
  std::vector<char> out;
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
    std::string dev, dir;
    if (!(fields >> dev >> dir)) continue;
    dev = unescapeMountField(dev);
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
  out = VolumeData();
  const std::string device = opticalDevicePath(letter);
  if (device.empty()) return ENODEV;
  errno = 0;
  blkid_probe probe = blkid_new_probe_from_filename(device.c_str());
  if (!probe) return errno ? errno : EIO;
  blkid_probe_enable_superblocks(probe, 1);
  blkid_probe_set_superblocks_flags(probe,
                                    BLKID_SUBLKS_LABEL | BLKID_SUBLKS_UUID | BLKID_SUBLKS_TYPE);
  const int rc = blkid_do_safeprobe(probe);
  if (rc != 0) {
    blkid_free_probe(probe);
    return rc == 1 ? EMEDIUMTYPE : EIO;
  }
  auto value = [&](const char* name) {
    const char* data = nullptr;
    size_t len = 0;
    if (blkid_probe_lookup_value(probe, name, &data, &len) != 0 || !data) return std::string();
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
  if (udfread_open(udf, device.c_str()) < 0) {
    error = errno ? errno : EMEDIUMTYPE;
    udfread_close(udf);
    return nullptr;
  }
  return std::make_unique<UdfFiles>(udf, udfRecordingYear(device));
}

std::unique_ptr<DiscFiles> openDiscFiles(char letter, int& error) {
  error = 0;
  const std::string device = opticalDevicePath(letter);
  if (device.empty()) {
    error = ENODEV;
    return nullptr;
  }
  const std::string mount = opticalMountPoint(letter);
  if (!mount.empty()) return openMountedFiles(mount);
  return openUdfFiles(device, error);
}

int opticalDoor(char letter, bool open) {
  const std::string device = opticalDevicePath(letter);
  if (device.empty()) return ENODEV;
  const int fd = ::open(device.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno;
  int rc = ioctl(fd, open ? CDROMEJECT : CDROMCLOSETRAY, 0);
  const int err = rc < 0 ? errno : 0;
  close(fd);
  return err;
}

}  // namespace plat
