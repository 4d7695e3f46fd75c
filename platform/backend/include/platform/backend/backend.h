// The one interface between our Windows-style API and a real (or imitated) window system.
// It is deliberately dumb: native windows, showing surface pixels, input events, a menu bar
// mirrored from a model, and a few queries. Queue order, paint merging, activation policy and
// modal loops all live above it, in platform/api.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/system_clock.h"
#include "platform/wintypes/dialog_template.h"
#include "platform/wintypes/surface_pixel.h"
#include "platform/wintypes/windef.h"

namespace backend {

// A backend's own name for one of its windows; 0 is no window.
using NativeId = uintptr_t;

enum class WindowKind {
  TopLevel,     // overlapped window with caption and sizing border (and perhaps a menu bar)
  Popup,        // frameless window, given position and size
  Child,        // child of one of our own windows
  ForeignChild, // child of a window of another program (an X11 window id)
  Dialog,       // a dialog built from a template, owned by `parent` (0: none)
};

// One item of a menu bar as the backend shows it.
struct MenuItemModel {
  std::string caption; // with '&' marking the mnemonic
  UINT id = 0;         // command identifier; 0 for pop-ups and separators
  bool separator = false;
  bool checked = false;
  bool popup = false;
  std::vector<MenuItemModel> children;
};

struct WindowSpec {
  WindowKind kind = WindowKind::TopLevel;
  HWND handle = nullptr;       // the API's handle, for the backend's bookkeeping and tests
  NativeId parent = 0;         // for Child
  uintptr_t foreignParent = 0; // for ForeignChild
  int x = 0, y = 0;            // screen position (TopLevel, Popup), or position in the parent
  int width = 0, height = 0;   // outer size for TopLevel; client size for the others
  // The largest the window may be, outer size and client area alike, in device pixels; the
  // backend asks the window system to hold it there and never makes its pixels larger.
  int maxWidth = 0, maxHeight = 0;
  std::string title;
  bool topmost = false;
  const std::vector<MenuItemModel> *menuBar = nullptr; // TopLevel only; null for none
  const platform::DialogTemplate *dialog = nullptr;    // Dialog only
};

// A common open or save dialog. The answer comes back as a FileDialogDone event.
struct FileDialogSpec {
  bool save = false;
  NativeId owner = 0;
  std::string title;
  std::vector<std::pair<std::string, std::string>> filters; // display name, patterns (;)
  int filterIndex = 0;                                      // the one selected first
  std::string initialDirectory;
  std::string fileName;
  std::string defaultExtension;
  DWORD flags = 0;
};

struct CreatedWindow {
  NativeId id = 0;
  int clientWidth = 0; // device pixels
  int clientHeight = 0;
};

enum class EventType {
  KeyDown,    // vk, repeat; in a dialog whose focus the window system moves itself, command:
              // the control that had the focus (0: our layer's own record of it holds)
  KeyUp,      // vk
  SysKeyDown, // vk: a key with Alt held, or F10
  SysKeyUp,   // vk
  ButtonDown, // button (0 left, 1 right, 2 middle), x, y
  ButtonUp,   // button, x, y
  MouseMove,  // x, y
  Resized,    // width, height of the client area, device pixels
  FocusIn,    // the window system gave the window its focus (activated it)
  FocusOut,   // the window lost the window system's focus
  Obscured,   // another window now covers part or all of the window
  CloseRequested,
  Exposed,        // part of the window must be drawn again: x, y, width, height
  Destroyed,      // the window system destroyed the window (its foreign host went away)
  MenuCommand,    // command: an item of the menu bar was picked
  ControlClicked, // window: a dialog; command: the push button's identifier
  TextChanged,    // window: a dialog; command: the edit field's identifier; text: its text
  FileDialogDone, // window: the owner; state: 1 accepted, 0 cancelled; text: the full path
};

struct Event {
  EventType type = EventType::KeyDown;
  NativeId window = 0;
  UINT vk = 0;
  bool repeat = false;
  int button = 0;
  int x = 0, y = 0;
  int width = 0, height = 0;
  UINT state = 0;
  UINT command = 0;
  std::string text;
};

// Read-only view of a window's pixels (or an icon's): one 0xFFRRGGBB pixel each, the screen's
// layout (platform/api/surface_pixel.h), rows top down.
struct SurfaceView {
  const platform::SurfacePixel *pixels = nullptr;
  int width = 0;
  int height = 0;
};

struct ScreenMetrics {
  int screenWidth = 0; // primary screen, device pixels
  int screenHeight = 0;
  int fullScreenWidth = 0;  // client area of a full-screen window: the available area less
  int fullScreenHeight = 0; // the caption and the menu bar
  int virtualWidth = 0;     // the bounding box of every screen, device pixels; 0: the primary
  int virtualHeight = 0;    // screen is all there is
};

// Memory that holds a window's surface, width times height pixels, rows top down.
class SurfaceMemory {
public:
  virtual ~SurfaceMemory() = default;
  virtual platform::SurfacePixel *pixels() = 0;
};

// Ordinary memory, for a backend that shows surfaces by copying them.
std::unique_ptr<SurfaceMemory> HeapSurfaceMemory(size_t count);

// What a backend can do beyond windows of its own, input and a clock.
struct Capabilities {
  // Windows of other programs, by their window-system id, and windows of ours inside them.
  bool foreignChildWindows = false;
  // Surfaces that the window system reads in place (allocateSurface), so that a present
  // copies nothing.
  bool directSurfaces = false;
  // grabInput holds the keyboard and the pointer for a window, as far as the window system
  // lets a program.
  bool inputGrab = false;
  // Surfaces that the window system keeps above every window and panel, one on each output,
  // for a window that covers the screen.
  bool layerSurfaces = false;
  // The window system's name, for what is said to the user ("xcb", "wayland", "offscreen");
  // empty where there is none.
  std::string windowSystem;
};

// What a window of another program is to us.
enum class ForeignWindow {
  Missing,         // there is no window of that id
  Usable,          // a window of ours can live inside it
  OnAnotherScreen, // it lies on another screen than ours, which a child of ours cannot reach
};

class Backend {
public:
  virtual ~Backend() = default;

