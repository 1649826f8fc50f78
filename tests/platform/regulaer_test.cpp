// Readers of outside files open regular files only: a FIFO without a writer,
// a device and a folder are refused at once with their cause, never waited on.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>

#include "platform/FileError.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/TextFile.h"

namespace {

class RegulaerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char muster[] = "/tmp/quillor-regulaer-XXXXXX";
    ASSERT_TRUE(::mkdtemp(muster));
    ordner = std::string(muster) + "/";
    fifo = ordner + "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(ordner, ec);
  }
  // Runs the reader; a reader that waits is freed by a writer on the FIFO
  // and fails the test instead of hanging it.
  void ohneWarten(const std::string& name, const std::function<void()>& leser) {
    auto lauf = std::async(std::launch::async, leser);
    if (lauf.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
      ADD_FAILURE() << name << " waits on the FIFO";
      int fd = ::open(fifo.c_str(), O_WRONLY);
      if (fd >= 0) ::close(fd);
    }
    lauf.wait();
  }
  std::string ordner, fifo;
};

TEST_F(RegulaerTest, EveryKindOfPathGivesItsCause) {
  std::string datei = ordner + "datei.txt";
  ASSERT_TRUE(plat::replaceFile(datei, "a\r\nb"));
  std::string verweis = ordner + "verweis";
  ASSERT_EQ(::symlink(datei.c_str(), verweis.c_str()), 0);
  struct Fall {
    std::string pfad;
    int fehler;
  };
  for (const Fall& f : {Fall{datei, 0}, Fall{verweis, 0}, Fall{fifo, plat::ERR_NOT_REGULAR},
                        Fall{"/dev/zero", plat::ERR_NOT_REGULAR},
                        Fall{"/dev/null", plat::ERR_NOT_REGULAR}, Fall{ordner, EISDIR},
                        Fall{ordner + "fehlt", ENOENT}}) {
    ohneWarten(f.pfad, [&] {
      std::string bytes;
      int fehler = -1;
      EXPECT_EQ(plat::readRegular(f.pfad, bytes, fehler), f.fehler == 0) << f.pfad;
      EXPECT_EQ(fehler, f.fehler) << f.pfad;
      EXPECT_EQ(bytes, f.fehler ? "" : "a\r\nb") << f.pfad;
      // the readers built on it say no the same way
      EXPECT_EQ(plat::readFile(f.pfad, bytes), f.fehler == 0) << f.pfad;
      std::string text;
      EXPECT_EQ(plat::readText(f.pfad, text, fehler), f.fehler == 0) << f.pfad;
      EXPECT_EQ(fehler, f.fehler) << f.pfad;
      FILE* s = plat::fopenRegular(f.pfad, fehler);
      EXPECT_EQ(s != nullptr, f.fehler == 0) << f.pfad;
      if (s) std::fclose(s);
    });
  }
  // a limit below the size is refused as too large
  std::string bytes;
  int fehler = 0;
  EXPECT_FALSE(plat::readRegular(datei, bytes, fehler, 3));
  EXPECT_EQ(fehler, EFBIG);
  EXPECT_TRUE(plat::readRegular(datei, bytes, fehler, 4));
}

TEST(RegulaerMeldung, NamesTheFileAndTheCause) {
  EXPECT_EQ(plat::readErrorMessage("/x/y.stg", plat::ERR_NOT_REGULAR),
            "Die Datei \"/x/y.stg\" kann nicht gelesen werden.\n"
            "Der Pfad bezeichnet keine gewöhnliche Datei.");
  EXPECT_EQ(plat::errorText(EISDIR), "Der Pfad bezeichnet einen Ordner.");
  EXPECT_EQ(plat::errorText(EFBIG), "Die Datei ist zu groß.");
  plat::ReadOutcome gross;
  gross.status = plat::ReadStatus::TooLarge;
  gross.reason = plat::tooLargeText(plat::kLimitPicture);
  EXPECT_EQ(plat::refusalMessage("/x/1.jpg", gross),
            "Die Datei \"/x/1.jpg\" kann nicht gelesen werden.\n"
            "Die Datei ist zu groß (mehr als 64 MiB).");
}

// A copy with its kind's limit (covers into an overview page) copies a file
// up to the limit and leaves out a larger one and a FIFO, without waiting.
TEST_F(RegulaerTest, CopyWithALimit) {
  const struct {
    const char* name;
    size_t groesse;  // 0: the FIFO
    bool kopiert;
  } faelle[] = {{"bis zur Grenze", 1000, true}, {"zu gross", 1001, false}, {"fifo", 0, false}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    std::string von = f.groesse ? ordner + f.name : fifo, nach = ordner + "kopie";
    if (f.groesse) ASSERT_TRUE(plat::replaceFile(von, std::string(f.groesse, 'c')));
    plat::deleteFile(nach);
    ohneWarten(f.name, [&] { EXPECT_EQ(plat::copyFile(von, nach, 1000), f.kopiert); });
    EXPECT_EQ(plat::isFile(nach), f.kopiert);
  }
}

}  // namespace
