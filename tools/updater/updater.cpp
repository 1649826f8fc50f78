// The updater: started by the program with the fixed first argument, the
// running program's path, the new program's path and the backup path (each
// behind a "-"). It waits until the program has ended, keeps the old program
// as the backup, puts the new one in its place by rename (the old file stays
// until the new one is there), and starts the program again.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

extern char** environ;

namespace {

bool laeuft(pid_t pid) { return pid > 1 && (::kill(pid, 0) == 0 || errno == EPERM); }

std::string ordnerVon(const std::string& pfad) {
  size_t p = pfad.rfind('/');
  return p == std::string::npos ? std::string(".") : pfad.substr(0, p + 1);
}

// A copy through a temporary file beside the target, renamed at the end.
bool kopiere(const std::string& von, const std::string& nach) {
  int ein = ::open(von.c_str(), O_RDONLY | O_CLOEXEC);
  if (ein < 0) return false;
  struct stat st {};
  ::fstat(ein, &st);
  std::string tmp = nach + ".tmp";
  int aus = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, st.st_mode & 0777);
  bool ok = aus >= 0;
  char puffer[65536];
  while (ok) {
    ssize_t n = ::read(ein, puffer, sizeof puffer);
    if (n < 0) ok = false;
    if (n <= 0) break;
    for (ssize_t w = 0; ok && w < n;) {
      ssize_t m = ::write(aus, puffer + w, size_t(n - w));
      if (m <= 0)
        ok = false;
      else
        w += m;
    }
  }
  ::close(ein);
  if (aus >= 0) ok = ::fsync(aus) == 0 && ::close(aus) == 0 && ok;
  ok = ok && ::rename(tmp.c_str(), nach.c_str()) == 0;
  if (!ok) ::unlink(tmp.c_str());
  return ok;
}

void starte(const std::string& programm) {
  posix_spawn_file_actions_t a;
  posix_spawn_file_actions_init(&a);
  posix_spawn_file_actions_addchdir_np(&a, ordnerVon(programm).c_str());
  posix_spawn_file_actions_addclosefrom_np(&a, 3);
  char* argv[] = {const_cast<char*>(programm.c_str()), nullptr};
  pid_t pid;
  if (posix_spawn(&pid, programm.c_str(), &a, nullptr, argv, environ) != 0)
    std::fprintf(stderr, "zor_upd: %s kann nicht gestartet werden\n", programm.c_str());
  posix_spawn_file_actions_destroy(&a);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "zor_upd -ARGUMENT -PROGRAMM -NEU -SICHERUNG\n");
    return 2;
  }
  std::string teile[4];
  for (int i = 0; i < 4; ++i) {
    if (argv[i + 1][0] != '-') return 2;
    teile[i] = argv[i + 1] + 1;
  }
  const std::string& alt = teile[1];
  const std::string& neu = teile[2];
  const std::string& sicherung = teile[3];
  if (alt.empty() || neu.empty() || sicherung.empty() || ordnerVon(alt) != ordnerVon(neu)) return 2;

  // wait for the program to end (at most two minutes)
  if (const char* p = std::getenv("QUILLOR_WARTE_PID")) {
    pid_t pid = pid_t(std::atol(p));
    for (int i = 0; i < 1200 && laeuft(pid); ++i) ::usleep(100000);
    if (laeuft(pid)) return 3;
  }

  struct stat st {};
  if (::stat(neu.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    starte(alt);
    return 4;
  }
  // the old program stays as the backup until the new one is in place
  if (::access(alt.c_str(), F_OK) == 0) {
    ::unlink(sicherung.c_str());
    if (::link(alt.c_str(), sicherung.c_str()) != 0 && !kopiere(alt, sicherung)) {
      starte(alt);
      return 5;
    }
  }
  ::chmod(neu.c_str(), 0755);
  if (::rename(neu.c_str(), alt.c_str()) != 0) {
    starte(alt);
    return 6;
  }
  starte(alt);
  return 0;
}
