// A disc in the drive: the volume data, the scan of sizes and years and the
// region header, read through libblkid, libudfread and our own descriptor
// reader from an image built from the input. The input is a list of
// sectors: 16-bit sector number (below 1024), 16-bit length (at most 2048),
// then the bytes; everything else of the 2 MiB image is zero.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "app/CApplikation.h"
#include "fuzz/FuzzHilfe.h"
#include "platform/OpticalDrive.h"

namespace {
constexpr uint32_t SEKTOREN = 1024;
constexpr uint32_t SEKTOR = 2048;

const std::string& geraete() {
  static const std::string ordner = [] {
    std::string o = fuzzhilfe::ordner() + "dev/";
    ::mkdir(o.c_str(), 0755);
    plat::setOpticalDeviceFolder(o);
    plat::setMountsFile(fuzzhilfe::ordner() + "keine_mounts");
    return o;
  }();
  return ordner;
}
}  // namespace

// The committed inputs hold real UDF and ISO 9660 images (one with its files
// dated 2007 and 2011, one of them with the lengths in its file entries and
// file identifiers run past their blocks); the seeds add an anchor that
// points nowhere.
std::vector<std::string> fuzzSaat() {
  return {"", fuzzhilfe::le16(256) + fuzzhilfe::le16(24) + std::string("\x02\0", 2) +
                  std::string(14, '\0') + fuzzhilfe::le32(0xFFFFF000u) + fuzzhilfe::le32(1023)};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  const std::string bild = geraete() + "sr0";
  const int fd = ::open(bild.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) std::abort();
  if (::ftruncate(fd, off_t(SEKTOREN) * SEKTOR) != 0) std::abort();
  fuzzhilfe::Eingabe ein(daten, groesse);
  while (ein.uebrig() >= 4) {
    const uint32_t sektor = ein.u16() % SEKTOREN;
    const size_t laenge = ein.u16() % (SEKTOR + 1);
    const std::string bytes = ein.bytes(laenge);
    if (::pwrite(fd, bytes.data(), bytes.size(), off_t(sektor) * SEKTOR) < 0) std::abort();
  }
  ::close(fd);

  CApplikation& app = fuzzhilfe::app();
  app.setLaufwerk('D');
  LaufwerkInfo info{};
  const int r = app.getLaufwerkInfo(&info);
  if (r != LW_OK && r != LW_FEHLER_VOLUME && r != LW_FALSCHES_DATEISYSTEM) std::abort();
  if (r != LW_FEHLER_VOLUME && info.lSeriennummer == 0) std::abort();
  if (r != LW_OK && (info.lBytesLow || info.lBytesHigh || info.nJahr)) std::abort();
  unsigned char kopf[IFO_KOPF_LAENGE];
  app.leseLaufwerkIfo(kopf);
  return 0;
}
