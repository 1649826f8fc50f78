/*
 * Wraps POSIX file calls to split paths, search folders and replace, append or copy files. A
 * replacement runs through linkTarget, replacementFile and writeAll to a final rename, so a reader
 * opening the target finds the old bytes or the new ones; copyFile ends the same way. findFiles
 * scans a folder on each call, while FolderIndex scans it once and answers from a map, with
 * current() telling whether that map still holds. A program folder override outlives the call that
 * sets it.
 */
#include "platform/Paths.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/RegularFile.h"

namespace plat {

namespace {
std::string& programFolderOverride() {
  static std::string folder;
  return folder;
}

unsigned char asciiLower(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }

bool equalsNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (asciiLower(a[i]) != asciiLower(b[i])) return false;
  return true;
}

// write may take only part of the bytes: of 10000 it might accept 4096, and the next round then
// starts at offset 4096. A call interrupted by a signal is repeated; another error ends the loop
// with errno still set for the caller.
bool writeAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}
}  // namespace

std::string addSlash(std::string path) {
  if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
  return path;
}

// The folder is cut off first, so a dot in a folder name is not taken for an extension. The last
// dot counts: "/a.d/b.tar.gz" gives "/a.d/", "b.tar" and ".gz", and ".profile" has an empty name.
// The three parts joined give the path back unchanged.
PathParts splitPath(const std::string& path) {
  PathParts p;
  size_t slash = path.find_last_of("/\\");
  std::string file = path;
  if (slash != std::string::npos) {
    p.folder = path.substr(0, slash + 1);
    file = path.substr(slash + 1);
  }
  size_t dot = file.find_last_of('.');
  if (dot != std::string::npos) {
    p.name = file.substr(0, dot);
    p.ext = file.substr(dot);
  } else {
    p.name = file;
  }
  return p;
}

