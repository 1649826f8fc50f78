// The real program started with options: the log path keeps the bytes of the
// file name as given, the reset option writes its message.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "platform/Paths.h"
#include "platform/Registry.h"
#include "tests/support/TestUmgebung.h"

namespace {
class ProgrammStartTest : public testhilfe::ProgrammOrdnerTest {};
}  // namespace

#ifdef QUILLOR_EXE
TEST_F(ProgrammStartTest, OptionsOfTheRealProgram) {
  ASSERT_TRUE(plat::Registry::writeDword("SplashTime", 0));
  // "jürgen" as this system writes the name (UTF-8)
  const std::string logOrdner = tmp() + "j\xC3\xBCrgen/";
  const std::string meldung = ordner() + "Meldungen/reset_wp.log";
  pid_t kind = ::fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    ::setenv("QUILLOR_PROGRAMMORDNER", ordner().c_str(), 1);
    ::setenv("QUILLOR_REGISTRY", registryDatei().c_str(), 1);
    ::setenv("QUILLOR_LOCKORDNER", tmp().c_str(), 1);
    std::string log = logOrdner + "spur.txt";
    ::execl(QUILLOR_EXE, QUILLOR_EXE, "-resetpos", "-logdatei", log.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(99);
  }
  bool da = false;
  int status = 0;
  for (int i = 0; i < 200 && !da; ++i) {
    da = plat::isFolder(logOrdner) && plat::isFile(meldung);
    if (!da && ::waitpid(kind, &status, WNOHANG) == kind) break;
    if (!da) ::usleep(50 * 1000);
  }
  ::kill(kind, SIGKILL);
  ::waitpid(kind, nullptr, 0);
  EXPECT_TRUE(plat::isFolder(logOrdner)) << "the log folder under its own name";
  EXPECT_NE(testhilfe::leseDatei(meldung).find("Wunsch gel\xF6scht."), std::string::npos);
}
#endif
