// The saver's Wayland backend: one room window, shown as an OVERLAY layer surface on every
// output, each showing its part of the room; input from the seat, paced by frame callbacks.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/backend/wayland/frame_pacing.h"
#include "platform/backend/wayland/room_layout.h"
#include "platform/backend/wayland/shm_buffer.h"

struct wl_callback;
struct wl_compositor;
struct wl_display;
struct wl_keyboard;
struct wl_output;
struct wl_pointer;
struct wl_registry;
struct wl_seat;
struct wl_shm;
struct wl_surface;
struct zwlr_layer_shell_v1;
struct zwlr_layer_surface_v1;
struct zxdg_output_manager_v1;
struct zxdg_output_v1;

namespace waylandbackend {

class WaylandBackend;

// An output and, while the room is shown, its layer surface.
struct Output {
  WaylandBackend *owner = nullptr;
  uint32_t globalName = 0;
  wl_output *output = nullptr;
  zxdg_output_v1 *xdgOutput = nullptr;
  std::string name;

  // What the compositor says of it; each batch ends with a done.
  int geometryX = 0, geometryY = 0, transform = 0;
  int modeWidth = 0, modeHeight = 0;
  int scale = 1;
  bool hasLogical = false; // xdg-output's place, which wl_output's geometry lacks on wlroots
  int logicalX = 0, logicalY = 0, logicalWidth = 0, logicalHeight = 0;
  bool announced = false; // a first done came
  RECT part{0, 0, 0, 0};  // its part of the room

  // The layer surface.
  wl_surface *surface = nullptr;
  zwlr_layer_surface_v1 *layer = nullptr;
  bool closed = false; // the compositor took the surface away: not made again
  bool configured = false;
  int surfaceWidth = 0, surfaceHeight = 0; // logical
  int bufferScale = 1;
  std::unique_ptr<ShmBuffer> buffers[2];
  wl_callback *frame = nullptr; // the frame callback of the last commit, until it is done
  FramePacing pacing;

  OutputPlace place() const;
};

// The seat's keyboard and pointer, turned into the room window's input.
struct SeatInput {
  WaylandBackend *owner = nullptr;
  wl_surface *pointerSurface = nullptr; // the surface the pointer is over, if one of ours
  uint32_t pointerSerial = 0;           // of its enter, for the cursor
  double pointerX = 0, pointerY = 0;    // where on that surface, for the buttons
  int altsHeld = 0;
};

void ListenToKeyboard(wl_keyboard *keyboard, SeatInput *input);
void ListenToPointer(wl_pointer *pointer, SeatInput *input);
// Takes the cursor off the surface the pointer is over, as the enter allows.
void HideCursor(wl_pointer *pointer, const SeatInput &input);

class WaylandBackend final : public backend::Backend {
public:
  WaylandBackend(wl_display *display, wl_registry *registry, bool background);
  ~WaylandBackend() override;

  // The globals after the first round trips; false, with the reason, when the layer shell,
  // the compositor or shared memory is missing.
  bool ready(std::string *why);

  bool createWindow(const backend::WindowSpec &request, backend::CreatedWindow *out) override;
  void destroyWindow(backend::NativeId id) override;
  void setWindowTitle(backend::NativeId, const std::string &) override {}
  void setWindowIcon(backend::NativeId, const std::vector<backend::SurfaceView> &) override {}
  void setWindowGeometry(backend::NativeId id, int x, int y, int width, int height) override;
  void showWindow(backend::NativeId id, bool show, bool topmost) override;
  void setMenuBar(backend::NativeId, const std::vector<backend::MenuItemModel> &) override {}
  void setFullScreen(backend::NativeId id, bool fullScreen) override;
  void present(backend::NativeId id, const backend::SurfaceView &surface,
               const RECT &area) override;
  void attachSurface(backend::NativeId id, const backend::SurfaceView &surface) override;
  void beginDrawing(backend::NativeId id) override;

  bool pollEvent(backend::Event *out) override;
  void waitForEvents(int64_t timeoutMs) override;
  void watchWakeup(int fd) override { wakeDescriptor_ = fd; }

  uint32_t tickCount() override;
  SYSTEMTIME localTime() override;
  void beep() override {}
  void setCursorVisible(bool visible) override;
  backend::ScreenMetrics screenMetrics() override;
  backend::Capabilities capabilities() override {
    backend::Capabilities can;
    can.layerSurfaces = true;
    can.windowSystem = "wayland";
    return can;
  }
  backend::ForeignWindow lookUpForeignWindow(uintptr_t) override {
    return backend::ForeignWindow::Missing;
  }
  bool foreignWindowRect(uintptr_t, RECT *) override { return false; }

  // From the listeners.
  void addGlobal(uint32_t name, const char *interface, uint32_t version);
  void removeGlobal(uint32_t name);
  void outputDone(Output &output);
  void configured(Output &output, uint32_t serial, uint32_t width, uint32_t height);
  void surfaceClosed(Output &output);
  void frameDone(Output &output);
  void refresh(Output &output);
  void post(const backend::Event &event) { queue_.push_back(event); }
  backend::NativeId roomWindow() const { return window_; }
  Output *outputOfSurface(wl_surface *surface);
  bool cursorHidden() const { return cursorHidden_; }
  // The room's pixel under a point of one of our surfaces, in its logical coordinates.
  bool roomPoint(wl_surface *surface, double x, double y, int *roomX, int *roomY);
  wl_seat *seat() const { return seat_; }
  void seatCapabilities(uint32_t capabilities);

private:
  void bindOutput(uint32_t name, uint32_t version);
  void watchXdgOutput(Output &output);
  void layOutRoom();
  void cover(Output &output);
  void uncover(Output &output);
  void commit(Output &output, int buffer, const RECT &damage);
  void makeBuffers(Output &output);
  bool hasDeferredWork() const;
  // Reads and handles what the compositor sent, waiting up to timeoutMs (0: not at all;
  // negative: no limit) for something to come or the wake descriptor to be written; true when
  // the wake descriptor was (it is read empty).
  bool pump(int64_t timeoutMs);
  [[noreturn]] void lost();

  wl_display *display_;
  wl_registry *registry_;
  bool background_; // under the windows, no input, ending with the connection
  wl_compositor *compositor_ = nullptr;
  wl_shm *shm_ = nullptr;
  zwlr_layer_shell_v1 *layerShell_ = nullptr;
  uint32_t layerShellVersion_ = 0;
  zxdg_output_manager_v1 *xdgOutputManager_ = nullptr;
  wl_seat *seat_ = nullptr;
  wl_keyboard *keyboard_ = nullptr;
  wl_pointer *pointer_ = nullptr;
  SeatInput input_;
  std::vector<std::unique_ptr<Output>> outputs_;
  RoomLayout room_;
  std::deque<backend::Event> queue_;
  int wakeDescriptor_ = -1;
  bool lost_ = false;

  // The one window: the room.
  backend::NativeId window_ = 0;
  int width_ = 0, height_ = 0; // its client size, device pixels
  bool followsRoom_ = false;   // full-screen: its size is the room's
  bool shown_ = false;
  bool cursorHidden_ = false;
  backend::SurfaceView view_;
  bool drawing_ = false; // the program writes the surface again since its last present
  int64_t lastLook_ = 0; // when the clock last looked for frame callbacks
};

} // namespace waylandbackend
