// Checking what the update service sends: SHA-256 digests of the files and an
// Ed25519 signature over the exact bytes of the update list.
#pragma once
#include <string>

// Lower-case hex of the SHA-256 digest.
std::string sha256Hex(const std::string& bytes);
// Whether hex (64 digits, any letter case) is the digest of the bytes.
bool pruefeSha256(const std::string& bytes, const std::string& hex);
// Whether signatur (64 raw bytes) signs the bytes with the public key given as
// 64 hex digits (its 32 raw bytes).
bool pruefeSignatur(const std::string& bytes, const std::string& signatur,
                    const std::string& publicKeyHex);
// The signature of the bytes with a secret key in a PEM file; empty on error.
// Used by the signing tool and the tests.
std::string signiere(const std::string& bytes, const std::string& pemPfad);
// Makes a new Ed25519 key pair: the secret key goes into a new PEM file
// (readable by its owner only; an existing file is never replaced), the
// public key is returned as 64 hex digits. False on error.
bool erzeugeSchluessel(const std::string& pemPfad, std::string& publicKeyHex);
// The public key (64 hex digits) of a secret key in a PEM file; empty on error.
std::string oeffentlicherSchluessel(const std::string& pemPfad);
