// Signs an update list with an Ed25519 secret key in a PEM file:
//   quillor_signiere KEY.pem LIST [FILE...]
// writes LIST.sig (64 bytes) and prints "name;digest" for each further file,
// the digests that the list's fields 13 to 15 carry.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "exchange/UpdatePruefung.h"

namespace {
bool lese(const char* pfad, std::string& bytes) {
  std::ifstream ein(pfad, std::ios::binary);
  if (!ein) return false;
  bytes.assign((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "quillor_signiere SCHLUESSEL.pem LISTE [DATEI...]\n");
    return 2;
  }
  std::string liste;
  if (!lese(argv[2], liste)) return 1;
  std::string sig = signiere(liste, argv[1]);
  if (sig.size() != 64) {
    std::fprintf(stderr, "Der Schluessel kann nicht gelesen werden (Ed25519, PEM).\n");
    return 1;
  }
  std::ofstream aus(std::string(argv[2]) + ".sig", std::ios::binary | std::ios::trunc);
  aus.write(sig.data(), 64);
  if (!aus.good()) return 1;
  for (int i = 3; i < argc; ++i) {
    std::string b;
    if (!lese(argv[i], b)) return 1;
    std::printf("%s;%s\n", argv[i], sha256Hex(b).c_str());
  }
  return 0;
}
