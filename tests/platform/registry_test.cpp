#include "platform/Registry.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/Paths.h"
#include "tests/support/TestUmgebung.h"

using plat::Registry;

class RegistryTest : public testhilfe::ProgrammOrdnerTest {};

TEST_F(RegistryTest, ReadersFailWithoutKeyAndWritersCreateIt) {
  uint32_t d = 7;
  std::string s = "x";
  EXPECT_FALSE(Registry::keyExists());
  EXPECT_FALSE(Registry::readDword("A", d));
  EXPECT_FALSE(Registry::readString("B", s));
  EXPECT_FALSE(Registry::deleteValue("A"));
  EXPECT_FALSE(Registry::keyExists()) << "a reader or delete must not create the key";
  EXPECT_EQ(d, 7u);
  EXPECT_EQ(s, "x");

  ASSERT_TRUE(Registry::writeDword("A", 0xFFFFFFFFu));
  EXPECT_TRUE(Registry::keyExists());
  ASSERT_TRUE(Registry::readDword("A", d));
  EXPECT_EQ(static_cast<int32_t>(d), -1);
  EXPECT_FALSE(Registry::readString("A", s)) << "a DWORD is not a string";
}

TEST_F(RegistryTest, StringsKeepEveryByte) {
  const std::string text = "C:\\Pfad=\xF6\xE4\xFC\x80 \"x\"\ty\nz";
  ASSERT_TRUE(Registry::writeString("Pfad", text));
  ASSERT_TRUE(Registry::writeString("Leer", ""));
  std::string back, leer = "x";
  ASSERT_TRUE(Registry::readString("Pfad", back));
  EXPECT_EQ(back, text);
  ASSERT_TRUE(Registry::readString("Leer", leer));
  EXPECT_EQ(leer, "");
  ASSERT_TRUE(Registry::deleteValue("Pfad"));
  EXPECT_FALSE(Registry::readString("Pfad", back));
  EXPECT_TRUE(Registry::keyExists());
}

TEST_F(RegistryTest, NamesWithEqualsSignOrSemicolonReadBack) {
  const char* namen[] = {"a=b", ";Kommentar", "=", "x;y", "\\x3D"};
  for (const char* n : namen) ASSERT_TRUE(Registry::writeString(n, std::string("Wert ") + n)) << n;
  ASSERT_TRUE(Registry::writeDword("d=1", 5));
  for (const char* n : namen) {
    std::string back;
    ASSERT_TRUE(Registry::readString(n, back)) << n;
    EXPECT_EQ(back, std::string("Wert ") + n);
  }
  uint32_t d = 0;
  ASSERT_TRUE(Registry::readDword("d=1", d));
  EXPECT_EQ(d, 5u);
  EXPECT_FALSE(Registry::readDword("d", d)) << "the name is not cut at its equals sign";
}

TEST_F(RegistryTest, TwoProcessesWritingAtOnceLoseNothing) {
  constexpr int kProzesse = 4, kWerte = 60;
  std::vector<pid_t> kinder;
  for (int p = 0; p < kProzesse; ++p) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      bool ok = true;
      for (int i = 0; i < kWerte; ++i)
        ok &= Registry::writeDword("P" + std::to_string(p) + "_" + std::to_string(i), uint32_t(i));
      ::_exit(ok ? 0 : 1);
    }
    kinder.push_back(pid);
  }
  for (pid_t pid : kinder) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  for (int p = 0; p < kProzesse; ++p)
    for (int i = 0; i < kWerte; ++i) {
      uint32_t v = 999;
      ASSERT_TRUE(Registry::readDword("P" + std::to_string(p) + "_" + std::to_string(i), v));
      EXPECT_EQ(v, uint32_t(i));
    }
}
