#include "platform/api/capabilities.h"

#include <cstdio>

namespace platform::detail {

namespace {

backend::Backend &be() {
  return backend::CurrentBackend();
}

// Each reason once a run: a preview asks for its host again at every check.
void TellOnce(bool &told, const std::string &why) {
  if (told || why.empty())
    return;
  told = true;
  std::fprintf(stderr, "ravelon: %s\n", why.c_str());
}

} // namespace

std::string WhyNoForeignWindows(const backend::Capabilities &can) {
  if (can.foreignChildWindows || can.windowSystem.empty())
    return "";
  if (can.windowSystem.rfind("wayland", 0) == 0)
    return "the preview needs an X11 window id, and a Wayland session has none; the application "
           "and /s work on Wayland";
  return "the preview needs an X11 window id, and this display (" + can.windowSystem +
         ") is not X11";
}

bool ForeignHostUsable(uintptr_t id) {
  static bool toldNone = false;
  static bool toldScreen = false;
  const backend::Capabilities can = be().capabilities();
  if (!can.foreignChildWindows) {
    TellOnce(toldNone, WhyNoForeignWindows(can));
    return false;
  }
  switch (be().lookUpForeignWindow(id)) {
  case backend::ForeignWindow::Usable:
    return true;
  case backend::ForeignWindow::OnAnotherScreen:
    // Our windows are made on the screen the display names, with its visual, which the server
    // refuses inside a window of another screen: nothing would show.
    TellOnce(toldScreen, "the preview's window is on another X screen than DISPLAY names; start "
                         "the preview with DISPLAY naming that screen (:0.1 for the second "
                         "screen of :0)");
    return false;
  case backend::ForeignWindow::Missing:
    break;
  }
  return false;
}

std::unique_ptr<backend::SurfaceMemory> SurfaceMemoryFor(backend::NativeId window, size_t count) {
  if (be().capabilities().directSurfaces)
    return be().allocateSurface(window, count);
  return backend::HeapSurfaceMemory(count);
}

void HoldInput(backend::NativeId window, bool hold) {
  if (be().capabilities().inputGrab)
    be().grabInput(window, hold);
}

void RaiseAgain(backend::NativeId window) {
  if (!be().capabilities().layerSurfaces)
    be().raiseWindow(window);
}

} // namespace platform::detail
