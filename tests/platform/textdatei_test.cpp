// Line ends between the stored text (CR LF) and what a text control shows (LF).
#include <gtest/gtest.h>

#include "platform/TextFile.h"

TEST(TextDatei, LineEndsBetweenStoredTextAndControl) {
  struct Fall {
    std::string gespeichert, angezeigt;
  };
  for (const Fall& f : {Fall{"", ""}, Fall{"a\r\nb\r\n", "a\nb\n"}, Fall{"a\rb", "a\nb"},
                        Fall{"a\r\r\nb", "a\n\nb"}, Fall{"a\nb", "a\nb"}, Fall{"\r", "\n"}})
    EXPECT_EQ(plat::toLf(f.gespeichert), f.angezeigt) << f.gespeichert;
  // what the control gives back is stored with CR LF, and shown again unchanged
  EXPECT_EQ(plat::toCrLf("a\n\nb"), "a\r\n\r\nb");
  EXPECT_EQ(plat::toLf(plat::toCrLf("x\ny\n")), "x\ny\n");
  // reading a file keeps a lone CR, the control does not
  EXPECT_EQ(plat::fromCrLf("a\rb\r\n"), "a\rb\n");
}
