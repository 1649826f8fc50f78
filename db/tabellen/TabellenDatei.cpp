#include "db/tabellen/TabellenDatei.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <pthread.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/FileError.h"

namespace {

// A descriptor kept after its operation, with the state of the file that
// operation left.
struct Behalten {
  int fd = -1;
  DateiKennung kennung;
  bool inBenutzung = false;
  // Locked by us while a Buendel is alive; zustand is the state our last
  // operation left.
  bool gehalten = false;
  struct stat zustand {};
  uint64_t zuletzt = 0;
};

// Nesting depth of the live Buendel objects.
int buendelTiefe = 0;

// More are closed, the least recently used first: a program's folder has a
// few dozen tables, and tests go through many folders.
constexpr size_t MAX_BEHALTEN = 64;

std::unordered_map<std::string, Behalten>& behaltene() {
  static std::unordered_map<std::string, Behalten> m;
  return m;
}

uint64_t naechsteZeit() {
  static uint64_t uhr = 0;
  return ++uhr;
}

// A child of fork shares our open files, and with them our locks: it must
// open its own, so that its lock and ours exclude each other. Closing its
// copies leaves ours as they are.
void nachForkImKind() {
  for (auto& [pfad, b] : behaltene()) ::close(b.fd);
  behaltene().clear();
}

void meldeFork() {
  static const bool gemeldet = [] {
    ::pthread_atfork(nullptr, nullptr, nachForkImKind);
    return true;
  }();
  (void)gemeldet;
}

void platzSchaffen() {
  auto& m = behaltene();
  while (m.size() >= MAX_BEHALTEN) {
    auto aeltester = m.end();
    for (auto it = m.begin(); it != m.end(); ++it)
      if (!it->second.inBenutzung &&
          (aeltester == m.end() || it->second.zuletzt < aeltester->second.zuletzt))
        aeltester = it;
    if (aeltester == m.end()) return;
    ::close(aeltester->second.fd);
    m.erase(aeltester);
  }
}

}  // namespace

TabellenDatei::~TabellenDatei() { schliessen(); }

void TabellenDatei::schliesseAlle() {
  auto& m = behaltene();
  for (auto it = m.begin(); it != m.end();) {
    if (it->second.inBenutzung) {
      ++it;
      continue;
    }
    ::close(it->second.fd);
    it = m.erase(it);
  }
}

TabellenDatei::Buendel::Buendel() { ++buendelTiefe; }

TabellenDatei::Buendel::~Buendel() {
  if (--buendelTiefe > 0) return;
  for (auto& [pfad, b] : behaltene())
    if (b.gehalten) {
      b.gehalten = false;
      ::flock(b.fd, LOCK_UN);
    }
}

bool TabellenDatei::Buendel::aktiv() { return buendelTiefe > 0; }

int TabellenDatei::nimmBehaltene(const std::string& pfad) {
  auto& m = behaltene();
  auto it = m.find(pfad);
  if (it == m.end()) return -1;
  Behalten& b = it->second;
  // A second operation on a file in use opens it again, and its lock fails
  // as it always did.
  if (b.inBenutzung) return -1;
  if (b.gehalten) {
    // Our lock since our last operation: nobody who honours it has changed
    // the file. In use, the lock is the operation's again, which gives it up
    // when it ends and no Buendel is left.
    b.gehalten = false;
    b.inBenutzung = true;
    b.zuletzt = naechsteZeit();
    fd_ = b.fd;
    behalten_ = true;
    zustand_ = b.zustand;
    zustandBekannt_ = true;
    sperreSeither_ = true;
    return 0;
  }
  auto verwerfen = [&] {
    ::close(b.fd);
    m.erase(it);
  };
  if (::flock(b.fd, LOCK_EX | LOCK_NB) != 0) {
    int fehler = errno ? errno : EWOULDBLOCK;
    struct stat st;
    // The lock of a file that is no longer at the path says nothing about
    // the file that is.
    if (::stat(pfad.c_str(), &st) != 0 || st.st_ino != b.kennung.inode ||
        st.st_dev != b.kennung.device) {
      verwerfen();
      return -1;
    }
    return fehler;
  }
  // Locked first, then asked: a holder that honours the lock cannot change
  // the file between the question and our operation.
  struct stat st;
  if (::stat(pfad.c_str(), &st) != 0 || !(DateiKennung::of(st) == b.kennung)) {
    ::flock(b.fd, LOCK_UN);
    verwerfen();
    return -1;
  }
  b.inBenutzung = true;
  b.zuletzt = naechsteZeit();
  fd_ = b.fd;
  behalten_ = true;
  zustand_ = st;
  zustandBekannt_ = true;
  return 0;
}

uint8_t* TabellenDatei::lesePuffer(size_t n) {
  thread_local std::vector<uint8_t> puffer;
  if (puffer.size() < n) puffer.resize(n);
  return puffer.data();
}