  // Windows. createWindow makes the window hidden; showWindow shows or hides it.
  virtual bool createWindow(const WindowSpec &request, CreatedWindow *out) = 0;
  virtual void destroyWindow(NativeId id) = 0;
  virtual void setWindowTitle(NativeId id, const std::string &title) = 0;
  // The window's icon, as the desktop shows it in its task bar and window list: one image per
  // size, from which the desktop takes the one it needs.
  virtual void setWindowIcon(NativeId id, const std::vector<SurfaceView> &images) = 0;
  // Moves and resizes (outer size for TopLevel); the new client size comes back as Resized.
  virtual void setWindowGeometry(NativeId id, int x, int y, int width, int height) = 0;
  virtual void showWindow(NativeId id, bool show, bool topmost) = 0;
  virtual void setMenuBar(NativeId id, const std::vector<MenuItemModel> &menuBar) = 0;
  // Brings a window to the front with the keyboard (a dialog's owner after the dialog).
  virtual void activateWindow(NativeId id) { (void)id; }
  // Puts a shown window above every other again, without moving the keyboard.
  virtual void raiseWindow(NativeId id) { (void)id; }
  // Makes a window cover its whole screen, over panels and docks, or gives it back the
  // geometry it was given. Applies from the next show when the window is hidden.
  virtual void setFullScreen(NativeId id, bool fullScreen) { (void)id, (void)fullScreen; }
  // Takes the keyboard and the pointer for the window while it is shown, so that all input
  // reaches it, or gives them back.
  virtual void grabInput(NativeId id, bool grab) { (void)id, (void)grab; }

