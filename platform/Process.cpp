/*
 * Starts a child program through posix_spawn from two null-terminated pointer arrays. Their
 * pointers lead into strings held by argv and umgebung, which must therefore stay unchanged until
 * the call returns.
 */
#include "platform/Process.h"

#include <spawn.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstring>

extern char** environ;

namespace plat {

bool spawnProcess(const std::vector<std::string>& argv, const std::string& folder,
                  const std::vector<std::string>& extraEnv, int* pid) {
  if (argv.empty()) return false;
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<std::string> umgebung;
  for (char** e = environ; e && *e; ++e) {
    std::string v = *e;
    bool ersetzt = false;
    // The compared part includes the "=": an extra "LANG=C" replaces "LANG=de" but leaves
    // "LANGUAGE=de" alone.
    for (const std::string& x : extraEnv)
      if (v.compare(0, x.find('=') + 1, x, 0, x.find('=') + 1) == 0) ersetzt = true;
    if (!ersetzt) umgebung.push_back(v);
  }
  for (const std::string& x : extraEnv) umgebung.push_back(x);
  std::vector<char*> env;
  // Pointers are taken only once umgebung is complete, since a growing vector moves its strings.
  for (std::string& v : umgebung) env.push_back(v.data());
  env.push_back(nullptr);

  posix_spawn_file_actions_t aktionen;
  posix_spawn_file_actions_init(&aktionen);
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&aktionen, folder.c_str());
  posix_spawn_file_actions_addclosefrom_np(&aktionen, 3);
  pid_t p = 0;
  int r = posix_spawn(&p, argv[0].c_str(), &aktionen, nullptr, args.data(), env.data());
  posix_spawn_file_actions_destroy(&aktionen);
  if (r != 0) return false;
  if (pid) *pid = int(p);
  return true;
}

}  // namespace plat
