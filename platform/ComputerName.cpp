/*
 * Copies the host name from gethostname; on failure or an empty answer, name stays untouched.
 */
#include "platform/ComputerName.h"

#include <unistd.h>

namespace plat {

bool computerName(std::string& name) {
  char puffer[256] = {};
  if (gethostname(puffer, sizeof(puffer) - 1) != 0 || puffer[0] == '\0') return false;
  name = puffer;
  return true;
}

}  // namespace plat
