#include "platform/backend/qt/x11/x11_query.h"
#include "platform/backend/qt/x11/x11_present_connection.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <cstdlib>
#include <optional>
#include <xcb/xcb.h>

namespace qtbackend {

xcb_connection_t *QtXcbConnection() {
  auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

bool QueryX11Window(xcb_connection_t *connection, uintptr_t window, X11Geometry *out) {
  // X11 ids have 29 bits; anything else names no window.
  if (!connection || window == 0 || window > 0x1FFFFFFFu)
    return false;
  const auto id = static_cast<xcb_window_t>(window);
  // One round trip: the place is asked against the root of the screen the display names, and
  // asked again only for a window on another screen.
  const xcb_window_t likelyRoot = QtX11Root();
  // Attributes fail for a pixmap, which a geometry request alone would accept.
  const xcb_get_window_attributes_cookie_t attributesCookie =
      xcb_get_window_attributes(connection, id);
  const xcb_get_geometry_cookie_t geometryCookie = xcb_get_geometry(connection, id);
  std::optional<xcb_translate_coordinates_cookie_t> originCookie;
  if (out && likelyRoot)
    originCookie = xcb_translate_coordinates(connection, id, likelyRoot, 0, 0);
  xcb_generic_error_t *error = nullptr;
  xcb_get_window_attributes_reply_t *attributes =
      xcb_get_window_attributes_reply(connection, attributesCookie, &error);
  std::free(error);
  error = nullptr;
  xcb_get_geometry_reply_t *geometry = xcb_get_geometry_reply(connection, geometryCookie, &error);
  std::free(error);
  error = nullptr;
  xcb_translate_coordinates_reply_t *origin =
      originCookie ? xcb_translate_coordinates_reply(connection, *originCookie, &error) : nullptr;
  std::free(error);
  const bool exists = attributes && geometry;
  if (exists && out) {
    out->width = geometry->width;
    out->height = geometry->height;
    out->root = geometry->root;
    if (geometry->root != likelyRoot) {
      std::free(origin);
      error = nullptr;
      origin = xcb_translate_coordinates_reply(
          connection, xcb_translate_coordinates(connection, id, geometry->root, 0, 0), &error);
      std::free(error);
    }
    out->x = origin ? origin->dst_x : geometry->x;
    out->y = origin ? origin->dst_y : geometry->y;
  }
  std::free(origin);
  std::free(attributes);
  std::free(geometry);
  return exists;
}

bool OnX11() {
  return QtXcbConnection() != nullptr;
}

bool QueryX11Window(uintptr_t window, X11Geometry *out) {
  // Asked on our own connection where there is one: its answers are read right here, where
  // on Qt's they would pass through Qt's reader thread (a wait for a thread on another core).
  xcb_connection_t *present = PresentConnection();
  return QueryX11Window(present ? present : QtXcbConnection(), window, out);
}

uint32_t QtX11Root() {
  static uint32_t root = [] {
    // Qt opens the display of the environment and makes its windows on the screen that names,
    // as xcb reads it; the roots are in what the server told Qt's connection at the start.
    xcb_connection_t *connection = QtXcbConnection();
    char *host = nullptr;
    int display = 0, screen = 0;
    const bool parsed = connection && xcb_parse_display(nullptr, &host, &display, &screen);
    std::free(host);
    if (!parsed)
      return 0u;
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(connection)); it.rem;
         xcb_screen_next(&it), --screen)
      if (screen == 0)
        return it.data->root;
    return 0u;
  }();
  return root;
}

void FlushX11() {
  if (xcb_connection_t *connection = QtXcbConnection())
    xcb_flush(connection);
}

} // namespace qtbackend