int TabellenDatei::oeffnen(const std::string& pfad, bool erzeugen) {
  schliessen();
  meldeFork();
  geprueft_ = false;
  inhalt_ = nullptr;
  sperreSeither_ = false;
  int behalten = nimmBehaltene(pfad);
  if (behalten == 0) {
    ++DateiCache::offeneDateien();
    pfad_ = pfad;
    return 0;
  }
  if (behalten > 0) return behalten;
  // Not blocking: a FIFO in the file's place must not hang the open.
  int flags = O_RDWR | O_CLOEXEC | O_NONBLOCK | (erzeugen ? O_CREAT : 0);
  int fd = ::open(pfad.c_str(), flags, 0644);
  int nurLesen = 0;
  if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
    // A file we may only read is read and shown; its writes are refused.
    nurLesen = errno;
    fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return nurLesen;
  }
  if (fd < 0) return errno ? errno : EIO;
  struct stat art {};
  if (::fstat(fd, &art) != 0 || !S_ISREG(art.st_mode)) {
    int fehler = S_ISDIR(art.st_mode) ? EISDIR : KEINE_DATEI;
    ::close(fd);
    return fehler;
  }
  // No sharing: a second open while this one holds the file fails.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int fehler = errno ? errno : EWOULDBLOCK;
    ::close(fd);
    return fehler;
  }
  fd_ = fd;
  nurLesen_ = nurLesen;
  ++DateiCache::offeneDateien();
  pfad_ = pfad;
  geprueft_ = false;
  inhalt_ = nullptr;
  zustandBekannt_ = false;
  // Kept for the next operation, unless another operation keeps one of
  // this path already; a descriptor for reading only is not kept, so that
  // the next operation tries to write again.
  auto& m = behaltene();
  if (!nurLesen && m.find(pfad) == m.end()) {
    platzSchaffen();
    Behalten& b = m[pfad];
    b.fd = fd;
    b.inBenutzung = true;
    b.zuletzt = naechsteZeit();
    behalten_ = true;
  }
  return 0;
}

void TabellenDatei::schliessen() {
  if (fd_ >= 0) {
    --DateiCache::offeneDateien();
    if (behalten_) {
      auto& m = behaltene();
      auto it = m.find(pfad_);
      bool bleibt = it != m.end() && it->second.fd == fd_;
      // The state we leave, for the next operation to compare with.
      struct stat st;
      if (bleibt && !zustandBekannt_) {
        if (::fstat(fd_, &st) == 0) {
          zustand_ = st;
          zustandBekannt_ = true;
        } else {
          bleibt = false;
        }
      }
      if (bleibt) {
        it->second.kennung = DateiKennung::of(zustand_);
        it->second.inBenutzung = false;
        if (buendelTiefe > 0) {
          it->second.gehalten = true;
          it->second.zustand = zustand_;
        } else {
          it->second.gehalten = false;
          ::flock(fd_, LOCK_UN);
        }
      } else {
        if (it != m.end() && it->second.fd == fd_) m.erase(it);
        ::close(fd_);
      }
    } else {
      ::close(fd_);
    }
  }
  fd_ = -1;
  nurLesen_ = 0;
  behalten_ = false;
  geprueft_ = false;
  inhalt_ = nullptr;
  zustandBekannt_ = false;
  sperreSeither_ = false;
}

const struct stat& TabellenDatei::zustand() {
  if (!zustandBekannt_) {
    if (::fstat(fd_, &zustand_) != 0) throw plat::FileError(pfad_, errno);
    zustandBekannt_ = true;
  }
  return zustand_;
}

uint64_t TabellenDatei::laenge() { return static_cast<uint64_t>(zustand().st_size); }

void TabellenDatei::pruefe() {
  const struct stat& st = zustand();
  inhalt_ = DateiCache::gueltig(st, sperreSeither_);
  if (!inhalt_ && static_cast<uint64_t>(st.st_size) <= DateiCache::einzeln()) {
    // The state before the read is kept: a change while reading shows
    // at the next check. The moment before the read decides whether a
    // change after it could hide in the same step of the file times.
    const int64_t genommen = DateiCache::jetzt();
    if (DateiInhalt* alt = DateiCache::racy(st); alt && gleicheBytes(*alt)) {
      // What was derived from the bytes stays, and our writes patch them.
      inhalt_ = DateiCache::bestaetige(alt, st, genommen);
    } else {
      std::vector<uint8_t> bytes(static_cast<size_t>(st.st_size));
      size_t n = lese(0, bytes.data(), bytes.size());
      bytes.resize(n);
      if (n == bytes.size() && static_cast<off_t>(n) == st.st_size)
        inhalt_ = DateiCache::neu(st, std::move(bytes), genommen);
    }
  }
  geprueft_ = true;
}

bool TabellenDatei::gleicheBytes(const DateiInhalt& e) {
  const uint64_t n = e.laenge();
  uint8_t* puffer = lesePuffer(static_cast<size_t>(std::min<uint64_t>(n, BLOCK)));
  for (uint64_t pos = 0; pos < n;) {
    const size_t stueck = static_cast<size_t>(std::min<uint64_t>(n - pos, BLOCK));
    if (lese(pos, puffer, stueck) != stueck || std::memcmp(puffer, e.daten() + pos, stueck) != 0)
      return false;
    pos += stueck;
  }
  return true;
}

DateiInhalt* TabellenDatei::inhalt(uint32_t groesse) {
  if (!geprueft_) pruefe();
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
  if (nurLesen_) throw plat::FileError(pfad_, nurLesen_);
  if (!geprueft_) {
    // Patch only bytes known to be the file's; a stale entry goes. A racy
    // one is not read again for a write: a run of single writes would read
    // the whole file at every one.
    inhalt_ = DateiCache::gueltig(zustand(), sperreSeither_);
    geprueft_ = true;
  }
  const int64_t genommen = DateiCache::jetzt();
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
  // bestaetige may drop it (grown too large).
  inhalt_ = DateiCache::bestaetige(inhalt_, st, genommen);
}
