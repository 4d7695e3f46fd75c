// The X server reached before Qt starts, and the connection held until Qt has its own.
#include <cstdlib>
#include <string>
#include <xcb/xcb.h>

#include "platform/backend/qt/x11_seam.h"

namespace qtbackend {
namespace {

std::string DisplayName() {
  const char *value = std::getenv("DISPLAY");
  return value ? value : "";
}

} // namespace

bool X11Reachable(std::string *reason, DisplayHold *hold) {
  const std::string display = DisplayName();
  if (display.empty()) {
    *reason = "DISPLAY is not set";
    return false;
  }
  xcb_connection_t *connection = xcb_connect(display.c_str(), nullptr);
  if (xcb_connection_has_error(connection) != 0) {
    xcb_disconnect(connection);
    *reason = "cannot connect to X server " + display;
    return false;
  }
  *hold = DisplayHold(connection);
  return true;
}

DisplayHold::~DisplayHold() {
  if (connection_)
    xcb_disconnect(connection_);
}

DisplayHold::DisplayHold(DisplayHold &&other) noexcept : connection_(other.connection_) {
  other.connection_ = nullptr;
}

DisplayHold &DisplayHold::operator=(DisplayHold &&other) noexcept {
  if (this != &other) {
    if (connection_)
      xcb_disconnect(connection_);
    connection_ = other.connection_;
    other.connection_ = nullptr;
  }
  return *this;
}

} // namespace qtbackend
