// Replacing a file by a temporary file and rename: a writer killed midway
// leaves the old content, and its temporary file is taken over by the next
// replacement instead of staying for ever.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>

#include "platform/Paths.h"
#include "tests/support/TestUmgebung.h"

namespace {

class ErsetzenTest : public testhilfe::ProgrammOrdnerTest {
 protected:
  std::vector<std::string> namen() {
    std::vector<std::string> v;
    for (auto& e : std::filesystem::directory_iterator(ordner()))
      v.push_back(e.path().filename().string());
    std::sort(v.begin(), v.end());
    return v;
  }
};

}  // namespace

TEST_F(ErsetzenTest, WriterKilledMidwayLeavesNoFileForEver) {
  const std::string ziel = ordner() + "Ziel.txt";
  testhilfe::schreibeDatei(ziel, "alt");
  const std::vector<std::string> vorher = namen();
  pid_t kind = ::fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    // The file-size limit kills the writer inside its write, after the
    // temporary file was made and before the rename.
    struct rlimit grenze = {4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &grenze);
    plat::replaceFile(ziel, std::string(1 << 20, 'n'));
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(kind, &status, 0), kind);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
  EXPECT_EQ(testhilfe::leseDatei(ziel), "alt");

  ASSERT_TRUE(plat::replaceFile(ziel, "neu"));
  EXPECT_EQ(testhilfe::leseDatei(ziel), "neu");
  EXPECT_EQ(namen(), vorher) << "no temporary file is left";
}

TEST_F(ErsetzenTest, TemporaryNameIsHiddenFromLookUpsAndNoLinkIsFollowed) {
  const std::string ziel = ordner() + "12.jpg";
  EXPECT_EQ(plat::replacementFile(ziel), ordner() + ".12.jpg.tmp");
  // A link in the temporary file's place is replaced, not written through.
  const std::string fremd = ordner() + "fremd";
  testhilfe::schreibeDatei(fremd, "fremd");
  std::filesystem::create_symlink(fremd, plat::replacementFile(ziel));
  ASSERT_TRUE(plat::replaceFile(ziel, "bild"));
  EXPECT_EQ(testhilfe::leseDatei(fremd), "fremd");
  EXPECT_EQ(testhilfe::leseDatei(ziel), "bild");
  EXPECT_EQ(plat::findFiles(ordner(), "12"), std::vector<std::string>{ziel});
}

// A replacement through symbolic links writes the end of the chain and keeps
// every link and the target's permissions; a loop is refused untouched.
TEST_F(ErsetzenTest, LinksAreFollowedToTheirTargetWhosePermissionsStay) {
  const std::string ziel = ordner() + "ziel.txt";
  testhilfe::schreibeDatei(ziel, "alt");
  ASSERT_EQ(::chmod(ziel.c_str(), 0604), 0);
  ASSERT_EQ(plat::makeFolder(ordner() + "sub"), 0);
  // relative, absolute and a chain of two
  ASSERT_EQ(::symlink("../ziel.txt", (ordner() + "sub/rel").c_str()), 0);
  ASSERT_EQ(::symlink(ziel.c_str(), (ordner() + "abs").c_str()), 0);
  ASSERT_EQ(::symlink("sub/rel", (ordner() + "kette").c_str()), 0);
  int n = 0;
  for (const char* name : {"sub/rel", "abs", "kette"}) {
    SCOPED_TRACE(name);
    std::string text = "neu " + std::to_string(++n);
    ASSERT_TRUE(plat::replaceFile(ordner() + name, text));
    struct stat st;
    ASSERT_EQ(::lstat((ordner() + name).c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(testhilfe::leseDatei(ziel), text);
    ASSERT_EQ(::lstat(ziel.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0604u);
  }
  // a plain file keeps its permissions too
  ASSERT_EQ(::chmod(ziel.c_str(), 0600), 0);
  ASSERT_TRUE(plat::replaceFile(ziel, "eigen"));
  struct stat st;
  ASSERT_EQ(::stat(ziel.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);

  // a link whose target is missing makes the target
  ASSERT_EQ(::symlink("neu.txt", (ordner() + "lose").c_str()), 0);
  ASSERT_TRUE(plat::replaceFile(ordner() + "lose", "da"));
  EXPECT_EQ(testhilfe::leseDatei(ordner() + "neu.txt"), "da");

  // a loop: refused, both links stay
  ASSERT_EQ(::symlink("b", (ordner() + "a").c_str()), 0);
  ASSERT_EQ(::symlink("a", (ordner() + "b").c_str()), 0);
  errno = 0;
  EXPECT_FALSE(plat::replaceFile(ordner() + "a", "x"));
  EXPECT_EQ(errno, ELOOP);
  ASSERT_EQ(::lstat((ordner() + "a").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_FALSE(plat::existsAtPath(ordner() + ".a.tmp"));
}
