// The single-instance lock: only a lock held by another holder stops a start.
#include <gtest/gtest.h>

#include "platform/InstanceLock.h"
#include "tests/support/TestUmgebung.h"

TEST(InstanzSperre, HeldLockRefusesAndMissingFolderDoesNotStopTheStart) {
  testhilfe::TempOrdner ordner;
  plat::InstanceLock::setFolder(ordner.pfad());
  plat::InstanceLock erste, zweite;
  EXPECT_TRUE(erste.acquire("sperre"));
  EXPECT_TRUE(erste.held());
  EXPECT_FALSE(zweite.acquire("sperre"));
  EXPECT_FALSE(zweite.held());
  erste.release();
  EXPECT_TRUE(zweite.acquire("sperre"));

  // no lock file can be made there: the program starts without a lock
  plat::InstanceLock::setFolder(ordner.pfad() + "fehlt/");
  plat::InstanceLock dritte;
  EXPECT_TRUE(dritte.acquire("sperre"));
  EXPECT_FALSE(dritte.held());
  plat::InstanceLock::setFolder("");
}
