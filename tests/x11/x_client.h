// The test's own connection to the X server: what another program on the desktop can see of
// our windows (tree, geometry, names, pixels, grabs) and do to them.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>
#include <xcb/xcb.h>

namespace x11test {

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Rect &) const = default;
};
std::ostream &operator<<(std::ostream &out, const Rect &rect);

// Pixels as 0xRRGGBB, row by row.
struct Image {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

class XClient {
public:
  // On the screen the display names (":N.1" the second); root() and the windows it makes are
  // that screen's.
  explicit XClient(const std::string &display);
  ~XClient();
  XClient(const XClient &) = delete;
  XClient &operator=(const XClient &) = delete;

  bool ok() const { return screen_ != nullptr; }
  xcb_window_t root() const { return screen_->root; }
  Rect rootRect() const { return {0, 0, screen_->width_in_pixels, screen_->height_in_pixels}; }

  // Waits until the server has carried out everything sent so far.
  void sync();

  // Children in stacking order, the lowest first; empty also when the window is gone.
  std::vector<xcb_window_t> children(xcb_window_t window);
  bool exists(xcb_window_t window);
  bool viewable(xcb_window_t window);
  // Position in the parent and size.
  std::optional<Rect> geometry(xcb_window_t window);
  // A text property (WM_NAME, _NET_WM_NAME); nullopt when the window does not have it.
  std::optional<std::string> textProperty(xcb_window_t window, const char *name);
  // A property of 32-bit values (_MOTIF_WM_HINTS); empty when the window does not have it.
  std::vector<uint32_t> values(xcb_window_t window, const char *name);
  // The names of the atoms in a property (_NET_WM_STATE).
  std::vector<std::string> atomNames(xcb_window_t window, const char *name);
  std::optional<Image> capture(xcb_window_t window, const Rect &area);

  // What a window manager sends when the user closes the window.
  void sendDeleteWindow(xcb_window_t window);
  // Has the server drop the client that made the window, as xkill does.
  void killClient(xcb_window_t window);

  // A mapped window with a black background, as a host program would make.
  xcb_window_t createWindow(const Rect &rect);
  void resizeWindow(xcb_window_t window, int width, int height);
  void destroyWindow(xcb_window_t window);

  // Gives the window an invisible cursor, as XScreenSaver's window has.
  void setBlankCursor(xcb_window_t window);
  // Moves the pointer to (x, y) in the window.
  void warpPointer(xcb_window_t window, int x, int y);
  // Whether the cursor the server shows now has a pixel that is not transparent; nullopt when
  // the server cannot say (no XFixes).
  std::optional<bool> cursorShows();

  // The window that has the keyboard focus (none, or pointer-root, as the server says).
  xcb_window_t inputFocus();

  // Whether some other client holds both the keyboard and the pointer: ours cannot take them.
  bool inputHeldByOthers();

  // Notes, from now on, every window mapped as a child of the root.
  void watchRoot();
  // Children of the root mapped since watchRoot, up to now.
  std::vector<xcb_window_t> mappedOnRoot();

private:
  xcb_atom_t atom(const char *name);
  void readEvents();

  xcb_connection_t *connection_ = nullptr;
  const xcb_screen_t *screen_ = nullptr;
  std::vector<xcb_window_t> mapped_;
};

} // namespace x11test
