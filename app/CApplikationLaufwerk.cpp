// The DVD drive: volume data, the scan of sizes and years, the region byte,
// the door and the list of drives.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "app/CApplikation.h"
#include "platform/Charset.h"
#include "platform/OpticalDrive.h"

namespace {

// Text read from a disc arrives as UTF-8; the program's texts are
// Windows-1252. What that code page cannot hold becomes "?".
std::string ausUtf8(const std::string& s) {
  std::string text;
  plat::cp1252FromUtf8(s, text);
  return text;
}

// Cuts the text to groesse - 1 bytes and always ends it with a zero, so groesse must be the full
// size of the target and not 0.
void kopiere(char* ziel, size_t groesse, const std::string& text) {
  std::snprintf(ziel, groesse, "%s", text.c_str());
}

// nJahr only ever rises here, so a scan has to set it to 0 first, as scanneLaufwerk does.
void neuesJahr(LaufwerkInfo* info, const plat::DiscEntry& e) {
  for (int j : e.years)
    if (j > info->nJahr) info->nJahr = j;
}

bool punktEintrag(const std::string& name) { return name == "." || name == ".."; }

}  // namespace

int CApplikation::getLaufwerkInfo(LaufwerkInfo* info) {
  if (!laufwerk) return LW_KEIN_LAUFWERK;
  if (!info) return LW_FEHLER_VOLUME;
  std::snprintf(info->cpRoot, sizeof(info->cpRoot), "%c:", laufwerk);
  plat::VolumeData daten;
  const int fehler = plat::queryVolume(laufwerk, daten);
  if (fehler != 0) {
    // The error number is kept for later because the return value only says that the volume query
    // failed.
    laufwerkFehler = fehler;
    return LW_FEHLER_VOLUME;
  }
  kopiere(info->cpVolume, sizeof(info->cpVolume), ausUtf8(daten.label));
  kopiere(info->cpDateiSystem, sizeof(info->cpDateiSystem), ausUtf8(daten.fileSystem));
  info->lSeriennummer = daten.serial;
  info->lMaxNamensLaenge = daten.maxNameLength;
  info->lFlags = daten.flags;
  // Label, serial number and flags are already filled in at this point, but size and year are not,
  // since the scan runs for UDF only.
  if (std::strcmp(info->cpDateiSystem, "UDF") != 0) return LW_FALSCHES_DATEISYSTEM;
  scanneLaufwerk(info);
  info->lReserve1 = 0;
  info->lReserve2 = 0;
  return LW_OK;
}

bool CApplikation::scanneLaufwerk(LaufwerkInfo* info) {
  if (!info) return true;
  info->nJahr = 0;
  uint64_t summe = 0;
  int fehler = 0;
  std::unique_ptr<plat::DiscFiles> quelle = plat::openDiscFiles(laufwerk, fehler);
  if (quelle) {
    // Borrowed from quelle for the recursion in scanneVerzeichnis. It must be reset before quelle
    // goes out of scope, or it would dangle.
    scanQuelle = quelle.get();
    scanTiefe = 0;
    scanEintraege = 0;
    std::vector<plat::DiscEntry> eintraege;
    if (quelle->list("", eintraege)) {
      for (const plat::DiscEntry& e : eintraege) {
        if (punktEintrag(e.name)) continue;
        // The counter is shared with all subfolders, so the limit holds for the whole disc.
        // Exactly SCAN_MAX_EINTRAEGE entries are accepted; after that the scan stops and keeps the
        // sum reached so far.
        if (++scanEintraege > SCAN_MAX_EINTRAEGE) break;
        uint64_t teil = 0;
        if (e.folder) {
          scanneVerzeichnis(e.name + "/", &teil, info);
        } else {
          teil = e.size;
          neuesJahr(info, e);
        }
        summe += teil;
      }
    }
    // only where no file has a time: the year the source knows for the disc
    if (info->nJahr == 0) info->nJahr = quelle->fallbackYear();
    scanQuelle = nullptr;
  }
  // Splits the 64-bit sum: 5368709120 bytes give 1 in the high part and 1073741824 in the low
  // part. If the drive could not be opened, both are 0.
  info->lBytesLow = static_cast<uint32_t>(summe & 0xFFFFFFFFu);
  info->lBytesHigh = static_cast<uint32_t>(summe >> 32);
  return true;
}

