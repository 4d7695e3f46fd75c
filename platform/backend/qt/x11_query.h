// Questions put to the X server about windows of other programs, on Qt's own connection.
#pragma once

#include <cstdint>

struct xcb_connection_t;

namespace qtbackend {

// Qt's connection when it runs on X11; null on any other platform.
xcb_connection_t *QtXcbConnection();

struct X11Geometry {
  int x = 0, y = 0; // on the root window
  int width = 0, height = 0;
  uint32_t root = 0; // of the window's screen
};

// False when no such window exists (an id that is no window, or one since destroyed).
bool QueryX11Window(xcb_connection_t *connection, uintptr_t window, X11Geometry *out);

// The root of the screen Qt makes its windows on: the one the display names. 0 off X11.
uint32_t QtX11Root();

// Sends what Qt has buffered, so that what was just drawn reaches the server now.
void FlushX11();

} // namespace qtbackend
