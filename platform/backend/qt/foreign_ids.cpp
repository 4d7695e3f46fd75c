#include "platform/backend/qt/foreign_ids.h"

#include <cstdio>

namespace qtbackend {

std::string WhyNoForeignWindows(const std::string &platform) {
  if (platform == "xcb")
    return "";
  // Tests the prefix only, so names such as wayland-egl match too.
  if (platform.rfind("wayland", 0) == 0)
    return "the preview needs an X11 window id, and a Wayland session has none; the application "
           "and /s work on Wayland";
  return "the preview needs an X11 window id, and this display (" + platform + ") is not X11";
}

void TellNoForeignWindows(const std::string &platform) {
  static bool told = false;
  const std::string why = WhyNoForeignWindows(platform);
  if (told || why.empty())
    return;
  told = true;
  std::fprintf(stderr, "ravelon: %s\n", why.c_str());
}

void TellHostOnAnotherScreen() {
  static bool told = false;
  if (told)
    return;
  told = true;
  std::fprintf(stderr, "ravelon: the preview's window is on another X screen than DISPLAY names; "
                       "start the preview with DISPLAY naming that screen (:0.1 for the "
                       "second screen of :0)\n");
}

} // namespace qtbackend
