// One running instance per user: a lock file held for the life of the process.
#pragma once
#include <string>

namespace plat {

class InstanceLock {
 public:
  InstanceLock() = default;
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // False only when another process holds the lock of that name. When the
  // lock file cannot be made the start goes on without a lock (held() stays
  // false), as a mutex that could not be created never stopped the program.
  bool acquire(const std::string& name);
  void release();
  bool held() const { return fd_ >= 0; }

  // Folder of the lock files: QUILLOR_LOCKORDNER, else the runtime folder,
  // else the temporary folder.
  static std::string folder();
  static void setFolder(const std::string& folder);  // tests

 private:
  int fd_ = -1;
};

}  // namespace plat
