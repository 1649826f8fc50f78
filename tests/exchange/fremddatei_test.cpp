// The exchange readers on paths that are no regular file: a FIFO without a
// writer, a device and a folder are refused at once, never waited on.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>

#include "exchange/BoxDatei.h"
#include "exchange/StempelDatei.h"
#include "exchange/Suchdatei.h"
#include "exchange/ZorContainer.h"
#include "platform/RegularFile.h"

namespace {

TEST(FremdDatei, ReadersRefuseFifoDeviceAndFolderWithoutWaiting) {
  char muster[] = "/tmp/quillor-fremd-XXXXXX";
  ASSERT_TRUE(::mkdtemp(muster));
  const std::string ordner = std::string(muster) + "/";
  const std::string fifo = ordner + "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // a link to the device: the web import removes the container it was given,
  // and that must never be the device itself
  const std::string geraet = ordner + "geraet";
  ASSERT_EQ(::symlink("/dev/zero", geraet.c_str()), 0);
  struct Leser {
    const char* name;
    std::function<bool(const std::string&, int&)> lies;  // false: refused, with the cause
  };
  const std::vector<Leser> leser = {
      {"box file",
       [](const std::string& p, int& f) {
         BoxDatei d;
         bool ok = d.loadBoxDatei(p);
         f = d.getLesefehler();
         return ok;
       }},
      {"stamp tags",
       [](const std::string& p, int& f) {
         StempelLesung l;
         return leseStempelDatei(p, l, f);
       }},
      {"saved search",
       [](const std::string& p, int& f) {
         suchdatei::Ergebnis e = suchdatei::lade(p);
         f = e.lesefehler;
         return f == 0;
       }},
      {"web container",
       [&](const std::string& p, int& f) {
         f = -1;  // the container gives no cause
         return ZorDateiEntpacken(p, ordner + "ziel");
       }},
  };
  struct Pfad {
    std::string pfad;
    int fehler;
  };
  for (const Leser& l : leser) {
    for (const Pfad& p : {Pfad{fifo, plat::ERR_NOT_REGULAR}, Pfad{geraet, plat::ERR_NOT_REGULAR},
                          Pfad{ordner, EISDIR}}) {
      auto lauf = std::async(std::launch::async, [&] {
        int fehler = 0;
        EXPECT_FALSE(l.lies(p.pfad, fehler)) << l.name << " " << p.pfad;
        if (fehler != -1) {
          EXPECT_EQ(fehler, p.fehler) << l.name << " " << p.pfad;
        }
      });
      if (lauf.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
        ADD_FAILURE() << l.name << " waits on " << p.pfad;
        int fd = ::open(fifo.c_str(), O_WRONLY);
        if (fd >= 0) ::close(fd);
      }
      lauf.wait();
      if (!std::filesystem::exists(fifo)) {
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
      }
      if (!std::filesystem::is_symlink(geraet)) {
        ASSERT_EQ(::symlink("/dev/zero", geraet.c_str()), 0);
      }
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(ordner, ec);
}

}  // namespace
