// The cache of table files: a change made outside the program is seen at the
// next operation, our own writes keep it true, and a keyed query through an
// owner index finds the rows a scan of the file finds, in slot order.
#include "db/tabellen/DateiCache.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <random>

#include "db/tabellen/TabelleDVD_Box.h"
#include "db/tabellen/TabelleDVD_Film.h"
#include "db/tabellen/TabelleFilm_Genre.h"
#include "db/tabellen/TabelleTitel.h"
#include "platform/FileError.h"
#include "tests/db/TabellenTest.h"

using namespace dbtest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr size_t G10 = 14;  // slot of Tabelle10 and Tabelle2
constexpr size_t G7 = 18;   // slot of Tabelle7

std::string linkSlot(uint32_t id, int32_t besitzer, int32_t objekt, uint16_t pos = 0) {
  return belegt(id) + le32(static_cast<uint32_t>(besitzer)) + le32(static_cast<uint32_t>(objekt)) +
         le16(pos);
}

Datensatz10 vonFilm(int32_t film, int32_t objekt = 0) {
  Datensatz10 s;
  s.Film_Id = film;
  s.Objekt1_Id = objekt;
  return s;
}

Datensatz2 vonDvd(int32_t dvd, int32_t film = 0) {
  Datensatz2 s;
  s.DVD_Id = dvd;
  s.Objekt1_Id = film;
  return s;
}

// The rows of a DVD_Box file as a scan of its bytes finds them.
struct BoxZeile {
  uint32_t platz;
  bool benutzt;
  int32_t box, dvd, sammelbox;
};

std::vector<BoxZeile> zeilen(const std::string& bytes) {
  std::vector<BoxZeile> z;
  auto i32 = [&](size_t p) {
    uint32_t v = 0;
    for (int k = 3; k >= 0; --k) v = (v << 8) | static_cast<uint8_t>(bytes[p + k]);
    return v;
  };
  for (size_t p = 0; p + G7 <= bytes.size(); p += G7)
    z.push_back({static_cast<uint32_t>(p / G7 + 1), (i32(p) & 0x80000000u) != 0,
                 static_cast<int32_t>(i32(p + 4)), static_cast<int32_t>(i32(p + 8)),
                 static_cast<int32_t>(i32(p + 12))});
  return z;
}

// What a query by example must find: ids above 0 take part.
std::vector<int32_t> erwartet(const std::vector<BoxZeile>& z, const Datensatz7& b) {
  std::vector<int32_t> v;
  for (const BoxZeile& r : z) {
    if (!r.benutzt) continue;
    if (b.id > 0 && static_cast<int32_t>(r.platz) != b.id) continue;
    if (b.Box_Id > 0 && r.box != b.Box_Id) continue;
    if (b.DVD_Id > 0 && r.dvd != b.DVD_Id) continue;
    if (b.Sammelbox_Id > 0 && r.sammelbox != b.Sammelbox_Id) continue;
    v.push_back(static_cast<int32_t>(r.platz));
  }
  return v;
}

class DateiCacheTest : public TabellenTest {
 protected:
  void TearDown() override {
    DateiCache::einzeln() = 32u << 20;
    DateiCache::gesamt() = 96u << 20;
    DateiCache::testRaster() = 0;
    TabellenTest::TearDown();
  }

  // Overwrites bytes in place, as another program would: same file, and
  // the same size unless it writes past the end.
  void schreibeAussen(const std::string& name, size_t pos, const std::string& b) {
    int fd = ::open(datei(name).c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, b.data(), b.size(), static_cast<off_t>(pos)),
              static_cast<ssize_t>(b.size()));
    ::close(fd);
  }
  void kuerzeAussen(const std::string& name, size_t laenge) {
    ASSERT_EQ(::truncate(datei(name).c_str(), static_cast<off_t>(laenge)), 0);
  }

  std::vector<int32_t> vonFilmIds(Tabelle10& t, int32_t film) {
    return idsVon([&] { return t.select(vonFilm(film)); });
  }
  std::vector<int32_t> vonDvdIds(Tabelle2& t, int32_t dvd) {
    return idsVon([&] { return t.select(vonDvd(dvd)); });
  }
};

