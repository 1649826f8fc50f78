#include "platform/Registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>

#include "platform/RegularFile.h"
#include "platform/FileError.h"
#include "platform/Paths.h"

namespace plat {

namespace {
std::mutex storeMutex;  // flock is per open file, so threads need their own lock

std::string& fileOverride() {
  static std::string f;
  return f;
}

const char* kHeader = "; Software\\Tolvik\\QUILLOR\n";

// A name also escapes "=", which ends it, and ";", which at a line's start
// makes a comment.
std::string escape(const std::string& s, bool name = false) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    if (c < 0x20 || c == '\\' || c >= 0x7F || (name && (c == '=' || c == ';'))) {
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 3 < s.size() && s[i + 1] == 'x') {
      int hi = hexDigit(s[i + 2]), lo = hexDigit(s[i + 3]);
      if (hi >= 0 && lo >= 0) {
        out += static_cast<char>(hi * 16 + lo);
        i += 3;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

// What the store's file held when it was last read, with what identifies
// that state of the file. A cached state is trusted only when the file's
// modification and change times are older than the moment it was taken by
// at least one step of the file system's clock: a file rewritten in place
// within the same step keeps its size and times, so a state taken that
// close to its last change is read again at the next access.
struct Stand {
  enum Art { Fehlt, Gelesen, Unlesbar } art = Fehlt;
  Registry::Values values;
  std::vector<std::string> otherLines;
  std::string reason;  // Unlesbar: the cause
  bool known = false;
  std::string path;
  struct stat st {};
  int64_t takenNs = 0;
};

Stand& cache() {
  static Stand s;
  return s;
}

// The run's store in memory once the file was found unreadable.
struct Speicher {
  bool active = false;
  bool keyMade = false;
  std::string path;
  std::string message;
  Registry::Values values;
};

Speicher& memory() {
  static Speicher m;
  return m;
}

uint64_t& readCount() {
  static uint64_t n = 0;
  return n;
}

int64_t ns(const timespec& t) { return int64_t{t.tv_sec} * 1000000000 + t.tv_nsec; }

int64_t nowNs() {
  timespec t;
  ::clock_gettime(CLOCK_REALTIME, &t);
  return ns(t);
}

// Whole seconds in both times suggest a file system that keeps no more.
int64_t clockStep(const struct stat& st) {
  return (st.st_mtim.tv_nsec == 0 && st.st_ctim.tv_nsec == 0) ? 2000000000 : 20000000;
}

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_mode == b.st_mode && ns(a.st_mtim) == ns(b.st_mtim) &&
         ns(a.st_ctim) == ns(b.st_ctim);
}

bool trusted(const Stand& c, const std::string& path, const struct stat& st) {
  if (!c.known || c.path != path || !sameFile(c.st, st)) return false;
  int64_t step = clockStep(st);
  return ns(st.st_mtim) + step <= c.takenNs && ns(st.st_ctim) + step <= c.takenNs;
}

// The current state of the store's file; called with storeMutex held.
const Stand& current() {
  std::string path = Registry::file();
  Stand& c = cache();
  int64_t taken = nowNs();
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    int e = errno;
    c = Stand();
    c.path = path;
    if (e != ENOENT) {
      c.art = Stand::Unlesbar;
      c.reason = errorText(e);
    }
    return c;
  }
  if (trusted(c, path, st)) return c;
  c = Stand();
  c.path = path;
  std::string bytes;
  ++readCount();
  ReadOutcome r = readRegularFile(path, kLimitSettings, bytes);
  if (r.status == ReadStatus::Missing) return c;
  if (!r.ok()) {
    c.art = Stand::Unlesbar;
    c.reason = r.reason;
  } else {
    c.art = Stand::Gelesen;
    c.values = Registry::parse(bytes, &c.otherLines);
  }
  c.known = true;
  c.st = st;
  c.takenNs = taken;
  return c;
}

// The run goes on in memory when the store's file cannot be read; its
// message is kept for the start-up to show.
bool useMemory() {
  Speicher& m = memory();
  std::string path = Registry::file();
  if (m.active && m.path == path) return true;
  if (m.path != path) m = Speicher();
  const Stand& c = current();
  if (c.art != Stand::Unlesbar) return false;
  m.active = true;
  m.path = path;
  m.message = "Die Einstellungen in der Datei '" + path + "' können nicht gelesen werden:\n" +
              c.reason +
              "\nQuillor arbeitet bis zum Ende mit den Vorgaben und ändert die Datei nicht.";
  return true;
}

// The values of the store, or none when the key is missing.
bool load(Registry::Values& values) {
  std::lock_guard<std::mutex> guard(storeMutex);
  if (useMemory()) {
    values = memory().values;
    return memory().keyMade;
  }
  const Stand& c = current();
  if (c.art != Stand::Gelesen) return false;
  values = c.values;
  return true;
}

// Locked read-modify-write; create decides whether a missing key is made.
template <class F>
bool modify(bool create, F change) {
  std::lock_guard<std::mutex> guard(storeMutex);
  if (useMemory()) {
    Speicher& m = memory();
    if (!m.keyMade && !create) return false;
    m.keyMade = true;
    change(m.values);
    return true;
  }
  std::string path = Registry::file();
  {
    const Stand& c = current();
    if (!create && c.art == Stand::Fehlt) return false;
  }
  std::string folder = splitPath(path).folder;
  if (!folder.empty() && !isFolder(folder)) {
    // mkdir -p of the configuration folder
    for (size_t i = 1; i <= folder.size(); ++i)
      if (i == folder.size() || folder[i] == '/') makeFolder(folder.substr(0, i));
  }
  std::string lockPath = path + ".lock";
  int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  while (::flock(fd, LOCK_EX) != 0) {
    if (errno != EINTR) {
      ::close(fd);
      return false;
    }
  }
  // under the lock: what another process may have written meanwhile
  const Stand& c = current();
  bool ok = false;
  if (c.art == Stand::Unlesbar) {
    // found unreadable only now: from here on the run works in memory
    useMemory();
    Speicher& m = memory();
    m.keyMade = true;
    change(m.values);
    ok = true;
  } else if (c.art == Stand::Gelesen || create) {
    Registry::Values values = c.values;
    std::vector<std::string> otherLines = c.otherLines;
    change(values);
    ok = replaceFile(path, Registry::format(values, otherLines));
    // the next access reads the new file (it is new: its own inode)
  }
  ::flock(fd, LOCK_UN);
  ::close(fd);
  return ok;
}
}  // namespace

std::string Registry::defaultFile() {
  std::string base;
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) {
    base = addSlash(x);
  } else if (const char* h = std::getenv("HOME"); h && *h) {
    base = addSlash(h) + ".config/";
  } else {
    base = "/tmp/";
  }
  return base + "Tolvik/QUILLOR.reg";
}

