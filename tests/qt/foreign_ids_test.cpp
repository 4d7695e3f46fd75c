// Which Qt platforms can find a preview's host by its number, and what the others say instead.
#include <gtest/gtest.h>

#include "platform/backend/qt/foreign_ids.h"

namespace {

struct PlatformCase {
  const char *platform;
  const char *says; // a part of the reason; null: none, the host is looked up
};

TEST(ForeignIdsTest, OnlyX11NamesAnotherProgramsWindow) {
  const PlatformCase cases[] = {
      {"xcb", nullptr},
      {"wayland", "a Wayland session has none"},
      {"wayland-egl", "a Wayland session has none"},
      {"offscreen", "this display (offscreen) is not X11"},
      {"eglfs", "this display (eglfs) is not X11"},
  };
  for (const PlatformCase &c : cases) {
    SCOPED_TRACE(c.platform);
    const std::string why = qtbackend::WhyNoForeignWindows(c.platform);
    if (!c.says) {
      EXPECT_EQ(why, "");
      continue;
    }
    EXPECT_EQ(why.rfind("the preview needs an X11 window id", 0), 0u) << why;
    EXPECT_NE(why.find(c.says), std::string::npos) << why;
    EXPECT_EQ(why.find('\n'), std::string::npos) << "one line: " << why;
  }
}

} // namespace
