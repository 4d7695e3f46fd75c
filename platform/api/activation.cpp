// Which top-level window is active, and the WM_ACTIVATE messages that say so. The window system
// only tells us that a window gained or lost its focus and that a button went down; the order
// and kind of the messages are decided here, the same for every backend.
#include "platform/api/activation.h"

#include "platform/api/winapi.h"

namespace platform::detail {
namespace {

// The previous window hears that it lost the activation before the new one hears of it.
void QueueActivation(Window &top, UINT how) {
  auto &s = state();
  if (s.activeWindow == top.handle)
    return;
  HWND previous = s.activeWindow;
  s.activeWindow = top.handle;
  if (previous && FindWindow(previous))
    s.input.push_back(
        MakeMessage(previous, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(top.handle)));
  s.input.push_back(MakeMessage(top.handle, WM_ACTIVATE, how, reinterpret_cast<LPARAM>(previous)));
}

} // namespace

Window &TopLevelOf(Window &w) {
  Window *at = &w;
  while (at->style & WS_CHILD) {
    Window *parent = FindWindow(at->parent);
    if (!parent)
      break; // a child of another program's window stands for itself
    at = parent;
  }
  return *at;
}

void FocusGained(Window &w, bool buttonDownFollows) {
  // The click that comes with it activates the window, by the click.
  if (buttonDownFollows)
    return;
  QueueActivation(TopLevelOf(w), WA_ACTIVE);
}

void FocusLost(Window &w) {
  auto &s = state();
  Window &top = TopLevelOf(w);
  if (s.activeWindow != top.handle)
    return;
  s.activeWindow = nullptr;
  s.input.push_back(MakeMessage(top.handle, WM_ACTIVATE, WA_INACTIVE, 0));
}

void ButtonWentDown(Window &w) {
  Window &top = TopLevelOf(w);
  if (!w.enabled || !top.enabled || w.destroying || top.destroying ||
      state().activeWindow == top.handle)
    return;
  QueueActivation(top, WA_CLICKACTIVE);
  // The window system gives the keyboard to the window the click activated.
  backend::CurrentBackend().activateWindow(top.native);
}

} // namespace platform::detail
