// Disc images for the drive tests, made with genisoimage from a folder.
#pragma once
#include <string>

namespace testhilfe {

// Writes an image of the folder quelle to ziel: UDF (with the ISO 9660 bridge)
// or plain ISO 9660. False when genisoimage failed.
bool erzeugeImage(const std::string& quelle, const std::string& ziel, const std::string& label,
                  bool udf = true);

// A VIDEO_TS.IFO header of the given length whose region byte is gesetzt.
std::string ifoKopf(unsigned char regionByte, size_t laenge = 2048);

}  // namespace testhilfe
