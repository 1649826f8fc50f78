// Starting a program with an argument array: no shell, no quoting, no
// inherited descriptors beyond 0 to 2, in a given folder.
#pragma once
#include <string>
#include <vector>

namespace plat {

// argv[0] is the program's path. extraEnv: "NAME=value" added to the
// environment. The process id in *pid when given; false when it could not
// be started.
bool spawnProcess(const std::vector<std::string>& argv, const std::string& folder,
                  const std::vector<std::string>& extraEnv = {}, int* pid = nullptr);

}  // namespace plat
