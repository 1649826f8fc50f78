// The compressed container: "ZOR", a reserved byte, a version byte, the
// unpacked size as u32 little-endian, then one zlib stream to the end.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

constexpr size_t ZOR_KOPF = 9;
// Largest unpacked size taken from a container; the size comes from outside.
constexpr uint32_t ZOR_MAX = 256u * 1024u * 1024u;

// Unpacks a container held in memory. On true *out is a new buffer from
// malloc (release with free) holding *outLen bytes; on false nothing is handed
// out.
bool ZorEntpacken(const uint8_t* daten, size_t laenge, uint8_t** out, uint32_t* outLen);

// The container of the bytes (default compression); empty when they exceed
// ZOR_MAX or zlib fails.
std::string ZorPacken(const std::string& bytes);

// The calling order for a container file: read it whole, unpack it, write the
// bytes to the target (replacing it) and count it a success only when every
// byte was written; the container file is deleted in every case.
bool ZorDateiEntpacken(const std::string& container, const std::string& ziel);
