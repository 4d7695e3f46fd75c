// The connection, the globals, the room window and the loop: our queue waits here on the
// compositor's socket and the session's wake descriptor together.
#include "platform/backend/wayland/wayland_backend.h"

#include <poll.h>
#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "platform/backend/system_clock.h"
#include "platform/backend/wayland/layer_shell_protocol.h"
#include "platform/backend/wayland/rects.h"
#include "platform/backend/wayland/wayland_backend_impl.h"
#include "xdg-output-client.h"

namespace waylandbackend {
namespace {

// How often the clock looks for a frame the compositor let through while the program holds
// one on the screen without reading its queue.
constexpr int64_t kClockLookMs = 2;

WaylandBackend &BackendOf(void *data) {
  return *static_cast<WaylandBackend *>(data);
}

void RegistryGlobal(void *data, wl_registry *, uint32_t name, const char *interface,
                    uint32_t version) {
  BackendOf(data).addGlobal(name, interface, version);
}

void RegistryGlobalRemove(void *data, wl_registry *, uint32_t name) {
  BackendOf(data).removeGlobal(name);
}

void SeatCapabilities(void *data, wl_seat *, uint32_t capabilities) {
  BackendOf(data).seatCapabilities(capabilities);
}

void SeatName(void *, wl_seat *, const char *) {}

} // namespace

WaylandBackend::WaylandBackend(wl_display *display, wl_registry *registry, bool background)
    : display_(display), registry_(registry), background_(background) {
  input_.owner = this;
  static const wl_registry_listener listener = [] {
    wl_registry_listener l{};
    l.global = RegistryGlobal;
    l.global_remove = RegistryGlobalRemove;
    return l;
  }();
  wl_registry_add_listener(registry_, &listener, this);
}

WaylandBackend::~WaylandBackend() {
  // Only our side's records are freed: nothing is asked of a compositor that may be gone.
  for (auto &output : outputs_) {
    uncover(*output);
    if (output->xdgOutput)
      zxdg_output_v1_destroy(output->xdgOutput);
    wl_output_destroy(output->output);
  }
  if (keyboard_)
    wl_keyboard_destroy(keyboard_);
  if (pointer_)
    wl_pointer_destroy(pointer_);
  if (seat_)
    wl_seat_destroy(seat_);
  if (xdgOutputManager_)
    zxdg_output_manager_v1_destroy(xdgOutputManager_);
  if (layerShell_)
    zwlr_layer_shell_v1_destroy(layerShell_);
  if (shm_)
    wl_shm_destroy(shm_);
  if (compositor_)
    wl_compositor_destroy(compositor_);
  wl_registry_destroy(registry_);
  wl_display_disconnect(display_);
}

void WaylandBackend::addGlobal(uint32_t name, const char *interface, uint32_t version) {
  const auto bind = [&](const wl_interface *kind, uint32_t highest) {
    return wl_registry_bind(registry_, name, kind, std::min(version, highest));
  };
  if (std::strcmp(interface, wl_compositor_interface.name) == 0 && !compositor_) {
    compositor_ = static_cast<wl_compositor *>(bind(&wl_compositor_interface, 4));
  } else if (std::strcmp(interface, wl_shm_interface.name) == 0 && !shm_) {
    shm_ = static_cast<wl_shm *>(bind(&wl_shm_interface, 1));
  } else if (std::strcmp(interface, zwlr_layer_shell_v1_interface.name) == 0 && !layerShell_) {
    layerShell_ = static_cast<zwlr_layer_shell_v1 *>(bind(&zwlr_layer_shell_v1_interface, 4));
  } else if (std::strcmp(interface, zxdg_output_manager_v1_interface.name) == 0 &&
             !xdgOutputManager_) {
    xdgOutputManager_ =
        static_cast<zxdg_output_manager_v1 *>(bind(&zxdg_output_manager_v1_interface, 3));
    for (auto &output : outputs_)
      watchXdgOutput(*output);
  } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && !seat_) {
    seat_ = static_cast<wl_seat *>(bind(&wl_seat_interface, 5));
    static const wl_seat_listener listener = [] {
      wl_seat_listener l{};
      l.capabilities = SeatCapabilities;
      l.name = SeatName;
      return l;
    }();
    wl_seat_add_listener(seat_, &listener, this);
  } else if (std::strcmp(interface, wl_output_interface.name) == 0) {
    bindOutput(name, version);
  }
}

