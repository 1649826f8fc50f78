/*
 * Digests, signatures and key pairs, built on OpenSSL's EVP functions. Digests and public keys
 * cross the interface as hex text, while signatures and the comparisons use raw bytes, so vonHex
 * decodes and publicHex encodes at the edges. The functions share no state, and each frees the
 * OpenSSL objects it creates. Errors come back as false or an empty string.
 */
#include "exchange/UpdatePruefung.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <unistd.h>

#include <cstdio>

namespace {

// Decodes two digits at a time: "a7" gives 10 << 4 | 7 = 167. An odd length returns before bytes
// is cleared, and a bad digit leaves the part decoded so far, so bytes counts only after true. An
// empty hex succeeds with empty bytes.
bool vonHex(const std::string& hex, std::string& bytes) {
  if (hex.size() % 2) return false;
  bytes.clear();
  auto wert = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  for (size_t i = 0; i < hex.size(); i += 2) {
    int h = wert(hex[i]), l = wert(hex[i + 1]);
    if (h < 0 || l < 0) return false;
    bytes += char(h << 4 | l);
  }
  return true;
}

}  // namespace

std::string sha256Hex(const std::string& bytes) {
  unsigned char d[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  if (!EVP_Digest(bytes.data(), bytes.size(), d, &n, EVP_sha256(), nullptr)) return {};
  static const char ziffern[] = "0123456789abcdef";
  std::string hex;
  for (unsigned i = 0; i < n; ++i) {
    hex += ziffern[d[i] >> 4];
    hex += ziffern[d[i] & 15];
  }
  return hex;
}

bool pruefeSha256(const std::string& bytes, const std::string& hex) {
  std::string soll;
  // 64 digits guarantee the 32 bytes that the comparison below reads from soll.
  if (hex.size() != 64 || !vonHex(hex, soll)) return false;
  std::string ist;
  vonHex(sha256Hex(bytes), ist);
  // When sha256Hex fails it returns "", which vonHex accepts, so ist must be tested for content
  // before 32 bytes are read from it. Comparing decoded bytes makes the letter case of hex
  // irrelevant.
  return !ist.empty() && CRYPTO_memcmp(ist.data(), soll.data(), 32) == 0;
}

bool pruefeSignatur(const std::string& bytes, const std::string& signatur,
                    const std::string& publicKeyHex) {
  std::string schluessel;
  // The OpenSSL calls below are given the fixed lengths 32 and 64, so both sizes must be settled
  // before them.
  if (signatur.size() != 64 || publicKeyHex.size() != 64 || !vonHex(publicKeyHex, schluessel))
    return false;
  EVP_PKEY* k = EVP_PKEY_new_raw_public_key(
      EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(schluessel.data()), 32);
  if (!k) return false;
  bool ok = false;
  if (EVP_MD_CTX* ctx = EVP_MD_CTX_new()) {
    // Ed25519 does its own hashing, so no digest is named and the whole message goes in with one
    // call. Failure can be 0 or negative, hence the test for exactly 1.
    ok = EVP_DigestVerifyInit(ctx, nullptr, nullptr, nullptr, k) == 1 &&
         EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char*>(signatur.data()), 64,
                          reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) == 1;
    EVP_MD_CTX_free(ctx);
  }
  EVP_PKEY_free(k);
  return ok;
}

std::string signiere(const std::string& bytes, const std::string& pemPfad) {
  FILE* f = std::fopen(pemPfad.c_str(), "r");
  if (!f) return {};
  EVP_PKEY* k = PEM_read_PrivateKey(f, nullptr, nullptr, nullptr);
  std::fclose(f);
  if (!k) return {};
  std::string sig;
  if (EVP_MD_CTX* ctx = EVP_MD_CTX_new()) {
    size_t n = 64;
    unsigned char puffer[64];
    // A PEM file can hold other kinds of key, whose signatures need not fit puffer. n carries the
    // buffer size in and the signature length out.
    if (EVP_PKEY_id(k) == EVP_PKEY_ED25519 &&
        EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, k) == 1 &&
        EVP_DigestSign(ctx, puffer, &n, reinterpret_cast<const unsigned char*>(bytes.data()),
                       bytes.size()) == 1 &&
        n == 64)
      sig.assign(reinterpret_cast<char*>(puffer), 64);
    EVP_MD_CTX_free(ctx);
  }
  EVP_PKEY_free(k);
  return sig;
}

namespace {
std::string publicHex(EVP_PKEY* k) {
  unsigned char roh[32];
  size_t n = sizeof roh;
  if (EVP_PKEY_get_raw_public_key(k, roh, &n) != 1 || n != 32) return {};
  static const char ziffern[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char b : roh) {
    hex += ziffern[b >> 4];
    hex += ziffern[b & 15];
  }
  return hex;
}
}  // namespace

bool erzeugeSchluessel(const std::string& pemPfad, std::string& publicKeyHex) {
  publicKeyHex.clear();
  EVP_PKEY* k = nullptr;
  EVP_PKEY_CTX* c = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
  bool ok = c && EVP_PKEY_keygen_init(c) == 1 && EVP_PKEY_keygen(c, &k) == 1;
  EVP_PKEY_CTX_free(c);
  if (!ok) return false;
  // O_EXCL joins the existence test and the creation in one step, and mode 0600 applies from the
  // start, so the key is never written to a file with wider rights.
  int fd = ::open(pemPfad.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  FILE* f = fd >= 0 ? ::fdopen(fd, "w") : nullptr;
  if (!f) {
    // Without a stream the descriptor is still ours to close; once fdopen succeeds, fclose closes
    // both.
    if (fd >= 0) ::close(fd);
    EVP_PKEY_free(k);
    return false;
  }
  ok = PEM_write_PrivateKey(f, k, nullptr, nullptr, 0, nullptr, nullptr) == 1;
  // fclose writes out the buffered rest, so its result counts too. It stands before "&& ok" so
  // that the file is closed even after a failed write.
  ok = std::fclose(f) == 0 && ok;
  if (ok) publicKeyHex = publicHex(k);
  EVP_PKEY_free(k);
  // O_EXCL proved that this call created the file, so deleting it cannot hit an older key.
  if (!ok || publicKeyHex.empty()) {
    ::unlink(pemPfad.c_str());
    return false;
  }
  return true;
}

std::string oeffentlicherSchluessel(const std::string& pemPfad) {
  FILE* f = std::fopen(pemPfad.c_str(), "r");
  if (!f) return {};
  EVP_PKEY* k = PEM_read_PrivateKey(f, nullptr, nullptr, nullptr);
  std::fclose(f);
  if (!k) return {};
  std::string hex = EVP_PKEY_id(k) == EVP_PKEY_ED25519 ? publicHex(k) : std::string();
  EVP_PKEY_free(k);
  return hex;
}
