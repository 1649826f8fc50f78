/*
 * Converts between the line ends on disk and the single LF used in memory, and reads and writes
 * whole text files that way. Writing goes through toCrLf before the bytes reach the file helpers;
 * reading fetches the bytes first and then runs fromCrLf, and readLines splits that result.
 */
#include "platform/TextFile.h"

#include <cstring>

#include "platform/Paths.h"
#include "platform/RegularFile.h"

namespace plat {

// A CR already before the LF is kept: "a\r\n" becomes "a\r\r\n", which fromCrLf turns back into
// "a\r\n".
std::string toCrLf(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

std::string fromCrLf(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    // Only a CR directly before an LF is dropped; a lone CR, even as the last byte, stays.
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    out += bytes[i];
  }
  return out;
}

std::string toLf(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      if (i + 1 < text.size() && text[i + 1] == '\n') continue;
      out += '\n';
    } else {
      out += text[i];
    }
  }
  return out;
}

size_t pieceEnd(const std::string& text, size_t start) {
  if (start >= text.size()) return text.size();
  size_t n = text.size() - start;
  if (n > 1023) n = 1023;
  const void* lf = std::memchr(text.data() + start, '\n', n);
  // The result is greater than start while text remains, so a loop over pieces advances: 2000
  // characters without a line feed end at 1023, then at 2000.
  return lf ? static_cast<size_t>(static_cast<const char*>(lf) - text.data()) + 1 : start + n;
}

bool appendText(const std::string& path, const std::string& text) {
  return appendFile(path, toCrLf(text));
}

bool writeText(const std::string& path, const std::string& text) {
  return replaceFile(path, toCrLf(text));
}

bool readText(const std::string& path, std::string& text) {
  std::string bytes;
  if (!readFile(path, bytes)) return false;
  text = fromCrLf(bytes);
  return true;
}

bool readText(const std::string& path, std::string& text, int& error) {
  std::string bytes;
  if (!readRegular(path, bytes, error)) return false;
  text = fromCrLf(bytes);
  return true;
}

bool readLines(const std::string& path, std::vector<std::string>& lines) {
  lines.clear();
  std::string text;
  if (!readText(path, text)) return false;
  size_t start = 0;
  // A final LF adds no empty line, but an empty line inside counts: "a\n\nb\n" gives "a", "" and
  // "b".
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return true;
}

}  // namespace plat