TEST_F(DateiCacheTest, AChangeFromOutsideIsSeenAtTheNextOperation) {
  schreibe("Film_Genre", linkSlot(1, 5, 1) + linkSlot(2, 5, 2) + linkSlot(3, 6, 3));
  TabelleFilm_Genre t;
  // Warm: the bytes, the owner index and the free list are cached.
  EXPECT_THAT(vonFilmIds(t, 5), ElementsAre(1, 2));
  t.init();
  EXPECT_THAT(t.arrFreieIds, IsEmpty());

  // Same size, same file, written at once: slot 2 now belongs to film 6.
  schreibeAussen("Film_Genre", G10, linkSlot(2, 6, 2));
  EXPECT_THAT(vonFilmIds(t, 5), ElementsAre(1));
  EXPECT_THAT(vonFilmIds(t, 6), ElementsAre(2, 3));
  ListenElement* e = t.select(2);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(static_cast<Datensatz10*>(e->pObjekt)->Film_Id, 6);
  Tabelle::delListe(e);

  // Slot 1 freed outside: init offers it, a keyed query leaves it out.
  schreibeAussen("Film_Genre", 0, frei(1, G10));
  t.init();
  EXPECT_THAT(t.arrFreieIds, ElementsAre(1u));
  EXPECT_EQ(t.lAnzahl, 2);
  EXPECT_THAT(vonFilmIds(t, 5), IsEmpty());

  // A new file in its place (another inode), then a row appended, then cut.
  schreibe("Film_Genre", linkSlot(1, 7, 1) + linkSlot(2, 5, 9) + linkSlot(3, 7, 3));
  EXPECT_THAT(vonFilmIds(t, 7), ElementsAre(1, 3));
  schreibeAussen("Film_Genre", 3 * G10, linkSlot(4, 7, 4));
  EXPECT_THAT(vonFilmIds(t, 7), ElementsAre(1, 3, 4));
  kuerzeAussen("Film_Genre", 2 * G10 + 5);
  EXPECT_THAT(vonFilmIds(t, 7), ElementsAre(1));
  EXPECT_THAT(idsVon([&] { return t.selectAll(); }), ElementsAre(1, 2));
  EXPECT_EQ(t.select(3), nullptr);
  EXPECT_EQ(t.count(), 2);
}

TEST_F(DateiCacheTest, OurOwnWritesKeepTheCacheTrue) {
  TabelleDVD_Film t;
  ASSERT_TRUE(t.create());
  // Two objects on one file: what one writes, the other reads.
  TabelleDVD_Film andere;
  auto stand = [&](const char* schritt) {
    SCOPED_TRACE(schritt);
    std::vector<std::vector<int32_t>> warm, kalt;
    std::vector<uint32_t> freiWarm, freiKalt;
    auto lies = [&](std::vector<std::vector<int32_t>>& v, std::vector<uint32_t>& f) {
      for (int32_t dvd = 1; dvd <= 4; ++dvd) v.push_back(vonDvdIds(andere, dvd));
      v.push_back(idsVon([&] { return andere.select(vonDvd(0, 2)); }));
      v.push_back(idsVon([&] { return andere.selectAll(); }));
      andere.init();
      f.assign(andere.arrFreieIds.begin(), andere.arrFreieIds.end());
    };
    lies(warm, freiWarm);
    DateiCache::leeren();
    lies(kalt, freiKalt);
    EXPECT_EQ(warm, kalt);
    EXPECT_EQ(freiWarm, freiKalt);
  };
  for (int i = 0; i < 12; ++i) t.insert(vonDvd(1 + i % 4, 1 + i % 3));
  stand("inserts");
  EXPECT_THAT(vonDvdIds(andere, 2), ElementsAre(2, 6, 10));
  t.del(6, false);
  t.del(1, false);
  stand("deletes");
  EXPECT_THAT(vonDvdIds(andere, 2), ElementsAre(2, 10));
  Datensatz2 u = vonDvd(2, 2);
  u.id = 3;  // DVD 3 -> DVD 2
  EXPECT_TRUE(t.update(u));
  stand("update");
  EXPECT_THAT(vonDvdIds(andere, 2), ElementsAre(2, 3, 10));
  EXPECT_THAT(vonDvdIds(andere, 3), ElementsAre(7, 11));
  t.init();
  EXPECT_EQ(t.insert(vonDvd(2)), 1);  // the first free slot again
  stand("insert into a free slot");
  EXPECT_THAT(vonDvdIds(andere, 2), ElementsAre(1, 2, 3, 10));
  // Bytes on disk as a fresh read gives them.
  std::string b = bytes("DVD_Film");
  EXPECT_EQ(b.substr(5 * G10, G10), frei(6, G10));
  EXPECT_EQ(b.substr(0, G10), linkSlot(1, 2, 0));
}

