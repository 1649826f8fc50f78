/*
 * Drives a store of named numbers and strings, kept in one text file, through static calls, and
 * checks both the values read back and the bytes on disk. The store's path is shared by the whole
 * process, so the fixture supplies the file and the one test that switches to other paths sets it
 * back at its end. Some tests change the file behind the store's back and then read or write
 * through it, which shows that it notices the change and merges with what it finds. Child
 * processes do the same from outside, all writing to one file.
 */
#include "platform/Registry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "platform/Paths.h"
#include "tests/support/TestUmgebung.h"

using plat::Registry;

class RegistryTest : public testhilfe::ProgrammOrdnerTest {};

TEST_F(RegistryTest, ReadersFailWithoutKeyAndWritersCreateIt) {
  // The start values show that a failed read leaves its output untouched, so a caller can preset a
  // default.
  uint32_t d = 7;
  std::string s = "x";
  EXPECT_FALSE(Registry::keyExists());
  EXPECT_FALSE(Registry::readDword("A", d));
  EXPECT_FALSE(Registry::readString("B", s));
  EXPECT_FALSE(Registry::deleteValue("A"));
  EXPECT_FALSE(Registry::keyExists()) << "a reader or delete must not create the key";
  EXPECT_EQ(d, 7u);
  EXPECT_EQ(s, "x");

  // All 32 bits survive the way through the file: the value comes back as 0xFFFFFFFF, which is -1
  // as a signed number.
  ASSERT_TRUE(Registry::writeDword("A", 0xFFFFFFFFu));
  EXPECT_TRUE(Registry::keyExists());
  ASSERT_TRUE(Registry::readDword("A", d));
  EXPECT_EQ(static_cast<int32_t>(d), -1);
  EXPECT_FALSE(Registry::readString("A", s)) << "a DWORD is not a string";
}

TEST_F(RegistryTest, StringsKeepEveryByte) {
  // The file holds one value per line, so the line break has to be escaped; the equals sign, the
  // quotes, the backslash and the bytes above 7F must come back unchanged as well.
  const std::string text = "C:\\Pfad=\xF6\xE4\xFC\x80 \"x\"\ty\nz";
  ASSERT_TRUE(Registry::writeString("Pfad", text));
  ASSERT_TRUE(Registry::writeString("Leer", ""));
  std::string back, leer = "x";
  ASSERT_TRUE(Registry::readString("Pfad", back));
  EXPECT_EQ(back, text);
  // An empty string is a stored value and not a missing one; the preset "x" would show a read that
  // succeeds without assigning.
  ASSERT_TRUE(Registry::readString("Leer", leer));
  EXPECT_EQ(leer, "");
  ASSERT_TRUE(Registry::deleteValue("Pfad"));
  EXPECT_FALSE(Registry::readString("Pfad", back));
  EXPECT_TRUE(Registry::keyExists());
}

TEST_F(RegistryTest, NamesWithEqualsSignOrSemicolonReadBack) {
  // These names use the characters that have a meaning in the file: "=" ends a name and ";" opens
  // a comment line. The last one is spelled like an escaped "=", so the backslash must be escaped
  // too, or it would read back as the name "=".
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
    // The children inherit the path of the store. Each writes 60 names of its own, 240 in all, so
    // a writer that saved its copy without taking in the others' values would lose some of them.
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      bool ok = true;
      // The child leaves through _exit so that it does not return into gtest and run the rest of
      // the test or the fixture's clean-up a second time.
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
      // 999 is outside the 0 to 59 written, so a value that was not filled in is noticed.
      uint32_t v = 999;
      ASSERT_TRUE(Registry::readDword("P" + std::to_string(p) + "_" + std::to_string(i), v));
      EXPECT_EQ(v, uint32_t(i));
    }
}

namespace {
std::string leseRoh(const std::string& pfad) { return testhilfe::leseDatei(pfad); }
}  // namespace

