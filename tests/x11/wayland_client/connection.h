// The test client's connection to the compositor and the globals its modes use.
#pragma once

#include <cstdint>
#include <string>
#include <wayland-client.h>

#include "platform/backend/wayland/layer_shell_protocol.h"
#include "virtual-pointer-client.h"
#include "xdg-shell-client.h"

namespace waylandclient {

struct Connection {
  wl_display *display = nullptr;
  wl_registry *registry = nullptr;
  wl_compositor *compositor = nullptr;
  wl_shm *shm = nullptr;
  wl_seat *seat = nullptr;
  xdg_wm_base *wmBase = nullptr;
  zwlr_layer_shell_v1 *layerShell = nullptr;
  zwlr_virtual_pointer_manager_v1 *pointerManager = nullptr;
};

// Connects to WAYLAND_DISPLAY and binds every global above that the compositor offers; false
// with the reason on standard error.
bool Connect(Connection *connection);

// Attaches a buffer of width by height filled with one colour (0xRRGGBB) to the surface, not
// yet committed. False when no buffer could be made.
bool Fill(const Connection &connection, wl_surface *surface, int width, int height,
          uint32_t colour);

// Commits the surface and waits until the compositor has drawn it (its frame callback is done).
bool CommitAndWaitDrawn(const Connection &connection, wl_surface *surface);

// Writes one line to standard output at once, for the test that waits on it.
void Say(const std::string &line);

} // namespace waylandclient
