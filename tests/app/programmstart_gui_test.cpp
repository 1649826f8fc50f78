// The real program started with options: the log path keeps the bytes of the
// file name as given, the reset option writes its message.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "platform/Paths.h"
#include "platform/Registry.h"
#include "tests/support/TestUmgebung.h"
#include "tests/support/gui/EigeneAnzeige.h"

namespace {
class ProgrammStartTest : public testhilfe::ProgrammOrdnerTest {
 protected:
  std::map<std::string, std::string> umgebung() const {
    return {{"QUILLOR_PROGRAMMORDNER", ordner()},
            {"QUILLOR_REGISTRY", registryDatei()},
            {"QUILLOR_LOCKORDNER", tmp()}};
  }
};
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

// Without any display the program says so in German and ends with a code
// that is not 0, instead of dying on the toolkit's trap.
TEST_F(ProgrammStartTest, WithoutADisplayItSaysSoAndFails) {
  ASSERT_TRUE(plat::Registry::writeDword("SplashTime", 0));
  const std::string ausgabe = tmp() + "ausgabe.txt";
  testhilfe::ProgrammLauf lauf(QUILLOR_EXE, "", umgebung(), ausgabe);
  int status = 0;
  ASSERT_TRUE(lauf.warteEnde(30000, status)) << "the program did not end";
  std::string text = testhilfe::leseDatei(ausgabe);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << ": " << text;
  EXPECT_NE(WEXITSTATUS(status), 0);
  // "Oberfläche" as the terminal shows it (UTF-8)
  EXPECT_NE(text.find("braucht eine grafische Oberfl\xC3\xA4"
                      "che"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("Gtk-"), std::string::npos) << text;
  EXPECT_EQ(text.find("Unable to"), std::string::npos) << text;
}
#endif