void WaylandBackend::removeGlobal(uint32_t name) {
  const auto gone = std::find_if(outputs_.begin(), outputs_.end(),
                                 [name](const auto &o) { return o->globalName == name; });
  if (gone == outputs_.end())
    return;
  Output &output = **gone;
  uncover(output);
  if (output.xdgOutput)
    zxdg_output_v1_destroy(output.xdgOutput);
  if (wl_output_get_version(output.output) >= WL_OUTPUT_RELEASE_SINCE_VERSION)
    wl_output_release(output.output);
  else
    wl_output_destroy(output.output);
  outputs_.erase(gone);
  layOutRoom();
}

void WaylandBackend::seatCapabilities(uint32_t capabilities) {
  // In the background the keys and the pointer are the desktop's, not ours.
  if (background_)
    return;
  const bool keys = capabilities & WL_SEAT_CAPABILITY_KEYBOARD;
  const bool pointer = capabilities & WL_SEAT_CAPABILITY_POINTER;
  const bool releases = wl_seat_get_version(seat_) >= WL_KEYBOARD_RELEASE_SINCE_VERSION;
  if (keys && !keyboard_) {
    keyboard_ = wl_seat_get_keyboard(seat_);
    ListenToKeyboard(keyboard_, &input_);
  } else if (!keys && keyboard_) {
    releases ? wl_keyboard_release(keyboard_) : wl_keyboard_destroy(keyboard_);
    keyboard_ = nullptr;
    input_.altsHeld = 0;
  }
  if (pointer && !pointer_) {
    pointer_ = wl_seat_get_pointer(seat_);
    ListenToPointer(pointer_, &input_);
  } else if (!pointer && pointer_) {
    releases ? wl_pointer_release(pointer_) : wl_pointer_destroy(pointer_);
    pointer_ = nullptr;
    input_.pointerSurface = nullptr;
  }
}

bool WaylandBackend::ready(std::string *why) {
  // The globals, then what each output says of itself.
  if (wl_display_roundtrip(display_) < 0 || wl_display_roundtrip(display_) < 0) {
    *why = "the Wayland display broke off at the start";
    return false;
  }
  if (!layerShell_) {
    *why = "the Wayland display offers no layer shell";
    return false;
  }
  if (!compositor_ || !shm_) {
    *why = "the Wayland display offers no compositor or no shared memory";
    return false;
  }
  return true;
}

Output *WaylandBackend::outputOfSurface(wl_surface *surface) {
  if (!surface)
    return nullptr;
  for (auto &output : outputs_)
    if (output->surface == surface)
      return output.get();
  return nullptr;
}

bool WaylandBackend::roomPoint(wl_surface *surface, double x, double y, int *roomX, int *roomY) {
  const Output *output = outputOfSurface(surface);
  if (!output)
    return false;
  *roomX = output->part.left + static_cast<int>(x * output->bufferScale);
  *roomY = output->part.top + static_cast<int>(y * output->bufferScale);
  return true;
}

void WaylandBackend::layOutRoom() {
  std::vector<OutputPlace> places;
  std::vector<Output *> announced;
  for (auto &output : outputs_)
    if (output->announced) {
      places.push_back(output->place());
      announced.push_back(output.get());
    }
  const RoomLayout layout = LayOutRoom(places);
  for (size_t i = 0; i < announced.size(); ++i) {
    Output &output = *announced[i];
    const RECT &part = layout.parts[i];
    if (std::memcmp(&part, &output.part, sizeof part) == 0)
      continue;
    output.part = part;
    // Its buffers hold another part of the room now.
    if (output.configured) {
      output.pacing.damage(RECT{0, 0, output.surfaceWidth * output.bufferScale,
                                output.surfaceHeight * output.bufferScale});
      refresh(output);
    }
  }
  room_ = layout;
  if (window_ && followsRoom_ && room_.width > 0 && room_.height > 0 &&
      (room_.width != width_ || room_.height != height_)) {
    // The room follows the screen: the program hears of the new size as of any other.
    width_ = room_.width;
    height_ = room_.height;
    backend::Event resized;
    resized.type = backend::EventType::Resized;
    resized.window = window_;
    resized.width = width_;
    resized.height = height_;
    post(resized);
  }
}

