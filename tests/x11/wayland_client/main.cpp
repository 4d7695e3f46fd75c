// ravelon-wayland-test-client: the Wayland clients the sway tests need besides the program.
//   window WIDTH HEIGHT RRGGBB        an xdg toplevel (app_id ravelon-test-window)
//   layer top|overlay WIDTH HEIGHT RRGGBB none|exclusive
//                                     a layer surface; a size of 0 spans the output that way
//   pointer                           a virtual pointer driven by lines on standard input:
//                                     "move X Y W H" (absolute: X, Y in a layout of W by H),
//                                     "motion DX DY", "button" (left, pressed and released)
// Each prints "shown" (or "ready") once the compositor has it, then "ok" for every pointer
// line done, and runs until killed or until its standard input ends (pointer).
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <linux/input-event-codes.h>
#include <sstream>
#include <string>

#include "tests/x11/wayland_client/connection.h"

namespace waylandclient {
namespace {

constexpr int kUsage = 2;
constexpr int kFailed = 1;

uint32_t Colour(const char *text) {
  return uint32_t(std::strtoul(text, nullptr, 16));
}

// Runs until the connection breaks, answering pings.
int Idle(const Connection &c) {
  while (wl_display_dispatch(c.display) >= 0) {
  }
  return 0;
}

struct Configured {
  bool done = false;
  int width = 0, height = 0;
  bool closed = false;
};

void ToplevelConfigure(void *data, xdg_toplevel *, int32_t width, int32_t height, wl_array *) {
  auto *state = static_cast<Configured *>(data);
  if (width > 0 && height > 0) {
    state->width = width;
    state->height = height;
  }
}
void ToplevelClose(void *data, xdg_toplevel *) {
  static_cast<Configured *>(data)->closed = true;
}
// Sent only to a later version than the one bound.
void ToplevelBounds(void *, xdg_toplevel *, int32_t, int32_t) {}
void ToplevelCapabilities(void *, xdg_toplevel *, wl_array *) {}
constexpr xdg_toplevel_listener kToplevelListener = {ToplevelConfigure, ToplevelClose,
                                                     ToplevelBounds, ToplevelCapabilities};

void SurfaceConfigure(void *data, xdg_surface *surface, uint32_t serial) {
  xdg_surface_ack_configure(surface, serial);
  static_cast<Configured *>(data)->done = true;
}
constexpr xdg_surface_listener kXdgSurfaceListener = {SurfaceConfigure};

int Window(const Connection &c, int width, int height, uint32_t colour) {
  if (!c.wmBase) {
    std::fprintf(stderr, "the compositor offers no xdg_wm_base\n");
    return kFailed;
  }
  Configured state{false, width, height, false};
  wl_surface *surface = wl_compositor_create_surface(c.compositor);
  xdg_surface *xdg = xdg_wm_base_get_xdg_surface(c.wmBase, surface);
  xdg_surface_add_listener(xdg, &kXdgSurfaceListener, &state);
  xdg_toplevel *toplevel = xdg_surface_get_toplevel(xdg);
  xdg_toplevel_add_listener(toplevel, &kToplevelListener, &state);
  xdg_toplevel_set_app_id(toplevel, "ravelon-test-window");
  xdg_toplevel_set_title(toplevel, "ravelon test window");
  wl_surface_commit(surface);
  while (!state.done) {
    if (wl_display_dispatch(c.display) < 0)
      return kFailed;
  }
  if (!Fill(c, surface, state.width, state.height, colour) || !CommitAndWaitDrawn(c, surface))
    return kFailed;
  Say("shown");
  return Idle(c);
}

void LayerConfigure(void *data, zwlr_layer_surface_v1 *surface, uint32_t serial, uint32_t width,
                    uint32_t height) {
  zwlr_layer_surface_v1_ack_configure(surface, serial);
  auto *state = static_cast<Configured *>(data);
  state->done = true;
  state->width = int(width);
  state->height = int(height);
}
void LayerClosed(void *data, zwlr_layer_surface_v1 *) {
  static_cast<Configured *>(data)->closed = true;
}
constexpr zwlr_layer_surface_v1_listener kLayerListener = {LayerConfigure, LayerClosed};

int Layer(const Connection &c, const std::string &layer, int width, int height, uint32_t colour,
          bool exclusiveKeyboard) {
  if (!c.layerShell) {
    std::fprintf(stderr, "the compositor offers no zwlr_layer_shell_v1\n");
    return kFailed;
  }
  Configured state;
  wl_surface *surface = wl_compositor_create_surface(c.compositor);
  zwlr_layer_surface_v1 *layerSurface = zwlr_layer_shell_v1_get_layer_surface(
      c.layerShell, surface, nullptr,
      layer == "overlay" ? ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY : ZWLR_LAYER_SHELL_V1_LAYER_TOP,
      "ravelon-test");
  zwlr_layer_surface_v1_add_listener(layerSurface, &kLayerListener, &state);
  uint32_t anchor = ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT;
  if (width == 0)
    anchor |= ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT;
  if (height == 0)
    anchor |= ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM;
  zwlr_layer_surface_v1_set_anchor(layerSurface, anchor);
  zwlr_layer_surface_v1_set_size(layerSurface, uint32_t(width), uint32_t(height));
  zwlr_layer_surface_v1_set_keyboard_interactivity(layerSurface, exclusiveKeyboard ? 1 : 0);
  wl_surface_commit(surface);
  while (!state.done && !state.closed) {
    if (wl_display_dispatch(c.display) < 0)
      return kFailed;
  }
  if (state.closed || !Fill(c, surface, state.width, state.height, colour) ||
      !CommitAndWaitDrawn(c, surface))
    return kFailed;
  Say("shown");
  while (!state.closed && wl_display_dispatch(c.display) >= 0) {
  }
  return 0;
}

uint32_t Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return uint32_t(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

int Pointer(const Connection &c) {
  if (!c.pointerManager || !c.seat) {
    std::fprintf(stderr, "the compositor offers no zwlr_virtual_pointer_manager_v1 or seat\n");
    return kFailed;
  }
  zwlr_virtual_pointer_v1 *pointer =
      zwlr_virtual_pointer_manager_v1_create_virtual_pointer(c.pointerManager, c.seat);
  if (wl_display_roundtrip(c.display) < 0)
    return kFailed;
  Say("ready");
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream words(line);
    std::string what;
    double a = 0, b = 0, width = 0, height = 0;
    words >> what >> a >> b >> width >> height;
    if (what == "move" && width > 0 && height > 0) {
      zwlr_virtual_pointer_v1_motion_absolute(pointer, Now(), uint32_t(a), uint32_t(b),
                                              uint32_t(width), uint32_t(height));
    } else if (what == "motion") {
      zwlr_virtual_pointer_v1_motion(pointer, Now(), wl_fixed_from_double(a),
                                     wl_fixed_from_double(b));
    } else if (what == "button") {
      zwlr_virtual_pointer_v1_button(pointer, Now(), BTN_LEFT, WL_POINTER_BUTTON_STATE_PRESSED);
      zwlr_virtual_pointer_v1_frame(pointer);
      zwlr_virtual_pointer_v1_button(pointer, Now(), BTN_LEFT, WL_POINTER_BUTTON_STATE_RELEASED);
    } else {
      std::fprintf(stderr, "unknown pointer line: %s\n", line.c_str());
      return kUsage;
    }
    zwlr_virtual_pointer_v1_frame(pointer);
    if (wl_display_roundtrip(c.display) < 0)
      return kFailed;
    Say("ok");
  }
  zwlr_virtual_pointer_v1_destroy(pointer);
  wl_display_roundtrip(c.display);
  return 0;
}

} // namespace
} // namespace waylandclient

int main(int argc, char **argv) {
  using namespace waylandclient;
  const std::string mode = argc > 1 ? argv[1] : "";
  const bool window = mode == "window" && argc == 5;
  const bool layer = mode == "layer" && argc == 7;
  const bool pointer = mode == "pointer" && argc == 2;
  if (!window && !layer && !pointer) {
    std::fprintf(stderr,
                 "usage: %s window W H RRGGBB | layer top|overlay W H RRGGBB "
                 "none|exclusive | pointer\n",
                 argc > 0 ? argv[0] : "ravelon-wayland-test-client");
    return kUsage;
  }
  Connection c;
  if (!Connect(&c))
    return kFailed;
  if (window)
    return Window(c, std::atoi(argv[2]), std::atoi(argv[3]), Colour(argv[4]));
  if (layer)
    return Layer(c, argv[2], std::atoi(argv[3]), std::atoi(argv[4]), Colour(argv[5]),
                 std::string(argv[6]) == "exclusive");
  return Pointer(c);
}
