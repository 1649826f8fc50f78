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

  // True when this process now holds the lock of that name; false when
  // another process holds it (or the lock file cannot be made).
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