TEST_F(DateiCacheTest, AWriteThatFailsMidwayLeavesWhatTheFileHolds) {
  TabelleDVD_Film t;
  ASSERT_TRUE(t.create());
  for (int32_t film = 1; film <= 4; ++film) t.insert(vonDvd(1, film));
  ASSERT_THAT(vonDvdIds(t, 1), ElementsAre(1, 2, 3, 4));  // cached, with the owner index
  // The append stops 5 bytes into the new slot.
  struct rlimit alt {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &alt), 0);
  struct rlimit knapp = alt;
  knapp.rlim_cur = 4 * G10 + 5;
  auto signal = ::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &knapp), 0);
  EXPECT_THROW(t.insert(vonDvd(1, 9)), plat::FileError);
  ::setrlimit(RLIMIT_FSIZE, &alt);
  ::signal(SIGXFSZ, signal);
  ASSERT_EQ(bytes("DVD_Film").size(), 4 * G10 + 5);

  EXPECT_THAT(vonDvdIds(t, 1), ElementsAre(1, 2, 3, 4));
  EXPECT_EQ(t.count(), 4);
  EXPECT_EQ(t.insert(vonDvd(1, 9)), 5);  // over the piece, at the boundary
  EXPECT_THAT(vonDvdIds(t, 1), ElementsAre(1, 2, 3, 4, 5));
  DateiCache::leeren();
  EXPECT_THAT(vonDvdIds(t, 1), ElementsAre(1, 2, 3, 4, 5));
  EXPECT_EQ(bytes("DVD_Film").size(), 5 * G10);
}

TEST_F(DateiCacheTest, TheBoundDropsTheLeastRecentlyUsedFiles) {
  DateiCache::leeren();
  DateiCache::gesamt() = 3000;  // room for about two of the files below
  std::vector<std::unique_ptr<TabelleFilm_Genre>> t;
  for (int i = 0; i < 4; ++i) {
    std::string name = "G" + std::to_string(i);
    std::string inhalt;
    for (uint32_t k = 1; k <= 80; ++k) inhalt += linkSlot(k, 1 + k % 5 + i, 1);
    schreibe(name, inhalt);
    t.push_back(std::make_unique<TabelleFilm_Genre>());
    t.back()->strName = name;
  }
  for (int runde = 0; runde < 3; ++runde)
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(vonFilmIds(*t[i], 1 + i).size(), 16u);
      EXPECT_LE(DateiCache::anzahl(), 2u);
    }
  t[0]->del(5, false);
  EXPECT_EQ(vonFilmIds(*t[0], 1).size(), 15u);
}

// Generated rows with free slots, damaged id words, owners of 0 and below and
// a truncated tail, then changed through the engine: every keyed query finds
// what a scan of the file's bytes finds, with the cache and without it.
class IndexWieScan : public DateiCacheTest, public ::testing::WithParamInterface<bool> {};