void Registry::setFile(const std::string& path) {
  std::lock_guard<std::mutex> guard(storeMutex);
  fileOverride() = path;
  cache() = Stand();
  memory() = Speicher();
}

std::string Registry::file() {
  if (!fileOverride().empty()) return fileOverride();
  if (const char* env = std::getenv("QUILLOR_REGISTRY"); env && *env) return env;
  return defaultFile();
}

bool Registry::keyExists() {
  Values values;
  return load(values);
}

std::string Registry::problem() {
  std::lock_guard<std::mutex> guard(storeMutex);
  return useMemory() ? memory().message : std::string();
}

uint64_t Registry::fileReads() {
  std::lock_guard<std::mutex> guard(storeMutex);
  return readCount();
}

bool Registry::readDword(const std::string& name, uint32_t& value) {
  Values values;
  if (!load(values)) return false;
  auto it = values.find(name);
  if (it == values.end() || !it->second.isDword) return false;
  value = it->second.dword;
  return true;
}

bool Registry::readString(const std::string& name, std::string& value) {
  Values values;
  if (!load(values)) return false;
  auto it = values.find(name);
  if (it == values.end() || it->second.isDword) return false;
  value = it->second.text;
  return true;
}

bool Registry::writeDword(const std::string& name, uint32_t value) {
  return modify(true, [&](Values& v) {
    Value val;
    val.isDword = true;
    val.dword = value;
    v[name] = val;
  });
}

bool Registry::writeString(const std::string& name, const std::string& value) {
  return modify(true, [&](Values& v) {
    Value val;
    val.text = value;
    v[name] = val;
  });
}

bool Registry::deleteValue(const std::string& name) {
  return modify(false, [&](Values& v) { v.erase(name); });
}

std::string Registry::format(const Values& values, const std::vector<std::string>& otherLines) {
  std::string out = kHeader;
  for (const auto& [name, val] : values) {
    out += escape(name, true);
    out += val.isDword ? "=dword:" + std::to_string(val.dword) : "=sz:" + escape(val.text);
    out += '\n';
  }
  for (const std::string& line : otherLines) out += line + '\n';
  return out;
}

Registry::Values Registry::parse(const std::string& text, std::vector<std::string>* otherLines) {
  Values values;
  if (otherLines) otherLines->clear();
  const std::string header(kHeader, std::strlen(kHeader) - 1);
  auto keep = [&](const std::string& line) {
    if (!otherLines) return;
    std::string ohneCr = !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
    if (ohneCr.empty() || ohneCr == header) return;
    otherLines->push_back(line);
  };
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (line.empty() || line[0] == ';') {
      keep(line);
      continue;
    }
    size_t eq = line.find('=');
    if (eq == std::string::npos) {
      keep(line);
      continue;
    }
    std::string name = unescape(line.substr(0, eq));
    std::string rest = line.substr(eq + 1);
    Value val;
    if (rest.rfind("dword:", 0) == 0) {
      val.isDword = true;
      val.dword = static_cast<uint32_t>(std::strtoul(rest.c_str() + 6, nullptr, 10));
    } else if (rest.rfind("sz:", 0) == 0) {
      val.text = unescape(rest.substr(3));
    } else {
      keep(line);
      continue;
    }
    values[name] = val;
  }
  return values;
}

}  // namespace plat