bool isFile(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isFolder(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int64_t fileSize(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return -1;
  return static_cast<int64_t>(st.st_size);
}

std::vector<std::string> findFiles(const std::string& folder, const std::string& stem) {
  std::vector<std::string> found;
  std::string dir = folder.empty() ? std::string("./") : addSlash(folder);
  DIR* d = ::opendir(dir.c_str());
  if (!d) return found;
  while (dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    if (name.size() < stem.size()) continue;
    if (!equalsNoCase(name.substr(0, stem.size()), stem)) continue;
    // After the stem the name must end or go on with a dot: for "karte", "Karte.txt" passes and
    // "karte2.txt" fails. isFile comes last because it costs a stat for each name.
    if (name.size() > stem.size() && name[stem.size()] != '.') continue;
    if (!isFile(dir + name)) continue;
    found.push_back(folder.empty() ? name : dir + name);
  }
  ::closedir(d);
  std::sort(found.begin(), found.end());
  return found;
}

bool readFile(const std::string& path, std::string& bytes) {
  int error = 0;
  return readRegular(path, bytes, error);
}

std::string replacementFile(const std::string& path) {
  PathParts p = splitPath(path);
  return p.folder + "." + p.name + p.ext + ".tmp";
}

std::string linkTarget(const std::string& path, int& error) {
  error = 0;
  std::string ziel = path;
  // as many links as the system itself follows
  for (int i = 0; i < 40; ++i) {
    struct stat st;
    if (::lstat(ziel.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return ziel;
    // One byte more than the reported length reveals a link that grew since lstat: for a length of
    // 10 the buffer holds 11, and a full buffer means the target may be cut off. A reported length
    // of 0 falls back to PATH_MAX.
    std::vector<char> puffer(static_cast<size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
    ssize_t n = ::readlink(ziel.c_str(), puffer.data(), puffer.size());
    if (n < 0 || static_cast<size_t>(n) >= puffer.size()) {
      error = n < 0 ? errno : ENAMETOOLONG;
      return {};
    }
    std::string inhalt(puffer.data(), static_cast<size_t>(n));
    if (inhalt.empty()) {
      error = ENOENT;
      return {};
    }
    // A relative target counts from the link's own folder, not the current one: "/a/b/x" pointing
    // to "c/y" becomes "/a/b/c/y".
    ziel = inhalt[0] == '/' ? inhalt : splitPath(ziel).folder + inhalt;
  }
  error = ELOOP;
  return {};
}

bool replaceFile(const std::string& path, const std::string& bytes) {
  // A symbolic link stays: its target is what gets replaced. The temporary
  // file lies beside the target, so the rename stays on one file system.
  int linkError = 0;
  std::string target = linkTarget(path, linkError);
  if (target.empty()) {
    errno = linkError;
    return false;
  }
  // One temporary name per target, hidden from the look-ups by name stem: a
  // process killed while writing leaves it, and the next replacement of the
  // same file takes it over instead of leaving one more behind.
  std::string tmp = replacementFile(target);
  // A leftover must go first, since O_EXCL below refuses an existing file; finding none is the
  // normal case.
  if (::unlink(tmp.c_str()) != 0 && errno != ENOENT) return false;
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = writeAll(fd, bytes);
  // the replaced file's permissions (and owner, where we may) stay
  struct stat alt;
  if (ok && ::stat(target.c_str(), &alt) == 0 && S_ISREG(alt.st_mode)) {
    // Owner before mode, because changing the owner can clear the set-user-ID and set-group-ID
    // bits, which fchmod then restores. fchmod also ignores the umask that open applied.
    if (::fchown(fd, alt.st_uid, alt.st_gid) != 0) {
      // another owner is only for the privileged; the permissions still hold
    }
    ok = ::fchmod(fd, alt.st_mode & 07777) == 0;
  }
  // close runs even after a failed write, and its own failure counts, as delayed write errors can
  // surface there. The rename waits for both, so a file known to be incomplete does not replace
  // the target.
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = ::rename(tmp.c_str(), target.c_str()) == 0;
  if (!ok) {
    int e = errno;
    ::unlink(tmp.c_str());
    errno = e;
  }
  return ok;
}

bool existsAtPath(const std::string& path) {
  struct stat st;
  return !path.empty() && ::lstat(path.c_str(), &st) == 0;
}

bool appendFile(const std::string& path, const std::string& bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = writeAll(fd, bytes);
  return (::close(fd) == 0) && ok;
}

bool copyFile(const std::string& from, const std::string& to, uint64_t max) {
  std::string bytes;
  int error = 0;
  // The source is read whole before the target is touched, so a failed or oversized read leaves
  // the target as it was. An existing target keeps its own permissions rather than taking the
  // source's.
  if (!readRegular(from, bytes, error, max)) return false;
  return replaceFile(to, bytes);
}

bool deleteFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

int makeFolder(const std::string& path) {
  std::string p = path;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  if (p.empty()) return ENOENT;
  if (::mkdir(p.c_str(), 0777) == 0) return 0;
  int err = errno;
  if (err == EEXIST) return isFolder(p) ? 17 : EEXIST;
  return err;
}

std::string programFolder() {
  if (!programFolderOverride().empty()) return programFolderOverride();
  if (const char* env = std::getenv("QUILLOR_PROGRAMMORDNER"); env && *env) return addSlash(env);
  char buf[PATH_MAX];
  // readlink adds no terminating zero, so one byte of the buffer is kept back for it.
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return addSlash(currentFolder());
  buf[n] = 0;
  return splitPath(buf).folder;
}

void setProgramFolder(const std::string& folder) {
  programFolderOverride() = folder.empty() ? std::string() : addSlash(folder);
}

std::string currentFolder() {
  std::error_code ec;
  auto p = std::filesystem::current_path(ec);
  return ec ? std::string() : p.string();
}

bool changeFolder(const std::string& folder) { return ::chdir(folder.c_str()) == 0; }

FolderIndex::FolderIndex(const std::string& folder)
    : folder_(folder), dir_(folder.empty() ? std::string("./") : addSlash(folder)) {
  // The moment first, then the state, then the names: a change after the
  // moment shows in the state, or leaves times within a step of it.
  taken_ = FileState::now();
  struct stat st;
  if (::stat(dir_.c_str(), &st) != 0) return;
  stated_ = true;
  state_ = FileState::of(st);
  DIR* d = ::opendir(dir_.c_str());
  if (!d) return;
  ++reads();
  while (dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    // The key ends at the first dot: "Karte.alt.txt" is filed under "karte", the one dotless stem
    // findFiles would match it with. A name without a dot is its own key.
    std::string key = name.substr(0, name.find('.'));
    for (char& c : key) c = static_cast<char>(asciiLower(static_cast<unsigned char>(c)));
    names_.emplace(std::move(key), std::move(name));
  }
  ::closedir(d);
}

std::atomic<uint64_t>& FolderIndex::reads() {
  static std::atomic<uint64_t> n{0};
  return n;
}

bool FolderIndex::current() const {
  struct stat st;
  if (::stat(dir_.c_str(), &st) != 0) return !stated_;
  return stated_ && FileState::of(st) == state_ && !state_.racy(taken_);
}

std::vector<std::string> FolderIndex::find(const std::string& stem) const {
  // A stem with a dot of its own is not one of the keys.
  if (stem.find('.') != std::string::npos) return findFiles(folder_, stem);
  std::string key = stem;
  for (char& c : key) c = static_cast<char>(asciiLower(static_cast<unsigned char>(c)));
  std::vector<std::string> found;
  auto [von, bis] = names_.equal_range(key);
  for (auto it = von; it != bis; ++it)
    if (isFile(dir_ + it->second))
      found.push_back(folder_.empty() ? it->second : dir_ + it->second);
  // equal_range gives equal keys in no set order, so sorting brings the result in line with
  // findFiles.
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace plat