TEST_P(IndexWieScan, KeyedQueriesFindWhatAScanFinds) {
  if (!GetParam()) DateiCache::einzeln() = 0;  // nothing kept: every operation reads the file
  std::mt19937 zufall(4711);
  auto zahl = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(zufall); };
  std::string inhalt;
  for (uint32_t i = 1; i <= 400; ++i) {
    int art = zahl(0, 9);
    if (art == 0) {
      inhalt += frei(i, G7);
      continue;
    }
    uint32_t wort = (art == 1 ? i + 1000 : i) | 0x80000000u;  // art 1: a damaged id word
    int32_t box = art == 2 ? zahl(-2, 0) : zahl(1, 30);
    inhalt += le32(wort) + le32(static_cast<uint32_t>(box)) +
              le32(static_cast<uint32_t>(zahl(1, 40))) + le32(static_cast<uint32_t>(zahl(0, 3))) +
              le16(static_cast<uint16_t>(i));
  }
  inhalt += std::string(7, '\x55');
  schreibe("DVD_Box", inhalt);

  TabelleDVD_Box t;
  auto vergleiche = [&](const char* schritt) {
    SCOPED_TRACE(schritt);
    std::vector<BoxZeile> z = zeilen(bytes("DVD_Box"));
    for (int32_t box = -1; box <= 31; ++box) {
      Datensatz7 b;
      b.Box_Id = box;
      EXPECT_EQ(idsVon([&] { return t.select(b); }), erwartet(z, b)) << "box " << box;
      b.Sammelbox_Id = 2;
      EXPECT_EQ(idsVon([&] { return t.select(b); }), erwartet(z, b)) << "box " << box;
    }
    for (int32_t dvd = 1; dvd <= 41; dvd += 4) {
      Datensatz7 b;
      b.DVD_Id = dvd;
      EXPECT_EQ(idsVon([&] { return t.select(b); }), erwartet(z, b)) << "dvd " << dvd;
    }
    for (int32_t id : {1, 2, 57, 400, 401}) {
      Datensatz7 b;
      b.id = id;
      b.Box_Id = z[static_cast<size_t>(std::min(id, 400) - 1)].box;
      EXPECT_EQ(idsVon([&] { return t.select(b); }), erwartet(z, b)) << "id " << id;
    }
  };
  vergleiche("generated");
  t.init();
  for (int runde = 0; runde < 300; ++runde) {
    int art = zahl(0, 2);
    Datensatz7 s;
    s.Box_Id = zahl(1, 30);
    s.DVD_Id = zahl(1, 40);
    s.Sammelbox_Id = zahl(0, 3);
    if (art == 0) {
      t.insert(s);
    } else if (art == 1) {
      s.id = zahl(1, 420);
      t.update(s);
    } else {
      t.del(zahl(1, 420), zahl(0, 3) == 0);
    }
  }
  vergleiche("changed through the engine");
  // And what the free list says matches the file.
  t.init();
  std::vector<uint32_t> frei;
  for (const BoxZeile& r : zeilen(bytes("DVD_Box")))
    if (!r.benutzt) frei.push_back(r.platz);
  EXPECT_EQ(std::vector<uint32_t>(t.arrFreieIds.begin(), t.arrFreieIds.end()), frei);
}

INSTANTIATE_TEST_SUITE_P(MitUndOhneCache, IndexWieScan, ::testing::Bool());

// The trace of a keyed query is that of a scan: the query, then each hit.
TEST_F(DateiCacheTest, AKeyedQueryTracesEachHitInSlotOrder) {
  schreibe("Titel", "");
  TabelleTitel t;
  for (int i = 0; i < 6; ++i) {
    Datensatz4 s;
    s.Fremd_Id = 1 + i % 2;
    s.Typ = static_cast<uint8_t>(1 + i % 3);
    setze(s.cpTitel, "T" + std::to_string(i));
    t.insert(s);
  }
  Datensatz4 b;
  b.Fremd_Id = 2;
  b.Typ = 1;
  logMaske = LOG_TABELLE;
  std::vector<std::vector<std::string>> spuren;
  for (bool warm : {false, true}) {
    if (!warm) DateiCache::leeren();
    spur();
    EXPECT_THAT(idsVon([&] { return t.select(b); }), ElementsAre(4));
    spuren.push_back(spur());
  }
  EXPECT_EQ(spuren[0], spuren[1]);
  EXPECT_THAT(spuren[1], ElementsAre("-> select <0, 2, 1, , 0> from Titel",
                                     "<- selected <4, 2, 1, T3, 0> from Titel"));
}

}  // namespace

