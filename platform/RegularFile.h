// Reading files that come from outside: only a regular file is opened, and
// the open never waits on a FIFO or a device.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

namespace plat {

// The error number for a path that names something other than a regular file
// or a folder (a FIFO, a device, a socket); errorText knows it.
constexpr int ERR_NOT_REGULAR = 0x10000;

// A descriptor open for reading on the regular file at path, or -1 with the
// error number (EISDIR for a folder, ERR_NOT_REGULAR for a FIFO or device).
int openRegular(const std::string& path, int& error);
// The same as a stdio stream ("rb").
FILE* fopenRegular(const std::string& path, int& error);
// Reads the whole regular file; false with the error number when it is
// missing, no regular file, unreadable or larger than max (EFBIG).
bool readRegular(const std::string& path, std::string& bytes, int& error,
                 uint64_t max = UINT64_MAX);

}  // namespace plat
