// Another process at work on the table files: a function run in a forked
// child, whether a child can take a file's lock now, and a child that holds
// a file locked.
#pragma once
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace dbtest {

// Runs f in a child process and returns its exit code (f's result).
inline int imKind(const std::function<int()>& f) {
  pid_t kind = ::fork();
  if (kind == 0) ::_exit(f());
  int status = 0;
  if (kind < 0 || ::waitpid(kind, &status, 0) != kind || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// 0 when another process can lock the file now, else 1.
inline int fremdSperrbar(const std::string& pfad) {
  return imKind([&] {
    int fd = ::open(pfad.c_str(), O_RDWR);
    return fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : 1;
  });
}

// A child process that holds a file locked from its start until freigeben.
class Halter {
 public:
  explicit Halter(const std::string& pfad) {
    int bereit[2], los[2];
    EXPECT_EQ(::pipe(bereit), 0);
    EXPECT_EQ(::pipe(los), 0);
    kind_ = ::fork();
    if (kind_ == 0) {
      ::close(bereit[0]);
      ::close(los[1]);
      int fd = ::open(pfad.c_str(), O_RDWR);
      char c = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 'j' : 'n';
      (void)!::write(bereit[1], &c, 1);
      (void)!::read(los[0], &c, 1);
      ::_exit(0);
    }
    ::close(bereit[1]);
    ::close(los[0]);
    los_ = los[1];
    char c = 0;
    EXPECT_EQ(::read(bereit[0], &c, 1), 1);
    ::close(bereit[0]);
    gesperrt = c == 'j';
  }
  ~Halter() { freigeben(); }
  Halter(const Halter&) = delete;
  Halter& operator=(const Halter&) = delete;
  void freigeben() {
    if (kind_ <= 0) return;
    ::close(los_);
    int status = 0;
    ::waitpid(kind_, &status, 0);
    kind_ = 0;
  }
  bool gesperrt = false;

 private:
  pid_t kind_ = 0;
  int los_ = -1;
};

}  // namespace dbtest