namespace {

// Another process that rewrites slot 2 of a Film_Genre file in place, with
// the film id it is sent, as soon as it is asked: same file, same size, and
// so quick after our read that the file's times may not have moved on.
class Umschreiber {
 public:
  explicit Umschreiber(const std::string& pfad) {
    int auftrag[2], fertig[2];
    EXPECT_EQ(::pipe(auftrag), 0);
    EXPECT_EQ(::pipe(fertig), 0);
    kind_ = ::fork();
    if (kind_ == 0) {
      ::close(auftrag[1]);
      ::close(fertig[0]);
      int fd = ::open(pfad.c_str(), O_WRONLY);
      int32_t film = 0;
      while (::read(auftrag[0], &film, sizeof film) == sizeof film) {
        std::string slot = linkSlot(2, film, 2);
        char ok = fd >= 0 && ::pwrite(fd, slot.data(), slot.size(), G10) ==
                                 static_cast<ssize_t>(slot.size())
                      ? 'j'
                      : 'n';
        (void)!::write(fertig[1], &ok, 1);
      }
      ::_exit(0);
    }
    ::close(auftrag[0]);
    ::close(fertig[1]);
    auftrag_ = auftrag[1];
    fertig_ = fertig[0];
  }
  ~Umschreiber() {
    ::close(auftrag_);
    ::close(fertig_);
    int status = 0;
    if (kind_ > 0) ::waitpid(kind_, &status, 0);
  }
  Umschreiber(const Umschreiber&) = delete;
  Umschreiber& operator=(const Umschreiber&) = delete;
  bool schreibe(int32_t film) {
    char ok = 0;
    return ::write(auftrag_, &film, sizeof film) == sizeof film && ::read(fertig_, &ok, 1) == 1 &&
           ok == 'j';
  }

 private:
  pid_t kind_ = 0;
  int auftrag_ = -1, fertig_ = -1;
};

}  // namespace

// A rewrite in place right after our read leaves size and times as they
// were when the file's clock has not moved on: such a "racy" entry (its
// file times not older than the moment it was taken, by one step of that
// clock) is read again, never trusted. On the file system as it is, and on
// one whose times advance in whole seconds, where nearly every rewrite
// keeps the times.
TEST_F(DateiCacheTest, ARewriteInPlaceRightAfterAReadIsSeen) {
  for (int64_t raster : {int64_t{0}, int64_t{1000000000}}) {
    SCOPED_TRACE(raster ? "times in whole seconds" : "times as the file system keeps them");
    DateiCache::testRaster() = raster;
    DateiCache::leeren();
    schreibe("Film_Genre", linkSlot(1, 5, 1) + linkSlot(2, 5, 2) + linkSlot(3, 6, 3));
    TabelleFilm_Genre t;
    Umschreiber anderer(datei("Film_Genre"));
    int alt = 0;
    for (int runde = 0; runde < 200; ++runde) {
      const int32_t film = 100 + runde;
      ListenElement* e = t.select(2);  // read, and cached
      ASSERT_NE(e, nullptr);
      Tabelle::delListe(e);
      ASSERT_TRUE(anderer.schreibe(film));
      e = t.select(2);
      ASSERT_NE(e, nullptr);
      if (static_cast<Datensatz10*>(e->pObjekt)->Film_Id != film) ++alt;
      Tabelle::delListe(e);
    }
    EXPECT_EQ(alt, 0) << "reads of 200 that gave the old row";
    EXPECT_THAT(vonFilmIds(t, 299), ElementsAre(2));
  }
  DateiCache::testRaster() = 0;
}

// Once the file's times lie a step behind the moment it was read, the
// cached bytes serve the reads without a new read of the file.
TEST_F(DateiCacheTest, AnOlderFileIsServedFromTheCache) {
  schreibe("Film_Genre", linkSlot(1, 5, 1) + linkSlot(2, 5, 2));
  struct timespec zeiten[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, datei("Film_Genre").c_str(), zeiten, 0), 0);
  // The change time is that of the call above: wait until it is old.
  ::usleep(60 * 1000);
  TabelleFilm_Genre t;
  EXPECT_THAT(vonFilmIds(t, 5), ElementsAre(1, 2));
  const uint64_t gelesen = DateiCache::eingelesen();
  for (int i = 0; i < 20; ++i) EXPECT_THAT(vonFilmIds(t, 5), ElementsAre(1, 2));
  EXPECT_EQ(DateiCache::eingelesen(), gelesen);
}
