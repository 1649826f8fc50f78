// The name of this computer.
#pragma once
#include <string>

namespace plat {
// The whole host name; false when the system does not tell it.
bool computerName(std::string& name);
}  // namespace plat