  // Dialog controls, by identifier.
  virtual void setControlText(NativeId dialog, int controlId, const std::string &text) {
    (void)dialog, (void)controlId, (void)text;
  }
  virtual void setControlFocus(NativeId dialog, int controlId) { (void)dialog, (void)controlId; }

  // Starts a common file dialog without blocking; false if none can be shown.
  virtual bool startFileDialog(const FileDialogSpec &request) {
    (void)request;
    return false;
  }

  // Puts the given rectangle of the surface on the screen, synchronously, unscaled. The backend
  // may keep reading the surface afterwards, to show again what was presented, until the window
  // is destroyed or attachSurface names its new pixels.
  virtual void present(NativeId id, const SurfaceView &surface, const RECT &area) = 0;
  // The window's pixels live here from now on, the old ones gone; nothing of them has been
  // presented yet, and nothing is shown by this.
  virtual void attachSurface(NativeId id, const SurfaceView &surface) { (void)id, (void)surface; }
  // The window's surface is about to be written again after a present: a backend whose window
  // system reads the surface in place returns once it has read what was presented.
  virtual void beginDrawing(NativeId id) { (void)id; }
  // Memory for the window's next surface of `count` pixels. A backend may give memory that the
  // window system reads in place, so that a present copies nothing; the memory stays valid after
  // the window is destroyed and until it is released.
  virtual std::unique_ptr<SurfaceMemory> allocateSurface(NativeId id, size_t count) {
    (void)id;
    return HeapSurfaceMemory(count);
  }

  // Input. pollEvent never blocks; waitForEvents blocks until an event may be there or the
  // timeout (milliseconds; negative: none) runs out.
  virtual bool pollEvent(Event *out) = 0;
  virtual void waitForEvents(int64_t timeoutMs) = 0;
  // waitForEvents also ends when this descriptor (-1: none) becomes readable; the backend
  // reads it empty. Written from a signal handler, it is how a signal wakes the wait.
  virtual void watchWakeup(int fd) { (void)fd; }

  // Clock: milliseconds since an arbitrary start, wrapping at 2^32; and the local time.
  virtual uint32_t tickCount() = 0;
  virtual SYSTEMTIME localTime() = 0;
  // Suspends the thread for at least that many milliseconds of the clock, handling nothing.
  virtual void sleep(uint32_t ms) { SleepMilliseconds(ms); }

  virtual void beep() = 0;
  virtual void setCursorVisible(bool visible) = 0;
  virtual ScreenMetrics screenMetrics() = 0;
  // The same without the full-screen client area (left 0), which a backend may measure from
  // the menu bar's text: what asks for the screen's size alone loads no font.
  virtual ScreenMetrics screenSizes() { return screenMetrics(); }

  // What the backend can do beyond windows of its own; the api decides what a mode does without
  // each (platform/api/capabilities.cpp).
  virtual Capabilities capabilities() = 0;

  // Windows of other programs, named by their window-system id: asked only of a backend with
  // foreign child windows.
  virtual ForeignWindow lookUpForeignWindow(uintptr_t id) = 0;
  virtual bool foreignWindowRect(uintptr_t id, RECT *out) = 0;
};

// The backend in use; set once at start-up, or opened at its first use.
void SetBackend(Backend *backend);
// Names how to open the backend when something first needs it, so that a run which never
// needs a window system (one that ends at once) never opens a display. The opener returns the
// backend, which its caller keeps alive; it is called at most once.
void SetBackendOpener(std::function<Backend *()> open);
Backend &CurrentBackend();
// Whether a backend is in use already; never opens one.
bool HasBackend();

// Who hears that the window system went away (a display server gone, or one that dropped
// us). A backend that finds it so calls ReportDisplayLost once, on the program's thread from
// inside its event handling, and asks nothing of the window system afterwards; the handler
// sets another backend in its place before anything else touches one.
void SetDisplayLostHandler(std::function<void()> handler);
void ReportDisplayLost();

} // namespace backend
