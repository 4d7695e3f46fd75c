// How large a window may be. As on Windows, a window cannot grow beyond its maximum tracking
// size; ours is the virtual screen's size (every monitor's bounding box; on one monitor, the
// screen's size). It holds both the window's outer size and its client area, whatever asked for
// the size: the program (CreateWindow, SetWindowPos) or the window system (a user,
// a window manager or another client resizing the window, or a preview's host growing). Children
// are held to it too, which Windows does not do: every window has a pixel surface the size of
// its client area, and a child's must stay bounded as well. In normal use no window reaches it,
// a child lying inside its parent and a preview's host being a screen-sized window at most.
#pragma once

#include "platform/wintypes/windef.h"

namespace platform::detail {

// The maximum tracking size, in device pixels, from the backend's screen metrics now.
SIZE MaxTrackSize();

// A requested width or height held to 0..limit.
int HoldExtent(int requested, LONG limit);

} // namespace platform::detail