bool WaylandBackend::createWindow(const backend::WindowSpec &request, backend::CreatedWindow *out) {
  // The saver has one window, its room; a second has nowhere to go.
  if (window_ ||
      (request.kind != backend::WindowKind::Popup && request.kind != backend::WindowKind::TopLevel))
    return false;
  window_ = 1;
  width_ = std::max(1, request.width);
  height_ = std::max(1, request.height);
  out->id = window_;
  out->clientWidth = width_;
  out->clientHeight = height_;
  return true;
}

void WaylandBackend::destroyWindow(backend::NativeId id) {
  if (id != window_ || !window_)
    return;
  showWindow(id, false, false);
  window_ = 0;
  view_ = {};
  // Gone from the screen at once, not when the process ends.
  if (!lost_)
    wl_display_flush(display_);
}

void WaylandBackend::setWindowGeometry(backend::NativeId id, int, int, int width, int height) {
  if (id != window_ || !window_ || followsRoom_)
    return;
  width = std::max(1, width);
  height = std::max(1, height);
  if (width == width_ && height == height_)
    return;
  width_ = width;
  height_ = height;
  backend::Event resized;
  resized.type = backend::EventType::Resized;
  resized.window = window_;
  resized.width = width_;
  resized.height = height_;
  post(resized);
}

void WaylandBackend::setFullScreen(backend::NativeId id, bool fullScreen) {
  if (id != window_ || !window_)
    return;
  followsRoom_ = fullScreen;
  if (fullScreen)
    layOutRoom();
}

void WaylandBackend::showWindow(backend::NativeId id, bool show, bool) {
  if (id != window_ || !window_ || show == shown_ || lost_)
    return;
  shown_ = show;
  for (auto &output : outputs_) {
    if (show)
      cover(*output);
    else
      uncover(*output);
  }
  wl_display_flush(display_);
}

void WaylandBackend::attachSurface(backend::NativeId id, const backend::SurfaceView &surface) {
  if (id == window_)
    view_ = surface;
}

void WaylandBackend::beginDrawing(backend::NativeId id) {
  if (id != window_)
    return;
  // Presented pixels that no buffer took yet (none was free) are lost to the frame drawn now:
  // the next present shows what it drew, which is all the saver needs.
  drawing_ = true;
}

void WaylandBackend::present(backend::NativeId id, const backend::SurfaceView &surface,
                             const RECT &area) {
  if (id != window_ || lost_)
    return;
  view_ = surface;
  drawing_ = false;
  if (hasDeferredWork())
    pump(0); // a frame or a release may be waiting to be read
  for (auto &output : outputs_) {
    if (!output->surface)
      continue;
    const RECT &part = output->part;
    const RECT local = Offset(Intersect(area, part), -part.left, -part.top);
    if (IsEmpty(local))
      continue;
    output->pacing.damage(local);
    refresh(*output);
  }
  if (!lost_ && wl_display_flush(display_) < 0 && errno != EAGAIN)
    lost();
}

bool WaylandBackend::hasDeferredWork() const {
  return std::any_of(outputs_.begin(), outputs_.end(),
                     [](const auto &o) { return o->configured && o->pacing.deferred(); });
}

void WaylandBackend::lost() {
  lost_ = true;
  backend::ReportDisplayLost();
  if (background_) {
    // The host closing its connection is how it ends a program drawn behind it.
    std::fflush(nullptr);
    std::_Exit(0);
  }
  std::fprintf(stderr, "ravelon: the connection to the Wayland compositor was lost\n");
  std::fflush(nullptr);
  // Nothing may be asked of the compositor now; the saver keeps nothing.
  std::_Exit(1);
}

