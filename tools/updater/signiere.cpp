// The maker's tool for update lists, with an Ed25519 key in a PEM file:
//   quillor_signiere --neuer-schluessel KEY.pem
//     makes a new key pair: the secret key into KEY.pem (a new file, readable
//     by its owner only) and the public key printed as 64 hex digits, the
//     value of the build's QUILLOR_UPDATE_PUBLIC_KEY;
//   quillor_signiere --oeffentlich KEY.pem
//     prints the public key of KEY.pem;
//   quillor_signiere KEY.pem LIST [FILE...]
//     writes LIST.sig (64 bytes) and prints "name;digest" for each further
//     file, the digests that the list's fields 13 to 15 carry.
#include <cstdio>
#include <cstring>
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

int nutzung() {
  std::fprintf(stderr,
               "quillor_signiere --neuer-schluessel SCHLUESSEL.pem\n"
               "quillor_signiere --oeffentlich SCHLUESSEL.pem\n"
               "quillor_signiere SCHLUESSEL.pem LISTE [DATEI...]\n");
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--neuer-schluessel") == 0) {
    std::string hex;
    if (!erzeugeSchluessel(argv[2], hex)) {
      std::fprintf(stderr, "Der Schluessel kann nicht angelegt werden (besteht die Datei schon?).\n");
      return 1;
    }
    std::printf("%s\n", hex.c_str());
    return 0;
  }
  if (argc == 3 && std::strcmp(argv[1], "--oeffentlich") == 0) {
    std::string hex = oeffentlicherSchluessel(argv[2]);
    if (hex.empty()) {
      std::fprintf(stderr, "Der Schluessel kann nicht gelesen werden (Ed25519, PEM).\n");
      return 1;
    }
    std::printf("%s\n", hex.c_str());
    return 0;
  }
  if (argc < 3 || argv[1][0] == '-') return nutzung();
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
