// The Qt backend's one seam to X11: what it asks of the X server beside Qt, built from x11/
// where xcb is found, and from no_x11.cpp elsewhere, which answers as a window system without
// X11 would (no connection, no foreign windows, no shared memory). Nothing here names an xcb
// type but the connection, which stays opaque.
#pragma once

#include <QRect>
#include <QSize>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/backend/backend.h"

struct xcb_connection_t;

namespace qtbackend {

class WindowFrame;

// Whether Qt runs on X11 (its xcb platform, with a connection).
bool OnX11();

// The platform check's own connection to the X server, kept open until Qt has made its own: a
// server whose last client leaves resets itself, and drops the clients that connect meanwhile,
// Qt's among them (Qt then aborts the process).
class DisplayHold {
public:
  DisplayHold() = default;
  explicit DisplayHold(xcb_connection_t *connection) : connection_(connection) {}
  ~DisplayHold();
  DisplayHold(DisplayHold &&other) noexcept;
  DisplayHold &operator=(DisplayHold &&other) noexcept;
  DisplayHold(const DisplayHold &) = delete;
  DisplayHold &operator=(const DisplayHold &) = delete;

  // The connection, now the caller's to close; null when there is none.
  xcb_connection_t *release() { return std::exchange(connection_, nullptr); }

private:
  xcb_connection_t *connection_ = nullptr;
};
// Whether DISPLAY names an X server that takes a connection, kept in `hold`; why not, when not.
bool X11Reachable(std::string *reason, DisplayHold *hold);
// A connection already open to the display Qt is on (the one that found it could be reached):
// taken for the surfaces' puts at their first instead of a new one, or closed.
void OfferPresentConnection(DisplayHold hold);

// A window of any program: where it is, and its screen.
struct X11Geometry {
  int x = 0, y = 0; // on the root window
  int width = 0, height = 0;
  uint32_t root = 0; // of the window's screen
};
// False when no such window exists (an id that is no window, or one since destroyed).
bool QueryX11Window(uintptr_t window, X11Geometry *out);
// The root of the screen Qt makes its windows on: the one the display names. 0 off X11.
uint32_t QtX11Root();
// Sends what Qt has buffered, so that what was just drawn reaches the server now.
void FlushX11();

// The X server going away (or dropping us, as xkill does): Qt would print its own line and
// exit from inside its event handling. We hear of it first, at Qt's warning or before a turn
// of its loop, tell our layer (which closes what must close, saving what a close saves), and
// end the process with one line of our own, touching the dead connection no more.
// WatchDisplayConnection listens to Qt's messages for its report that the connection broke;
// CheckDisplayConnection looks at the connection before Qt does, and ends the process when it
// has broken.
void WatchDisplayConnection();
void CheckDisplayConnection();

// Tells when another window comes to cover one of ours on X11: the server's visibility notices,
// which Qt does not ask for itself. Without a window manager nothing else keeps a window above
// one mapped after it. `covered` gets the X11 id of a watched window that something now covers,
// wholly or partly; WatchCovers gives null off X11.
class CoverWatch {
public:
  virtual ~CoverWatch() = default;
  // Asks the server for the window's visibility notices, on top of what Qt asked for.
  virtual void watch(uint32_t window) = 0;
};
std::unique_ptr<CoverWatch> WatchCovers(std::function<void(uint32_t window)> covered);

// Our window inside another program's (a preview's host): what it needs beyond Qt's placing.
// Qt gives every window of a widget a cursor (the arrow, by default) and places windows in
// logical pixels, which round at a scale factor other than 1 (a 321-pixel host is 160.5 logical
// pixels at 2). A child of a foreign host has neither: it shows its host's cursor (XScreenSaver
// blanks it) and is exactly its host's size on the X server.
//
// KeepForeignFrame takes over the frame's native window from now on: its size and its cursor.
// Call once, after the native window exists. FitForeignFrame makes the frame's window exactly
// `device` pixels, or as much of it as the surface's largest size allows; its client area
// reports that size too.
void KeepForeignFrame(WindowFrame *frame, const QSize &device);
void FitForeignFrame(WindowFrame *frame, const QSize &device);

// Window surfaces the X server reads in place: memory shared with it (MIT-SHM), put on a window
// with one request and no copy on our side, as a bitmap section is blitted on Windows.
//
// True on X11 when the server takes shared memory and the windows of every one of its screens
// are 24 bits deep with 0x00RRGGBB pixels of 32 bits, in our byte order: the layout of our
// surfaces. A window may be on any screen: a preview's host names its own.
bool X11SurfacesAvailable();

// A window of ours with the graphics context that draws on it. The server takes a context only
// for drawables of the screen and depth it was made for, so there is one per screen.
struct X11Target {
  uint32_t window = 0;
  uint32_t context = 0; // 0: the window is gone
};

// Asks the server which screen the window is on (a round trip): ask once per window.
X11Target X11TargetFor(uint32_t window);

// Memory of `count` pixels shared with the X server, or null when it cannot be had.
std::unique_ptr<backend::SurfaceMemory> AllocateX11Surface(size_t count);

// Puts `rect` of the width x height surface at the same place in the window. The server reads
// shared memory after this returns: WaitForX11Reads before writing into it again. Memory that is
// not shared goes in ordinary requests and may be written again at once.
void PutX11Surface(const X11Target &target, const platform::SurfacePixel *pixels, int width,
                   int height, const QRect &rect);

// Returns once the server has carried out every put so far.
void WaitForX11Reads();

// Fills `rect` of the window with black: the part of it that no surface covers.
void FillX11Black(const X11Target &target, const QRect &rect);

} // namespace qtbackend