bool WaylandBackend::pump(int64_t timeoutMs) {
  if (lost_)
    return false;
  while (wl_display_prepare_read(display_) != 0) {
    if (wl_display_dispatch_pending(display_) < 0)
      lost();
  }
  if (wl_display_flush(display_) < 0 && errno != EAGAIN) {
    wl_display_cancel_read(display_);
    lost();
  }
  pollfd fds[2] = {{wl_display_get_fd(display_), POLLIN, 0}, {wakeDescriptor_, POLLIN, 0}};
  const int count = wakeDescriptor_ >= 0 ? 2 : 1;
  const int timeout = timeoutMs < 0 ? -1 : int(std::min<int64_t>(timeoutMs, INT_MAX));
  int ready = poll(fds, nfds_t(count), timeout);
  if (ready < 0 && errno != EINTR) {
    wl_display_cancel_read(display_);
    lost();
  }
  if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
    if (wl_display_read_events(display_) < 0)
      lost();
  } else {
    wl_display_cancel_read(display_);
  }
  if (wl_display_dispatch_pending(display_) < 0)
    lost();
  if (count == 2 && (fds[1].revents & POLLIN)) {
    char bytes[64];
    while (read(wakeDescriptor_, bytes, sizeof bytes) > 0) {
    }
    return true;
  }
  return false;
}

bool WaylandBackend::pollEvent(backend::Event *out) {
  if (queue_.empty())
    pump(0);
  if (queue_.empty())
    return false;
  *out = queue_.front();
  queue_.pop_front();
  return true;
}

void WaylandBackend::waitForEvents(int64_t timeoutMs) {
  if (!queue_.empty())
    return;
  const int64_t start = backend::MonotonicMilliseconds();
  for (;;) {
    const int64_t left =
        timeoutMs < 0 ? -1 : timeoutMs - (backend::MonotonicMilliseconds() - start);
    if (timeoutMs >= 0 && left <= 0)
      return;
    // Input or the wake descriptor ends the wait; a frame or a release alone does not.
    if (pump(left) || !queue_.empty())
      return;
  }
}

uint32_t WaylandBackend::tickCount() {
  const int64_t now = backend::MonotonicMilliseconds();
  // While the program holds a frame on the screen it reads no queue: the frame callback it
  // waits for is read here, so the frame is shown during the hold, not after it.
  if (!drawing_ && now - lastLook_ >= kClockLookMs && hasDeferredWork()) {
    lastLook_ = now;
    pump(0);
  }
  return static_cast<uint32_t>(now);
}

SYSTEMTIME WaylandBackend::localTime() {
  return backend::LocalTimeNow();
}

void WaylandBackend::setCursorVisible(bool visible) {
  cursorHidden_ = !visible;
  if (cursorHidden_)
    HideCursor(pointer_, input_);
}

backend::ScreenMetrics WaylandBackend::screenMetrics() {
  backend::ScreenMetrics metrics;
  // The whole screen is the room over every output.
  metrics.screenWidth = metrics.fullScreenWidth = metrics.virtualWidth = room_.width;
  metrics.screenHeight = metrics.fullScreenHeight = metrics.virtualHeight = room_.height;
  return metrics;
}

} // namespace waylandbackend

WaylandSaverResult CreateWaylandSaverBackend(bool background) {
  WaylandSaverResult result;
  // WAYLAND_SOCKET first, then WAYLAND_DISPLAY (or wayland-0), as libwayland reads them.
  const char *named = std::getenv("WAYLAND_DISPLAY");
  const std::string name =
      std::getenv("WAYLAND_SOCKET") ? "WAYLAND_SOCKET" : (named && *named ? named : "wayland-0");
  wl_display *display = wl_display_connect(nullptr);
  if (!display) {
    result.error = "ravelon: cannot connect to Wayland display " + name;
    return result;
  }
  result.connected = true;
  wl_registry *registry = wl_display_get_registry(display);
  auto made = std::make_unique<waylandbackend::WaylandBackend>(display, registry, background);
  std::string why;
  if (!made->ready(&why)) {
    result.error = "ravelon: " + why;
    return result;
  }
  result.backend = std::move(made);
  return result;
}
