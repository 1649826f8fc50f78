// Replacing a file by a temporary file and rename: a writer killed midway
// leaves the old content, and its temporary file is taken over by the next
// replacement instead of staying for ever.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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