bool CApplikation::scanneVerzeichnis(const std::string& pfad, uint64_t* summe, LaufwerkInfo* info) {
  if (pfad.empty() || !scanQuelle || !summe || !info) return false;
  std::string ordner = pfad;
  if (ordner.back() != '/') ordner += '/';
  // the disc is outside input: nesting and entry counts are bounded
  if (scanTiefe >= SCAN_MAX_TIEFE) return false;
  std::vector<plat::DiscEntry> eintraege;
  if (!scanQuelle->list(ordner, eintraege) || eintraege.empty()) return false;
  // Raised only after every early return and lowered at the single exit below, so the depth stays
  // balanced across siblings.
  ++scanTiefe;
  for (const plat::DiscEntry& e : eintraege) {
    if (++scanEintraege > SCAN_MAX_EINTRAEGE) break;
    *summe += e.folder ? 0 : e.size;
    // Folders add no bytes of their own, but their years count, those of "." and ".." included.
    // The descent skips these two, as they would lead back into the same folders.
    neuesJahr(info, e);
    if (e.folder && !punktEintrag(e.name)) scanneVerzeichnis(ordner + e.name + "/", summe, info);
  }
  --scanTiefe;
  return true;
}

// The buffer must have room for IFO_KOPF_LAENGE bytes. The drive is opened for this one read and
// closed on return.
bool CApplikation::leseLaufwerkIfo(unsigned char* puffer) {
  if (!laufwerk || !puffer) return false;
  int fehler = 0;
  std::unique_ptr<plat::DiscFiles> quelle = plat::openDiscFiles(laufwerk, fehler);
  if (!quelle) return false;
  return quelle->readStart("VIDEO_TS/VIDEO_TS.IFO", puffer, IFO_KOPF_LAENGE);
}

int CApplikation::LaufwerkTuer(bool auf) {
  // Needed because mciTuer takes the letter 0 as a request for the first optical drive it finds.
  if (!laufwerk) return 0;
  return mciTuer(auf, laufwerk);
}

int CApplikation::mciTuer(bool auf, char buchstabe) {
  if (!buchstabe) {
    const std::vector<char> alle = plat::opticalDriveLetters();
    if (alle.empty()) return ENODEV;
    buchstabe = alle.front();
  }
  return plat::opticalDoor(buchstabe, auf);
}

// flags needs room for 26 numbers, index 0 standing for A. Each entry is 0 or 1, so their sum is
// the number of drives.
int CApplikation::sucheLaufwerke(int* flags) {
  if (!flags) return 0;
  int anzahl = 0;
  for (int i = 0; i < 26; ++i) {
    flags[i] = plat::isOpticalDrive(static_cast<char>('A' + i)) ? 1 : 0;
    anzahl += flags[i];
  }
  return anzahl;
}

int CApplikation::ersteLaufwerk(const int* flags) {
  if (!flags) return 255;
  for (int i = 0; i < 26; ++i)
    if (flags[i]) return i;
  // 255 means none, because 0 is already the index of drive A.
  return 255;
}

std::string CApplikation::getEinheit(int index) {
  switch (index) {
    case 1: return "Bytes";
    case 2: return "KB";
    case 3: return "MB";
    case 4: return "GB";
    case 5: return "TB";
    default: return "> TB";
  }
}

// Device changes change nothing the program reads; the drive is read on demand.
int CApplikation::pruefeMedium(unsigned, unsigned long) { return 0; }

uint32_t CApplikation::getLaufwerkMaske(int index) {
  // Shifting a 32-bit value by 32 or more, or by a negative count, is undefined, so such indexes
  // get the value 1. Index 3 gives 8.
  if (index <= 0 || index > 31) return 1;
  return 1u << index;
}

std::string formatiereGroesse(uint32_t low, uint32_t high) {
  uint64_t groesse = (uint64_t(high) << 32) | low;
  uint64_t vorher = groesse;
  int einheit = 1;
  // Whole divisions find the unit, while vorher keeps the value before the last one for the
  // decimals. 1536 ends with groesse 1, vorher 1536 and unit 2, which prints "1.50 KB"; 4700000000
  // ends with vorher 4482 and prints "4.38 GB".
  while (groesse >= 1024) {
    vorher = groesse;
    groesse /= 1024;
    ++einheit;
  }
  const double wert = einheit == 1 ? double(groesse) : double(vorher) / 1024.0;
  char puffer[64];
  std::snprintf(puffer, sizeof(puffer), "%.2f %s", wert, CApplikation::getEinheit(einheit).c_str());
  // the point does not depend on the user's locale
  for (char* p = puffer; *p; ++p)
    if (*p == ',') *p = '.';
  return puffer;
}

const char* dvdTyp(uint32_t low, uint32_t high) {
  const uint64_t groesse = (uint64_t(high) << 32) | low;
  // The limit is in decimal bytes, and a disc of exactly 4700000000 already falls into the larger
  // group.
  return groesse < 4700000000ull ? "DVD 5 oder DVD 10" : "DVD 9 oder DVD 18";
}

int32_t regionFlags(const unsigned char* ifoKopf) {
  if (!ifoKopf) return 0;
  // Inverts the byte and keeps its low eight bits: 0xFD becomes 2, so a set bit in the result is a
  // clear bit on the disc. A missing header gives 0, the same as a byte of 0xFF.
  return static_cast<int32_t>(~static_cast<unsigned>(ifoKopf[REGION_BYTE]) & 0xFFu);
}
