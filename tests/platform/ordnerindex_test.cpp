// A folder read once finds for every stem what a look-up in the folder finds:
// the regular files named by the stem and nothing or a dot, without regard
// to ASCII case, sorted; and only the names the folder held when read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/Paths.h"
#include "platform/TextFile.h"

namespace {

class OrdnerIndexTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char muster[] = "/tmp/quillor-ordnerindex-XXXXXX";
    ASSERT_TRUE(::mkdtemp(muster));
    ordner = std::string(muster) + "/";
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(ordner, ec);
  }
  std::string ordner;
};

TEST_F(OrdnerIndexTest, FindsWhatTheLookUpInTheFolderFinds) {
  for (const char* name :
       {"12", "12.jpg", "12.X.png", "12.JPG", "120.jpg", "1.jpg", "a12.jpg", "12-b.jpg",
        "Cover.gif", "COVER.png", "cover", ".12.jpg.tmp", ".versteckt", "7."})
    ASSERT_TRUE(plat::writeText(ordner + name, "x"));
  // folders and links to nothing are not files
  ASSERT_EQ(::mkdir((ordner + "3.jpg").c_str(), 0700), 0);
  ASSERT_EQ(::mkdir((ordner + "12.d").c_str(), 0700), 0);
  ASSERT_EQ(::symlink("fehlt", (ordner + "4.png").c_str()), 0);

  const plat::FolderIndex index(ordner);
  for (const char* stamm : {"12", "120", "1", "2", "3", "4", "7", "a12", "cover", "COVER", "Cover",
                            "12.X", "", "99", "12-b", "."}) {
    SCOPED_TRACE(stamm);
    EXPECT_EQ(index.find(stamm), plat::findFiles(ordner, stamm));
  }
  EXPECT_EQ(index.find("12").size(), 4u);

  // a file that came later is not among the names read
  ASSERT_TRUE(plat::writeText(ordner + "99.jpg", "x"));
  EXPECT_TRUE(index.find("99").empty());
  EXPECT_EQ(plat::FolderIndex(ordner).find("99"), std::vector<std::string>{ordner + "99.jpg"});
  // a folder that cannot be read holds nothing
  EXPECT_TRUE(plat::FolderIndex(ordner + "fehlt/").find("12").empty());
}

}  // namespace
