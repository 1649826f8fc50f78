// What the drive query reports about the disc in the standard drive. The
// caller allocates the record and fills it with zeros.
#pragma once
#include <cstdint>
#include <string>

struct LaufwerkInfo {
  int32_t nJahr;              // newest year among the files' time stamps, 0 for none
  char cpRoot[261];           // "D:"
  char cpVolume[257];         // volume label
  char cpDateiSystem[255];    // "UDF", "CDFS", ...
  uint32_t lSeriennummer;     // SN of the DVD record
  uint32_t lBytesLow;         // total size of the files, low 32 bits
  uint32_t lBytesHigh;        // the same, high 32 bits
  uint32_t lMaxNamensLaenge;  // longest name component
  uint32_t lFlags;            // the file system's flags
  uint32_t lReserve1;         // 0 after every reading
  uint32_t lReserve2;
};

// Results of CApplikation::getLaufwerkInfo.
constexpr int LW_OK = 0;
constexpr int LW_FEHLER_VOLUME = -1;
constexpr int LW_FALSCHES_DATEISYSTEM = -2;
constexpr int LW_KEIN_LAUFWERK = -3;

// Length of the video manager header that leseLaufwerkIfo reads; the region
// byte is at REGION_BYTE.
constexpr int IFO_KOPF_LAENGE = 104;
constexpr int REGION_BYTE = 35;

// What the DVD information shows, computed without a window.
// The size with its unit: integer divisions by 1024 while the size is at
// least 1024, then "%.2f %s" of the last value before / 1024 (always ".").
std::string formatiereGroesse(uint32_t low, uint32_t high);
// "DVD 5 oder DVD 10" below 4,700,000,000 bytes, else "DVD 9 oder DVD 18".
const char* dvdTyp(uint32_t low, uint32_t high);
// The playable regions (bit k = region k + 1) from a video manager header.
int32_t regionFlags(const unsigned char* ifoKopf);
