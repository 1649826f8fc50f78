#include "platform/Registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>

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

bool load(Registry::Values& values) {
  std::string bytes;
  if (!readFile(Registry::file(), bytes)) return false;
  values = Registry::parse(bytes);
  return true;
}

// Locked read-modify-write; create decides whether a missing key is made.
template <class F>
bool modify(bool create, F change) {
  std::lock_guard<std::mutex> guard(storeMutex);
  std::string path = Registry::file();
  if (!create && !isFile(path)) return false;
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
  Registry::Values values;
  bool existed = load(values);
  bool ok = true;
  if (!existed && !create) {
    ok = false;
  } else {
    change(values);
    ok = replaceFile(path, Registry::format(values));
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

void Registry::setFile(const std::string& path) { fileOverride() = path; }

std::string Registry::file() {
  if (!fileOverride().empty()) return fileOverride();
  if (const char* env = std::getenv("QUILLOR_REGISTRY"); env && *env) return env;
  return defaultFile();
}

bool Registry::keyExists() { return isFile(file()); }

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

std::string Registry::format(const Values& values) {
  std::string out = kHeader;
  for (const auto& [name, val] : values) {
    out += escape(name, true);
    out += val.isDword ? "=dword:" + std::to_string(val.dword) : "=sz:" + escape(val.text);
    out += '\n';
  }
  return out;
}

Registry::Values Registry::parse(const std::string& text) {
  Values values;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (line.empty() || line[0] == ';') continue;
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string name = unescape(line.substr(0, eq));
    std::string rest = line.substr(eq + 1);
    Value val;
    if (rest.rfind("dword:", 0) == 0) {
      val.isDword = true;
      val.dword = static_cast<uint32_t>(std::strtoul(rest.c_str() + 6, nullptr, 10));
    } else if (rest.rfind("sz:", 0) == 0) {
      val.text = unescape(rest.substr(3));
    } else {
      continue;
    }
    values[name] = val;
  }
  return values;
}

}  // namespace plat