// A store that exists but cannot be read is never written: the run goes on
// with an empty store in memory, and problem() names the file and the cause.
TEST_F(RegistryTest, UnreadableStoreIsNeverWrittenAndNamedOnce) {
  struct Fall {
    const char* name;
    // Returns void because the ASSERT macros need it. A failure in it leaves only this function,
    // not the test.
    std::function<void(const std::string&)> mache;
    std::function<bool(const std::string&)> unveraendert;
    const char* ursache;
  };
  // Starts with a well-formed comment line, so the size of a little over 5 MiB is what makes the
  // store unreadable.
  const std::string gross = "; x\n" + std::string(5 * 1024 * 1024, 'A') + "\n";
  std::vector<Fall> faelle = {
      {"fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       [](const std::string& p) {
         // The type is read with lstat and the pipe is not opened, as opening one for reading
         // would block without a writer.
         struct stat st;
         return ::lstat(p.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
       },
       "keine gew\xF6hnliche Datei"},
      {"ordner", [](const std::string& p) { ASSERT_EQ(plat::makeFolder(p), 0); },
       [](const std::string& p) { return plat::isFolder(p); }, "Ordner"},
      {"schleife",
       [](const std::string& p) {
         // The two links point at each other, so resolving either one never reaches a file.
         ASSERT_EQ(::symlink((p + "2").c_str(), p.c_str()), 0);
         ASSERT_EQ(::symlink(p.c_str(), (p + "2").c_str()), 0);
       },
       [](const std::string& p) {
         char ziel[4096];
         // readlink writes no terminating zero, so the text is built from the length it returns.
         ssize_t n = ::readlink(p.c_str(), ziel, sizeof ziel);
         return n > 0 && std::string(ziel, size_t(n)) == p + "2";
       },
       "symbolischer Verkn\xFCpfungen"},
      {"gross", [&](const std::string& p) { testhilfe::schreibeDatei(p, gross); },
       [&](const std::string& p) { return plat::isFile(p) && leseRoh(p) == gross; }, "zu gro\xDF"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    std::string pfad = tmp() + f.name + ".reg";
    f.mache(pfad);
    Registry::setFile(pfad);
    uint32_t d = 7;
    EXPECT_FALSE(Registry::keyExists());
    EXPECT_FALSE(Registry::readDword("A", d));
    // The problem is asked for after the reads, which have made the store try its file.
    std::string text = Registry::problem();
    EXPECT_NE(text.find("'" + pfad + "'"), std::string::npos) << text;
    EXPECT_NE(text.find(f.ursache), std::string::npos) << text;

    // the run keeps what it writes in memory, the file stays as it was
    EXPECT_TRUE(Registry::writeDword("A", 5));
    EXPECT_TRUE(Registry::writeString("B", "b"));
    EXPECT_TRUE(Registry::deleteValue("B"));
    ASSERT_TRUE(Registry::readDword("A", d));
    EXPECT_EQ(d, 5u);
    EXPECT_TRUE(f.unveraendert(pfad));
    // Not even the temporary file of a replacement may appear beside the unreadable store.
    EXPECT_FALSE(plat::isFile(plat::replacementFile(pfad)));
    EXPECT_EQ(Registry::problem(), text);
  }
  // The path is static and would outlive this test, so it goes back to the fixture's file.
  Registry::setFile(registryDatei());
}

TEST_F(RegistryTest, ReadableStoreHasNoProblem) {
  EXPECT_EQ(Registry::problem(), "");
  ASSERT_TRUE(Registry::writeDword("A", 1));
  EXPECT_EQ(Registry::problem(), "");
}

// Lines that hold no value are kept at the next write, in their order, after
// the values; a store without such lines keeps its bytes.
TEST_F(RegistryTest, LinesWithoutValueAreKeptAtTheNextWrite) {
  ASSERT_TRUE(Registry::writeDword("Zahl", 3));  // makes the folder
  testhilfe::schreibeDatei(registryDatei(),
                           "; Software\\Tolvik\\QUILLOR\n"
                           "Zahl=dword:3\n"
                           "ohne Gleichheitszeichen\n"
                           "Art=float:2.5\n"
                           "; eigene Notiz\r\n"
                           "\n"
                           "Text=sz:a\\x0Ab\n");
  ASSERT_TRUE(Registry::writeString("Neu", "n"));
  // The values come first, sorted by name, and the heading appears once. The empty line is
  // dropped, while the note keeps its carriage return.
  EXPECT_EQ(leseRoh(registryDatei()),
            "; Software\\Tolvik\\QUILLOR\n"
            "Neu=sz:n\n"
            "Text=sz:a\\x0Ab\n"
            "Zahl=dword:3\n"
            "ohne Gleichheitszeichen\n"
            "Art=float:2.5\n"
            "; eigene Notiz\r\n");
  ASSERT_TRUE(Registry::deleteValue("Zahl"));
  std::vector<std::string> andere;
  // Neu and Text are left after the deletion. The heading is not among the other lines, and lines
  // are split at the line feed alone, so the note still ends in a carriage return.
  Registry::Values v = Registry::parse(leseRoh(registryDatei()), &andere);
  EXPECT_EQ(v.size(), 2u);
  EXPECT_EQ(andere, (std::vector<std::string>{"ohne Gleichheitszeichen", "Art=float:2.5",
                                              "; eigene Notiz\r"}));
}

// The store is read once and again only when its file changed.
TEST_F(RegistryTest, StoreIsReadOnceAndAgainWhenItsFileChanged) {
  for (int i = 0; i < 50; ++i) ASSERT_TRUE(Registry::writeDword("W" + std::to_string(i), i));
  // past the moment in which a change in place could hide behind equal times
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // The counter is compared with its earlier state because the writes before may have read the
  // file too.
  uint64_t vorher = Registry::fileReads();
  for (int runde = 0; runde < 3; ++runde)
    for (int i = 0; i < 50; ++i) {
      uint32_t v = 999;
      ASSERT_TRUE(Registry::readDword("W" + std::to_string(i), v));
      EXPECT_EQ(v, uint32_t(i));
    }
  // 150 look-ups cost one read of the file, the one that follows the last write.
  EXPECT_EQ(Registry::fileReads() - vorher, 1u);

  // another program rewrites the file in place with the same size, right
  // after a read: the next read sees the new value
  std::string bytes = leseRoh(registryDatei());
  size_t pos = bytes.find("W7=dword:7\n");
  ASSERT_NE(pos, std::string::npos);
  // Two rounds, so the second change comes directly after the read that took in the first.
  for (char neu : {'8', '9'}) {
    // "W7=dword:" has nine characters, so the digit stands at offset 9 from the start of the line.
    bytes[pos + 9] = neu;
    {
      // Opened for input and output, the file is neither emptied nor replaced: it stays the same
      // file with the same size. The block closes the stream, so the byte is written before the
      // next read.
      std::fstream f(registryDatei(), std::ios::in | std::ios::out | std::ios::binary);
      f.seekp(std::streamoff(pos + 9));
      f.put(neu);
    }
    uint32_t v = 0;
    ASSERT_TRUE(Registry::readDword("W7", v));
    EXPECT_EQ(v, uint32_t(neu - '0'));
  }
}
