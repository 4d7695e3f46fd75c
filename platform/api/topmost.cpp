#include "platform/api/topmost.h"

#include "platform/api/capabilities.h"
#include "platform/wintypes/winconst.h"

namespace platform::detail {
namespace {

backend::Backend &be() {
  return backend::CurrentBackend();
}

bool CoversTheScreen(const Window &w) {
  if (KindOf(w.style, w.parent) != backend::WindowKind::Popup || !w.topmost)
    return false;
  const backend::ScreenMetrics screen = be().screenSizes();
  const RECT &r = w.windowRect;
  return r.left == 0 && r.top == 0 && r.right == screen.screenWidth &&
         r.bottom == screen.screenHeight;
}

} // namespace

void ShowNative(Window &w, bool show) {
  const bool takesScreen = show && CoversTheScreen(w);
  if (takesScreen != w.takesScreen) {
    w.takesScreen = takesScreen;
    be().setFullScreen(w.native, takesScreen);
    HoldInput(w.native, takesScreen);
  }
  be().showWindow(w.native, show, w.topmost);
}

void KeepAbove(Window &w) {
  if (w.topmost && w.visible && !w.destroying)
    RaiseAgain(w.native);
}

} // namespace platform::detail
