#include "db/tabellen/TabellenDatei.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/FileError.h"

TabellenDatei::~TabellenDatei() { schliessen(); }

uint8_t* TabellenDatei::lesePuffer(size_t n) {
  thread_local std::vector<uint8_t> puffer;
  if (puffer.size() < n) puffer.resize(n);
  return puffer.data();
}

int TabellenDatei::oeffnen(const std::string& pfad, bool erzeugen) {
  schliessen();
  int flags = O_RDWR | O_CLOEXEC | (erzeugen ? O_CREAT : 0);
  int fd = ::open(pfad.c_str(), flags, 0644);
  if (fd < 0) return errno ? errno : EIO;
  // No sharing: a second open while this one holds the file fails.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int fehler = errno ? errno : EWOULDBLOCK;
    ::close(fd);
    return fehler;
  }
  fd_ = fd;
  ++DateiCache::offeneDateien();
  pfad_ = pfad;
  geprueft_ = false;
  inhalt_ = nullptr;
  zustandBekannt_ = false;
  return 0;
}

void TabellenDatei::schliessen() {
  if (fd_ >= 0) {
    ::close(fd_);
    --DateiCache::offeneDateien();
  }
  fd_ = -1;
  geprueft_ = false;
  inhalt_ = nullptr;
  zustandBekannt_ = false;
}

const struct stat& TabellenDatei::zustand() {
  if (!zustandBekannt_) {
    if (::fstat(fd_, &zustand_) != 0) throw plat::FileError(pfad_, errno);
    zustandBekannt_ = true;
  }
  return zustand_;
}

uint64_t TabellenDatei::laenge() { return static_cast<uint64_t>(zustand().st_size); }

DateiInhalt* TabellenDatei::inhalt(uint32_t groesse) {
  if (!geprueft_) {
    const struct stat& st = zustand();
    inhalt_ = DateiCache::gueltig(st);
    if (!inhalt_ && static_cast<uint64_t>(st.st_size) <= DateiCache::einzeln()) {
      // The state before the read is kept: a change while reading shows
      // at the next check.
      std::vector<uint8_t> bytes(static_cast<size_t>(st.st_size));
      size_t n = lese(0, bytes.data(), bytes.size());
      bytes.resize(n);
      if (n == bytes.size() && static_cast<off_t>(n) == st.st_size)
        inhalt_ = DateiCache::neu(st, std::move(bytes));
    }
    geprueft_ = true;
  }
  if (inhalt_) inhalt_->fuerGroesse(groesse);
  return inhalt_;
}

size_t TabellenDatei::lese(uint64_t pos, void* ziel, size_t n) {
  size_t gelesen = 0;
  while (gelesen < n) {
    ssize_t r = ::pread(fd_, static_cast<char*>(ziel) + gelesen, n - gelesen,
                        static_cast<off_t>(pos + gelesen));
    if (r < 0) {
      if (errno == EINTR) continue;
      throw plat::FileError(pfad_, errno);
    }
    if (r == 0) break;
    gelesen += static_cast<size_t>(r);
  }
  return gelesen;
}

void TabellenDatei::schreibe(uint64_t pos, const void* quelle, size_t n) {
  if (!geprueft_) {
    // Patch only bytes known to be the file's; a stale entry goes.
    inhalt_ = DateiCache::gueltig(zustand());
    geprueft_ = true;
  }
  size_t geschrieben = 0;
  while (geschrieben < n) {
    ssize_t r = ::pwrite(fd_, static_cast<const char*>(quelle) + geschrieben, n - geschrieben,
                         static_cast<off_t>(pos + geschrieben));
    if (r < 0) {
      if (errno == EINTR) continue;
      int fehler = errno;
      zustandBekannt_ = false;
      if (inhalt_) DateiCache::verwirf(inhalt_);
      inhalt_ = nullptr;
      throw plat::FileError(pfad_, fehler);
    }
    geschrieben += static_cast<size_t>(r);
  }
  zustandBekannt_ = false;
  if (!inhalt_) return;
  inhalt_->schreibe(pos, static_cast<const uint8_t*>(quelle), n);
  const struct stat& st = zustand();
  if (static_cast<uint64_t>(st.st_size) != inhalt_->laenge()) {
    DateiCache::verwirf(inhalt_);
    inhalt_ = nullptr;
    return;
  }
  DateiCache::bestaetige(inhalt_, st);
  // bestaetige may have dropped it (grown too large).
  inhalt_ = DateiCache::gueltig(st);
}
