// The real program on a display of its own, with the openbox window manager
// and without one: the main window comes back where it was closed, with the
// splitter as it was, and the start prints no toolkit warnings.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/CApplikation.h"
#include "platform/Registry.h"
#include "tests/support/SammlungGenerator.h"
#include "tests/support/TestUmgebung.h"
#include "tests/support/gui/EigeneAnzeige.h"

using plat::Registry;

namespace {

std::vector<long> zahlen(const std::string& text) {
  std::vector<long> z;
  size_t a = 0;
  for (size_t k = text.find(','); k != std::string::npos; a = k + 1, k = text.find(',', a))
    z.push_back(std::strtol(text.substr(a, k - a).c_str(), nullptr, 10));
  return z;
}

// GetParam(): with a window manager.
class FensterPlatzTest : public testhilfe::ProgrammOrdnerTest,
                         public ::testing::WithParamInterface<bool> {
 protected:
  std::map<std::string, std::string> umgebung() const {
    return {{"QUILLOR_PROGRAMMORDNER", ordner()},
            {"QUILLOR_REGISTRY", registryDatei()},
            {"QUILLOR_LOCKORDNER", tmp()}};
  }
};

}  // namespace

#ifdef QUILLOR_EXE
TEST_P(FensterPlatzTest, PositionAndSplitterComeBack) {
  testhilfe::EigeneAnzeige anzeige(GetParam());
  ASSERT_TRUE(anzeige.ok()) << "no display of our own (Xvfb, openbox)";
  ASSERT_TRUE(Registry::writeDword("SplashTime", 0));
  // normal rectangle 210,160 - 910,660 and the splitter at 333
  ASSERT_TRUE(Registry::writeString("WP_main", "0,1,-1,-1,-1,-1,210,160,910,660,333,"));
  const std::string ausgabe = tmp() + "ausgabe.txt";
  testhilfe::ProgrammLauf lauf(QUILLOR_EXE, anzeige.name(), umgebung(), ausgabe);
  unsigned long fenster = anzeige.warteAufFenster("Quillor {", 30000);
  ASSERT_NE(fenster, 0u) << testhilfe::leseDatei(ausgabe);
  // the client area fills the stored rectangle, less the manager's frame when
  // there is one (a border of the same width left and right, the title bar
  // above, a border or handle below)
  int x = 0, y = 0, b = 0, h = 0;
  bool da = false;
  // A loaded machine may take a while to map and place the window; with a
  // manager, the window counts as placed once it sits in its frame (under a
  // title bar), not while it is mapped unframed at the stored corner.
  const int titelMin = GetParam() ? 1 : 0;
  for (int i = 0; i < 1000 && !da; ++i) {
    if (anzeige.clientRechteck(fenster, x, y, b, h)) {
      int rand = x - 210, titel = y - 160;
      int unten = 500 - titel - h;
      da = rand >= 0 && rand <= 10 && titel >= titelMin && titel <= 40 && unten >= 0 && unten <= 10 &&
           std::abs(b + 2 * rand - 700) <= 1;
    }
    if (!da) ::usleep(10 * 1000);
  }
  EXPECT_TRUE(da) << "client area at " << x << "," << y << " size " << b << " x " << h;

  // closed as by the manager's close button, it stores the same placement
  ASSERT_TRUE(anzeige.schliesse(fenster));
  int status = 0;
  ASSERT_TRUE(lauf.warteEnde(30000, status)) << "the program did not end on close";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  std::string wp;
  ASSERT_TRUE(Registry::readString("WP_main", wp));
  std::vector<long> z = zahlen(wp);
  ASSERT_EQ(z.size(), 11u) << wp;
  EXPECT_EQ(std::vector<long>(z.begin() + 6, z.end()), (std::vector<long>{210, 160, 910, 660, 333}))
      << wp;
}

// A start, a few keys and clicks print no toolkit warning and no debug
// line of the toolkit.
TEST_P(FensterPlatzTest, StartPrintsNoToolkitWarnings) {
  dieApp()->setVerzeichnisse();
  testhilfe::erzeugeSammlung({.boxen = 4, .dvds = 6, .filme = 10, .personen = 12, .funktionen = 3});
  testhilfe::EigeneAnzeige anzeige(GetParam());
  ASSERT_TRUE(anzeige.ok()) << "no display of our own (Xvfb, openbox)";
  ASSERT_TRUE(Registry::writeDword("SplashTime", 0));
  const std::string ausgabe = tmp() + "ausgabe.txt";
  testhilfe::ProgrammLauf lauf(QUILLOR_EXE, anzeige.name(), umgebung(), ausgabe);
  unsigned long fenster = anzeige.warteAufFenster("Quillor {", 30000);
  ASSERT_NE(fenster, 0u) << testhilfe::leseDatei(ausgabe);
  ::usleep(500 * 1000);
  for (const char* taste : {"Down", "Down", "Right", "Down", "Down", "Right", "Down", "Up"}) {
    anzeige.taste(fenster, taste);
    ::usleep(100 * 1000);
  }
  // clicks into the tree and on the film form
  const int punkte[4][2] = {{60, 40}, {60, 60}, {500, 300}, {400, 420}};
  for (const auto& p : punkte) {
    anzeige.klick(fenster, p[0], p[1]);
    ::usleep(150 * 1000);
  }
  ASSERT_TRUE(anzeige.schliesse(fenster));
  int status = 0;
  ASSERT_TRUE(lauf.warteEnde(30000, status)) << "the program did not end on close";
  std::string text = testhilfe::leseDatei(ausgabe);
  EXPECT_EQ(text.find("CRITICAL"), std::string::npos) << text;
  EXPECT_EQ(text.find("WARNING"), std::string::npos) << text;
  EXPECT_EQ(text.find("Debug:"), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Anzeige, FensterPlatzTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) {
                           return i.param ? std::string("MitFensterManager")
                                          : std::string("OhneFensterManager");
                         });
#endif
