// Topmost windows: a topmost pop-up that covers the screen is the full-screen window of the
// desktop, holding the keyboard and the pointer; and every topmost window stays above the
// others, whether or not a window manager keeps it there.
#pragma once

#include "internal.h"

namespace platform::detail {

// Shows or hides w's native window, full-screen and with the input when it covers the screen.
void ShowNative(Window &w, bool show);

// Another window covers part of w: a topmost window goes back on top.
void KeepAbove(Window &w);

} // namespace platform::detail
