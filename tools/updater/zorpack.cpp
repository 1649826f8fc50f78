// Packs a file into the program's container: quillor_zorpack IN OUT.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "exchange/ZorContainer.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "quillor_zorpack EINGABE AUSGABE\n");
    return 2;
  }
  std::ifstream ein(argv[1], std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
  // Reading through the stream buffer leaves the stream's state alone, so this catches an input
  // that could not be opened.
  if (!ein.good() && !ein.eof()) return 1;
  std::string c = ZorPacken(bytes);
  // Checked before the output is opened, so a failed packing leaves an existing output file
  // untouched.
  if (c.empty()) return 1;
  std::ofstream aus(argv[2], std::ios::binary | std::ios::trunc);
  aus.write(c.data(), std::streamsize(c.size()));
  return aus.good() ? 0 : 1;
}
