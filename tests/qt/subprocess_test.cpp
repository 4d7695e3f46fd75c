// Tests that need a setting of their own run again in a child process: the X11 ones under an
// Xvfb of their own, the scaled ones at a fractional device-pixel ratio.
#include <gtest/gtest.h>

#include "child_process.h"

namespace {

void ExpectAllPass(const qttest::ChildResult &result) {
  ASSERT_TRUE(result.exited) << result.output;
  EXPECT_EQ(result.status, 0) << result.output;
  EXPECT_NE(result.output.find("[  PASSED  ]"), std::string::npos) << result.output;
  EXPECT_EQ(result.output.find("[  SKIPPED ]"), std::string::npos) << result.output;
}

TEST(SubprocessTest, X11TestsUnderXvfb) {
#if !RAVELON_HAVE_X11
  GTEST_SKIP() << "built without X11";
#endif
  const std::optional<qttest::Xvfb> server = qttest::Xvfb::Start();
  if (!server)
    GTEST_SKIP() << "Xvfb is not installed or did not start";
  ExpectAllPass(qttest::RunChild(qttest::SelfPath(), {"--gtest_filter=X11Test.*"},
                                 {{"DISPLAY", server->display().c_str()},
                                  {"QT_QPA_PLATFORM", "xcb"},
                                  {"WAYLAND_DISPLAY", nullptr},
                                  {"QT_SCALE_FACTOR", nullptr},
                                  {"RAVELON_QT_X11", "1"}}));
}

TEST(SubprocessTest, ScaledTestsAtOneAndAHalf) {
  ExpectAllPass(qttest::RunChild(
      qttest::SelfPath(), {"--gtest_filter=ScaledTest.*"},
      {{"QT_QPA_PLATFORM", "offscreen"}, {"QT_SCALE_FACTOR", "1.5"}, {"RAVELON_QT_SCALED", "1"}}));
}

} // namespace
