// What the drive query reports about the disc in the standard drive. The
// caller allocates the record and fills it with zeros.
#pragma once
#include <cstdint>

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
