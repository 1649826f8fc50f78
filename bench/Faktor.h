// The size factor of the generated tables and collections: the environment
// variable QUILLOR_BENCH_FAKTOR (a whole number from 1 to 64, default 1), so
// that the figures can be taken at several times the usual size.
#pragma once
#include <cstdlib>

namespace bench {

inline int faktor() {
  static const int f = [] {
    const char* e = std::getenv("QUILLOR_BENCH_FAKTOR");
    int n = e ? std::atoi(e) : 1;
    return n < 1 ? 1 : n > 64 ? 64 : n;
  }();
  return f;
}

}  // namespace bench
