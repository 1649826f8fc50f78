/*
 * Builds disc images by running genisoimage as a child process and waiting for its exit code, and
 * makes the bytes of an IFO header in memory.
 */
#include "tests/support/DiscImage.h"

#include <spawn.h>
#include <sys/wait.h>

#include <vector>

extern char** environ;

namespace testhilfe {

bool erzeugeImage(const std::string& quelle, const std::string& ziel, const std::string& label,
                  bool udf) {
  std::vector<std::string> args = {"genisoimage", "-quiet", "-V", label, "-o", ziel};
  // Options must follow the program name, which is the first entry, hence begin() + 1.
  if (udf) args.insert(args.begin() + 1, "-udf");
  args.push_back(quelle);
  std::vector<char*> argv;
  // argv points into the strings of args, so args must not change from here until the process is
  // started.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, "genisoimage", nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string ifoKopf(unsigned char regionByte, size_t laenge) {
  std::string kopf(laenge, '\0');
  const char kennung[] = "DVDVIDEO-VMG";
  // The final zero of the literal is not copied, and a short length cuts the mark: 5 gives
  // "DVDVI".
  for (size_t i = 0; i < sizeof(kennung) - 1 && i < laenge; ++i) kopf[i] = kennung[i];
  if (laenge > 35) kopf[35] = static_cast<char>(regionByte);
  return kopf;
}

}  // namespace testhilfe
