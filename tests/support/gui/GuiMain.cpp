// main of every GUI test program: the toolkit starts in the environment's
// SetUp, so that listing the tests needs no display.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>

#include "ui/app/CQuillorApp.h"

namespace {
class WxUmgebung : public ::testing::Environment {
 public:
  void SetUp() override {
    CQuillorApp::setTestBetrieb(true);
    wxApp::SetInstance(new CQuillorApp());
    static int argc = 1;
    static char name[] = "quillor-test";
    static char* argv[] = {name, nullptr};
    ASSERT_TRUE(wxEntryStart(argc, argv)) << "toolkit did not start (no display?)";
    wxInitAllImageHandlers();
  }
  void TearDown() override { wxEntryCleanup(); }
};
}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new WxUmgebung);
  return RUN_ALL_TESTS();
}
