// Paths and files: "/" is the separator, a folder path ends with "/".
#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/FileState.h"

namespace plat {

// Appends "/" unless the text is empty or already ends with a separator.
std::string addSlash(std::string path);

struct PathParts {
  std::string folder;  // with trailing "/" or empty
  std::string name;    // file name without extension
  std::string ext;     // extension with its dot, or empty
};
PathParts splitPath(const std::string& path);

bool isFile(const std::string& path);    // a regular file
bool isFolder(const std::string& path);  // a directory
int64_t fileSize(const std::string& path);  // -1 when missing

// Regular files in folder whose name is stem followed by "." or nothing,
// compared without regard to ASCII case; sorted by name.
std::vector<std::string> findFiles(const std::string& folder, const std::string& stem);

bool readFile(const std::string& path, std::string& bytes);
// Writes a temporary file beside the target and renames it over the target.
// A symbolic link at path is followed to its target, which is replaced and
// keeps its permissions; the link itself stays. False with errno set.
bool replaceFile(const std::string& path, const std::string& bytes);
// The end of the chain of symbolic links starting at path (path itself when
// it is no link; the target need not exist); empty with error set when the
// chain cannot be followed (a loop, an unreadable link).
std::string linkTarget(const std::string& path, int& error);
// Whether anything stands at path: a file, a folder, a FIFO, a link (even
// one whose target is missing).
bool existsAtPath(const std::string& path);
// The temporary file of replaceFile: ".<name>.tmp" beside the target.
std::string replacementFile(const std::string& path);
bool appendFile(const std::string& path, const std::string& bytes);
// Overwrites; a source larger than max bytes (or no regular file) is not copied.
bool copyFile(const std::string& from, const std::string& to, uint64_t max = UINT64_MAX);
bool deleteFile(const std::string& path);
// mkdir with the codes the program expects: 0 created, 17 existed, else errno.
int makeFolder(const std::string& path);

// The folder of the executable with a trailing "/", unless a test or the
// environment variable QUILLOR_PROGRAMMORDNER set another.
std::string programFolder();
void setProgramFolder(const std::string& folder);  // empty: back to the default
std::string currentFolder();
bool changeFolder(const std::string& folder);

// The names in a folder, read once, for look-ups as findFiles makes them:
// a walk over many objects finds each one's file without reading the whole
// folder again for every object. Whether a name is a regular file is asked
// at the look-up.
class FolderIndex {
 public:
  explicit FolderIndex(const std::string& folder);
  // What findFiles(folder, stem) gives for the names the folder held when
  // it was read.
  std::vector<std::string> find(const std::string& stem) const;
  const std::string& folder() const { return folder_; }
  // Whether the folder still holds the names read, by one stat of it: it
  // is the same folder (device and inode) with the same size and times,
  // and those times lay at least one step of the file system's clock
  // before the moment it was read, so that a name added, removed or
  // renamed since cannot have left them as they were. A folder that could
  // not be stat'ed then is current while it cannot be now.
  bool current() const;
  // How many folders were read into an index (tests).
  static std::atomic<uint64_t>& reads();

 private:
  std::string folder_, dir_;
  // by their part up to the first ".", in lower case
  std::unordered_multimap<std::string, std::string> names_;
  bool stated_ = false;
  FileState state_;
  int64_t taken_ = 0;
};

}  // namespace plat
