// The table files between operations, with a second process at work on them:
// a lock it holds makes each of our operations fail until it lets go, our own
// lock is never held between operations, and whatever it writes, replaces or
// removes is what our next operation finds, with the cache of file contents
// and without it.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

#include "db/tabellen/DateiCache.h"
#include "db/tabellen/TabelleDVD_Film.h"
#include "tests/db/FremderProzess.h"
#include "tests/db/TabellenTest.h"

using namespace dbtest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Four bytes of head, two ids of four bytes each and two bytes at the end. Slot n starts at (n -
// 1) * 14, so offset G2 is the start of slot 2.
constexpr size_t G2 = 14;  // slot of Tabelle2

std::string linkSlot(uint32_t id, int32_t dvd, int32_t film) {
  return belegt(id) + le32(static_cast<uint32_t>(dvd)) + le32(static_cast<uint32_t>(film)) +
         le16(0);
}

// Serves both as a new row and as a search key. As a key, film 0 sets no condition: link(1, 0)
// finds the links of DVD 1 to films 10 and 11 alike.
Datensatz2 link(int32_t dvd, int32_t film) {
  Datensatz2 s;
  s.DVD_Id = dvd;
  s.Objekt1_Id = film;
  return s;
}

class ZweiterProzessTest : public MitUndOhneCacheTest {
 protected:
  // The result holds the ids of the link rows, not film ids: with films 10 and 11 linked to DVD 1
  // the tests expect 1 and 2.
  std::vector<int32_t> filmeVon(Tabelle2& t, int32_t dvd) {
    return idsVon([&] { return t.select(link(dvd, 0)); });
  }
};

TEST_P(ZweiterProzessTest, ALockHeldByAnotherProcessMakesEachOperationFailUntilReleased) {
  TabelleDVD_Film t;
  ASSERT_TRUE(t.create());
  ASSERT_EQ(t.insert(link(1, 10)), 1);
  ASSERT_EQ(t.insert(link(1, 11)), 2);
  ASSERT_THAT(filmeVon(t, 1), ElementsAre(1, 2));
  const std::string vorher = bytes("DVD_Film");

  Halter halter(datei("DVD_Film"));
  ASSERT_TRUE(halter.gesperrt) << "our lock outlived our operations";
  // strFehler holds the errno as decimal text. EWOULDBLOCK means that the operation gives up at
  // once instead of waiting; a wait would not end, since this same thread releases the other
  // process further down.
  const std::string sperre = std::to_string(EWOULDBLOCK);
  EXPECT_EQ(t.select(1), nullptr);
  EXPECT_EQ(t.strFehler, sperre);
  t.strFehler.clear();
  EXPECT_EQ(t.selectAll(), nullptr);
  EXPECT_EQ(t.strFehler, sperre);
  EXPECT_EQ(t.select(link(1, 0)), nullptr);
  EXPECT_EQ(t.insert(link(2, 12)), 0);
  Datensatz2 neu = link(3, 13);
  neu.id = 1;
  EXPECT_FALSE(t.update(neu));
  EXPECT_FALSE(t.del(2, false));
  EXPECT_EQ(bytes("DVD_Film"), vorher);

  halter.freigeben();
  EXPECT_THAT(filmeVon(t, 1), ElementsAre(1, 2));
  // The refused insert used up no id, so this one gets 3. The delete then leaves a free slot in
  // place, and the file keeps three slots.
  EXPECT_EQ(t.insert(link(2, 12)), 3);
  EXPECT_TRUE(t.del(2, false));
  EXPECT_EQ(bytes("DVD_Film"), linkSlot(1, 1, 10) + frei(2, G2) + linkSlot(3, 2, 12));
}

TEST_P(ZweiterProzessTest, OurLockIsFreeForAnotherProcessAfterEveryOperation) {
  TabelleDVD_Film t;
  ASSERT_TRUE(t.create());
  const std::string pfad = datei("DVD_Film");
  ASSERT_EQ(t.insert(link(1, 10)), 1);
  // 0 means that the other process could take the lock, 1 that it could not.
  EXPECT_EQ(fremdSperrbar(pfad), 0) << "after insert";
  EXPECT_THAT(filmeVon(t, 1), ElementsAre(1));
  EXPECT_EQ(fremdSperrbar(pfad), 0) << "after select";
  EXPECT_TRUE(t.del(1, true));
  EXPECT_EQ(fremdSperrbar(pfad), 0) << "after del and init";
  // A forked child that works with the tables itself takes its own lock.
  EXPECT_EQ(imKind([&] { return t.insert(link(4, 40)) == 1 ? 0 : 1; }), 0);
  EXPECT_THAT(filmeVon(t, 4), ElementsAre(1));
}

TEST_P(ZweiterProzessTest, WhatAnotherProcessWritesReplacesOrRemovesIsSeenByTheNextOperation) {
  schreibe("DVD_Film", linkSlot(1, 1, 10) + linkSlot(2, 1, 11) + linkSlot(3, 2, 12));
  TabelleDVD_Film t;
  ASSERT_THAT(filmeVon(t, 1), ElementsAre(1, 2));
  t.init();
  ASSERT_THAT(t.arrFreieIds, IsEmpty());
  const std::string pfad = datei("DVD_Film");

  // In place, same size: slot 2 now belongs to DVD 2, slot 1 is freed.
  ASSERT_EQ(imKind([&] {
              int fd = ::open(pfad.c_str(), O_WRONLY);
              // Two slots, 28 bytes, go over a file of 42: slot 3 stays as it was and the size
              // does not change, so a cache that compared only sizes would serve old rows.
              std::string b = frei(1, G2) + linkSlot(2, 2, 11);
              return ::pwrite(fd, b.data(), b.size(), 0) == static_cast<ssize_t>(b.size()) ? 0 : 1;
            }),
            0);
  EXPECT_THAT(filmeVon(t, 1), IsEmpty());
  EXPECT_THAT(filmeVon(t, 2), ElementsAre(2, 3));
  t.init();
  EXPECT_THAT(t.arrFreieIds, ElementsAre(1u));

  // Replaced by another file: our next write goes into the new one.
  ASSERT_EQ(imKind([&] {
              std::string neu = pfad + ".neu";
              int fd = ::open(neu.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
              std::string b = linkSlot(1, 5, 50) + frei(2, G2);
              bool ok = ::write(fd, b.data(), b.size()) == static_cast<ssize_t>(b.size());
              ::close(fd);
              // rename puts the new file under the old path in one step. A descriptor opened
              // earlier still refers to the old file, so an insert through it would be missing
              // from what is read by path below.
              return ok && ::rename(neu.c_str(), pfad.c_str()) == 0 ? 0 : 1;
            }),
            0);
  EXPECT_THAT(filmeVon(t, 2), IsEmpty());
  EXPECT_THAT(filmeVon(t, 5), ElementsAre(1));
  t.init();
  EXPECT_THAT(t.arrFreieIds, ElementsAre(2u));
  EXPECT_EQ(t.insert(link(5, 51)), 2);
  EXPECT_EQ(bytes("DVD_Film"), linkSlot(1, 5, 50) + linkSlot(2, 5, 51));

  // Removed: the next operation fails as an open of a missing file does.
  ASSERT_EQ(imKind([&] { return ::unlink(pfad.c_str()) == 0 ? 0 : 1; }), 0);
  EXPECT_EQ(t.select(1), nullptr);
  EXPECT_EQ(t.strFehler, std::to_string(ENOENT));
  // A failed insert must not bring the file back as a side effect. create does that, and ids then
  // start at 1 again.
  EXPECT_EQ(t.insert(link(6, 60)), 0);
  EXPECT_FALSE(plat::isFile(pfad));
  // Created again: found again.
  ASSERT_TRUE(t.create());
  EXPECT_EQ(t.insert(link(6, 60)), 1);
  EXPECT_THAT(filmeVon(t, 6), ElementsAre(1));
}

TEST_P(ZweiterProzessTest, TheLookupsOfAJoinShareOneLockThatEndsWithThem) {
  TabelleDVD_Film t;
  ASSERT_TRUE(t.create());
  for (int32_t film = 10; film < 14; ++film) ASSERT_GT(t.insert(link(1, film)), 0);
  const std::string pfad = datei("DVD_Film");
  // Gives the film of the row with this id, copied out before the list is deleted. A missing row
  // and a failed select both give 0, so the locked case below also checks strFehler.
  auto film = [&](int32_t id) {
    ListenElement* e = t.select(id);
    int32_t f = e ? static_cast<Datensatz2*>(e->pObjekt)->Objekt1_Id : 0;
    Tabelle::delListe(e);
    return f;
  };
  {
    // The lock is given up when this object goes out of scope at the end of the block. Rows 1 to 4
    // hold films 10 to 13, hence 12 for id 3.
    Tabelle::Sitzung sitzung(t);
    EXPECT_EQ(fremdSperrbar(pfad), 1) << "held for the join";
    EXPECT_EQ(film(3), 12);
    EXPECT_EQ(film(1), 10);
    EXPECT_EQ(film(9), 0);
  }
  EXPECT_EQ(fremdSperrbar(pfad), 0) << "given up with the join";
  {
    // Locked by another process: each lookup fails as a select does.
    Halter halter(pfad);
    ASSERT_TRUE(halter.gesperrt);
    // The session begins while the lock is held elsewhere and is not spoilt by that: once the lock
    // is free, the next lookup in the same session succeeds.
    Tabelle::Sitzung sitzung(t);
    EXPECT_EQ(film(2), 0);
    EXPECT_EQ(t.strFehler, std::to_string(EWOULDBLOCK));
    halter.freigeben();
    EXPECT_EQ(film(2), 11);
  }
}

TEST_P(ZweiterProzessTest, ABundleKeepsItsLocksUntilTheOutermostBundleEnds) {
  TabelleDVD_Film t;
  ASSERT_TRUE(t.create());
  const std::string pfad = datei("DVD_Film");
  ASSERT_EQ(t.insert(link(1, 10)), 1);
  {
    TabellenDatei::Buendel aussen;
    EXPECT_EQ(fremdSperrbar(pfad), 0) << "a bundle takes no lock before its first operation";
    {
      TabellenDatei::Buendel innen;
      // The insert takes the lock inside the inner bundle, yet the end of that bundle does not
      // release it; that happens when aussen goes out of scope.
      ASSERT_EQ(t.insert(link(1, 11)), 2);
      EXPECT_EQ(fremdSperrbar(pfad), 1) << "kept after the operation";
      EXPECT_THAT(filmeVon(t, 1), ElementsAre(1, 2));
      EXPECT_TRUE(t.del(1, true));
    }
    EXPECT_EQ(fremdSperrbar(pfad), 1) << "kept until the outermost bundle ends";
    EXPECT_THAT(filmeVon(t, 1), ElementsAre(2));
    // A forked child that works with the tables cannot share our lock.
    EXPECT_EQ(imKind([&] { return t.insert(link(4, 40)) == 0 ? 0 : 1; }), 0);
  }
  EXPECT_EQ(fremdSperrbar(pfad), 0) << "released with the bundle";
  // The child's refused insert wrote nothing, though slot 1 was free for it.
  EXPECT_EQ(bytes("DVD_Film"), frei(1, G2) + linkSlot(2, 1, 11));
  EXPECT_THAT(filmeVon(t, 1), ElementsAre(2));
}

TEST_P(ZweiterProzessTest, ALockHeldBeforeTheBundleMakesItsOperationsFail) {
  TabelleDVD_Film t;
  ASSERT_TRUE(t.create());
  ASSERT_EQ(t.insert(link(1, 10)), 1);
  const std::string vorher = bytes("DVD_Film");
  Halter halter(datei("DVD_Film"));
  ASSERT_TRUE(halter.gesperrt);
  {
    TabellenDatei::Buendel buendel;
    EXPECT_EQ(t.select(1), nullptr);
    EXPECT_EQ(t.insert(link(2, 20)), 0);
    halter.freigeben();
    // Released meanwhile: the next operation takes the lock, and the bundle keeps it.
    EXPECT_EQ(t.insert(link(2, 20)), 2);
  }
  EXPECT_EQ(bytes("DVD_Film"), vorher + linkSlot(2, 2, 20));
}

TEST_P(ZweiterProzessTest, WhatAnotherProcessWritesBetweenBundlesIsSeen) {
  TabelleDVD_Film t;
  ASSERT_TRUE(t.create());
  {
    TabellenDatei::Buendel buendel;
    ASSERT_EQ(t.insert(link(1, 10)), 1);
    ASSERT_THAT(filmeVon(t, 1), ElementsAre(1));
  }
  ASSERT_EQ(imKind([&] {
              // Without LOCK_NB the child's flock waits, so it gets on only because the first
              // bundle has ended and released its lock. The write at offset 14 appends slot 2, and
              // the file grows from 14 to 28 bytes.
              int fd = ::open(datei("DVD_Film").c_str(), O_RDWR);
              std::string s = linkSlot(2, 1, 11);
              return fd >= 0 && ::flock(fd, LOCK_EX) == 0 &&
                             ::pwrite(fd, s.data(), s.size(), G2) ==
                                 static_cast<ssize_t>(s.size())
                         ? 0
                         : 1;
            }),
            0);
  TabellenDatei::Buendel buendel;
  EXPECT_THAT(filmeVon(t, 1), ElementsAre(1, 2));
}

// Each test runs twice, with false and with true as its parameter.
INSTANTIATE_TEST_SUITE_P(MitUndOhneCache, ZweiterProzessTest, ::testing::Bool());

}  // namespace
