// Creating the Wayland backend of the full-screen saver: one layer surface over each output of
// a compositor that offers the wlr layer shell, and no Qt.
#pragma once

#include <memory>
#include <string>

#include "platform/backend/backend.h"

struct WaylandSaverResult {
  std::unique_ptr<backend::Backend> backend; // null: see the other fields
  // Whether a display was connected to at all; a socket handed over in WAYLAND_SOCKET is then
  // used up, and no other backend can reach that compositor.
  bool connected = false;
  std::string error; // one line for the user when there is no backend
};

// Connects to the Wayland display of the environment (WAYLAND_SOCKET, else WAYLAND_DISPLAY) and
// keeps the connection when the compositor offers the layer shell, shared memory and a
// compositor; otherwise disconnects and says why. In the background the surfaces lie under
// every window and take no input, and the program ends, quietly, when the connection closes.
WaylandSaverResult CreateWaylandSaverBackend(bool background);
