// Questions put to the X server about windows of other programs.
#pragma once

#include <cstdint>

#include "platform/backend/qt/x11_seam.h"

struct xcb_connection_t;

namespace qtbackend {

// Qt's connection when it runs on X11; null on any other platform.
xcb_connection_t *QtXcbConnection();

// False when no such window exists (an id that is no window, or one since destroyed).
bool QueryX11Window(xcb_connection_t *connection, uintptr_t window, X11Geometry *out);

} // namespace qtbackend
