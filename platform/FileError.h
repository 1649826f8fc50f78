// The one exception of the program: a file operation that failed after its
// file was opened. The main loop and worker threads catch it and report it.
#pragma once
#include <stdexcept>
#include <string>

namespace plat {

class FileError : public std::runtime_error {
 public:
  FileError(const std::string& path, int error)
      : std::runtime_error(path), path_(path), error_(error) {}
  const std::string& path() const { return path_; }
  int error() const { return error_; }
  // German text for the user, Windows-1252.
  std::string message() const;

 private:
  std::string path_;
  int error_;
};

// German text of a system error number, with a general fallback.
std::string errorText(int error);
// The message for a file that could not be read: its path and the cause.
std::string readErrorMessage(const std::string& path, int error);

}  // namespace plat
