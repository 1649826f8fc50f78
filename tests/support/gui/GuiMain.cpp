// main of every GUI test program: the toolkit starts in the environment's
// SetUp, so that listing the tests needs no display.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>

#include <cstdlib>
#include <memory>

#include "tests/support/gui/EchteEingabe.h"
#include "tests/support/gui/EigeneAnzeige.h"
#include "ui/app/CQuillorApp.h"

namespace {
class WxUmgebung : public ::testing::Environment {
 public:
  void SetUp() override {
    // tests that send real input get a display of their own with a window
    // manager: focus and activation as a user meets them, and no other test's
    // keys
    if (testhilfe::eigeneAnzeigeGewuenscht()) {
      anzeige_ = std::make_unique<testhilfe::EigeneAnzeige>(true);
      ASSERT_TRUE(anzeige_->ok()) << "no display of our own (Xvfb, openbox)";
      ::setenv("DISPLAY", anzeige_->name().c_str(), 1);
    }
    CQuillorApp::setTestBetrieb(true);
    wxApp::SetInstance(new CQuillorApp());
    static int argc = 1;
    static char name[] = "quillor-test";
    static char* argv[] = {name, nullptr};
    ASSERT_TRUE(wxEntryStart(argc, argv)) << "toolkit did not start (no display?)";
    wxInitAllImageHandlers();
  }
  void TearDown() override {
    wxEntryCleanup();
    anzeige_.reset();
  }

 private:
  std::unique_ptr<testhilfe::EigeneAnzeige> anzeige_;
};
}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new WxUmgebung);
  return RUN_ALL_TESTS();
}
