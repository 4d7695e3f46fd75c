#include "tests/x11/x_client.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xfixes.h>

namespace x11test {
namespace {

// Ties a reply to std::free, since xcb hands replies over as malloc'ed memory that the caller must
// release. A null reply gives an empty pointer.
template <typename T> std::unique_ptr<T, decltype(&std::free)> Owned(T *reply) {
  return {reply, &std::free};
}

} // namespace

// Prints in X's geometry notation: x 10, y 20, width 640 and height 480 come out as 640x480+10+20.
std::ostream &operator<<(std::ostream &out, const Rect &rect) {
  return out << rect.width << "x" << rect.height << "+" << rect.x << "+" << rect.y;
}

XClient::XClient(const std::string &display) {
  int number = 0;
  connection_ = xcb_connect(display.c_str(), &number);
  if (xcb_connection_has_error(connection_))
    return;
  // The screen the display names: :N.1 is the second.
  auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
  for (; screens.rem && number > 0; --number)
    xcb_screen_next(&screens);
  screen_ = screens.rem ? screens.data : nullptr;
}

XClient::~XClient() {
  // A connection that failed still has to be released this way, so there is no check.
  xcb_disconnect(connection_);
}

void XClient::sync() {
  // The server handles a client's requests in order, so the reply to this cheap query shows that
  // the earlier ones are done. The focus itself is thrown away.
  std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

std::vector<xcb_window_t> XClient::children(xcb_window_t window) {
  auto tree =
      Owned(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr));
  if (!tree)
    return {};
  const xcb_window_t *first = xcb_query_tree_children(tree.get());
  // The child ids lie inside the reply, so they are copied before it is freed.
  return {first, first + xcb_query_tree_children_length(tree.get())};
}

bool XClient::exists(xcb_window_t window) {
  xcb_generic_error_t *error = nullptr;
  // The attributes do not matter here, only whether a reply comes: a destroyed window gives an
  // error instead, which xcb allocates and we must free.
  auto reply = Owned(xcb_get_window_attributes_reply(
      connection_, xcb_get_window_attributes(connection_, window), &error));
  std::free(error);
  return reply != nullptr;
}

bool XClient::viewable(xcb_window_t window) {
  xcb_generic_error_t *error = nullptr;
  auto reply = Owned(xcb_get_window_attributes_reply(
      connection_, xcb_get_window_attributes(connection_, window), &error));
  std::free(error);
  // Viewable is stricter than mapped: a mapped window inside an unmapped parent gives false.
  return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

std::optional<Rect> XClient::geometry(xcb_window_t window) {
  xcb_generic_error_t *error = nullptr;
  auto reply =
      Owned(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), &error));
  std::free(error);
  if (!reply)
    return std::nullopt;
  // X reports the size without the window's border.
  return Rect{reply->x, reply->y, reply->width, reply->height};
}

xcb_atom_t XClient::atom(const char *name) {
  // The 0 lets the server create a name it does not know yet, so NONE is returned only when the
  // request itself fails.
  auto reply = Owned(xcb_intern_atom_reply(
      connection_, xcb_intern_atom(connection_, 0, uint16_t(std::strlen(name)), name), nullptr));
  return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

std::optional<std::string> XClient::textProperty(xcb_window_t window, const char *name) {
  xcb_generic_error_t *error = nullptr;
  auto reply = Owned(xcb_get_property_reply(
      connection_,
      xcb_get_property(connection_, 0, window, atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
      &error));
  std::free(error);
  // A missing property still gets a reply, with type NONE; format 8 means the value is made of
  // bytes.
  if (!reply || reply->type == XCB_ATOM_NONE || reply->format != 8)
    return std::nullopt;
  const char *text = static_cast<const char *>(xcb_get_property_value(reply.get()));
  return std::string(text, size_t(xcb_get_property_value_length(reply.get())));
}

std::vector<uint32_t> XClient::values(xcb_window_t window, const char *name) {
  xcb_generic_error_t *error = nullptr;
  auto reply = Owned(xcb_get_property_reply(
      connection_,
      xcb_get_property(connection_, 0, window, atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
      &error));
  std::free(error);
  if (!reply || reply->format != 32)
    return {};
  const auto *first = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
  // The length is in bytes, four to a value, so 20 bytes give 5 values. The request's limit of
  // 1024 counts 32-bit units, which makes 1024 values the most that can come back.
  return {first, first + xcb_get_property_value_length(reply.get()) / 4};
}

std::vector<std::string> XClient::atomNames(xcb_window_t window, const char *name) {
  std::vector<std::string> names;
  for (const uint32_t value : values(window, name)) {
    // Each atom costs a round trip, and a value that names no atom gets no reply and is left out.
    auto reply =
        Owned(xcb_get_atom_name_reply(connection_, xcb_get_atom_name(connection_, value), nullptr));
    if (reply)
      names.emplace_back(xcb_get_atom_name_name(reply.get()),
                         size_t(xcb_get_atom_name_name_length(reply.get())));
  }
  return names;
}

std::optional<Image> XClient::capture(xcb_window_t window, const Rect &area) {
  xcb_generic_error_t *error = nullptr;
  // The server refuses the request when the window is not viewable or the area reaches beyond it,
  // so the result is a whole picture or nullopt, never a clipped one.
  auto reply = Owned(xcb_get_image_reply(
      connection_,
      xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, int16_t(area.x),
                    int16_t(area.y), uint16_t(area.width), uint16_t(area.height), ~0u),
      &error));
  std::free(error);
  const size_t count = size_t(area.width) * size_t(area.height);
  // A 24-bit screen keeps 32 bits a pixel: blue, green, red and one unused byte.
  if (!reply || reply->depth != 24 || size_t(xcb_get_image_data_length(reply.get())) != count * 4)
    return std::nullopt;
  const uint8_t *data = xcb_get_image_data(reply.get());
  const bool lsbFirst = xcb_get_setup(connection_)->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
  Image image{area.width, area.height, std::vector<uint32_t>(count)};
  for (size_t i = 0; i < count; ++i) {
    const uint8_t *p = data + 4 * i;
    // Both byte orders end as 0xRRGGBB: bytes 33 22 11 00 sent LSB first and 00 11 22 33 sent MSB
    // first each give 0x112233.
    image.pixels[i] = lsbFirst ? uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]
                               : uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
  }
  return image;
}

void XClient::sendDeleteWindow(xcb_window_t window) {
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = window;
  event.type = atom("WM_PROTOCOLS");
  event.data.data32[0] = atom("WM_DELETE_WINDOW");
  event.data.data32[1] = XCB_CURRENT_TIME;
  // With an empty event mask the server delivers the event to the client that created the window,
  // whatever events that client selected.
  xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT,
                 reinterpret_cast<const char *>(&event));
  sync();
}

void XClient::killClient(xcb_window_t window) {
  xcb_kill_client(connection_, window);
  sync();
}

xcb_window_t XClient::createWindow(const Rect &rect) {
  const xcb_window_t window = xcb_generate_id(connection_);
  const uint32_t values[] = {screen_->black_pixel};
  xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, screen_->root, int16_t(rect.x),
                    int16_t(rect.y), uint16_t(rect.width), uint16_t(rect.height), 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen_->root_visual, XCB_CW_BACK_PIXEL, values);
  xcb_map_window(connection_, window);
  sync();
  return window;
}

void XClient::resizeWindow(xcb_window_t window, int width, int height) {
  const uint32_t size[] = {uint32_t(width), uint32_t(height)};
  // The values must follow the order of the mask bits, lowest first, so width comes before height.
  xcb_configure_window(connection_, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                       size);
  sync();
}

void XClient::destroyWindow(xcb_window_t window) {
  xcb_destroy_window(connection_, window);
  sync();
}

void XClient::setBlankCursor(xcb_window_t window) {
  // A one-pixel cursor whose mask lets nothing through.
  const xcb_pixmap_t pixmap = xcb_generate_id(connection_);
  // Cursor source and mask must have depth 1. A new pixmap's contents are undefined, so its pixel
  // is filled with 0 before use.
  xcb_create_pixmap(connection_, 1, pixmap, window, 1, 1);
  const xcb_gcontext_t gc = xcb_generate_id(connection_);
  const uint32_t black[] = {0};
  xcb_create_gc(connection_, gc, pixmap, XCB_GC_FOREGROUND, black);
  const xcb_rectangle_t pixel{0, 0, 1, 1};
  xcb_poly_fill_rectangle(connection_, pixmap, gc, 1, &pixel);
  const xcb_cursor_t cursor = xcb_generate_id(connection_);
  xcb_create_cursor(connection_, cursor, pixmap, pixmap, 0, 0, 0, 0, 0, 0, 0, 0);
  const uint32_t values[] = {cursor};
  xcb_change_window_attributes(connection_, window, XCB_CW_CURSOR, values);
  // The server keeps the cursor alive while the window refers to it, so our ids can be released
  // now.
  xcb_free_cursor(connection_, cursor);
  xcb_free_gc(connection_, gc);
  xcb_free_pixmap(connection_, pixmap);
  sync();
}

void XClient::warpPointer(xcb_window_t window, int x, int y) {
  // With no source window the move is unconditional, wherever the pointer is now.
  xcb_warp_pointer(connection_, XCB_NONE, window, 0, 0, 0, 0, int16_t(x), int16_t(y));
  sync();
}

std::optional<bool> XClient::cursorShows() {
  // XFixes expects the version exchange before its other requests.
  auto version = Owned(xcb_xfixes_query_version_reply(
      connection_, xcb_xfixes_query_version(connection_, 4, 0), nullptr));
  if (!version)
    return std::nullopt;
  auto image = Owned(xcb_xfixes_get_cursor_image_reply(
      connection_, xcb_xfixes_get_cursor_image(connection_), nullptr));
  if (!image)
    return std::nullopt;
  const uint32_t *pixels = xcb_xfixes_get_cursor_image_cursor_image(image.get());
  const int count = xcb_xfixes_get_cursor_image_cursor_image_length(image.get());
  // ARGB, alpha in the top byte.
  return std::any_of(pixels, pixels + count, [](uint32_t argb) { return (argb >> 24) != 0; });
}

xcb_window_t XClient::inputFocus() {
  auto reply =
      Owned(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
  return reply ? reply->focus : xcb_window_t(XCB_NONE);
}

bool XClient::inputHeldByOthers() {
  // Finds out by trying both grabs: ALREADY_GRABBED means another client has the device. With the
  // keyboard refused but the pointer granted, the answer is false.
  auto keyboard = Owned(
      xcb_grab_keyboard_reply(connection_,
                              xcb_grab_keyboard(connection_, 0, screen_->root, XCB_CURRENT_TIME,
                                                XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
                              nullptr));
  auto pointer = Owned(xcb_grab_pointer_reply(
      connection_,
      xcb_grab_pointer(connection_, 0, screen_->root, 0, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC,
                       XCB_NONE, XCB_NONE, XCB_CURRENT_TIME),
      nullptr));
  // Whatever we did get goes back at once.
  xcb_ungrab_keyboard(connection_, XCB_CURRENT_TIME);
  // Releasing a device we did not get changes nothing, so the status is not checked first.
  xcb_ungrab_pointer(connection_, XCB_CURRENT_TIME);
  sync();
  return keyboard && keyboard->status == XCB_GRAB_STATUS_ALREADY_GRABBED && pointer &&
         pointer->status == XCB_GRAB_STATUS_ALREADY_GRABBED;
}

void XClient::watchRoot() {
  const uint32_t mask[] = {XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
  xcb_change_window_attributes(connection_, screen_->root, XCB_CW_EVENT_MASK, mask);
  sync();
  // Events from before this point are drained and then cleared, so the list starts empty.
  readEvents();
  mapped_.clear();
}

std::vector<xcb_window_t> XClient::mappedOnRoot() {
  // The round trip brings in the events sent before its reply, so the polling that follows finds
  // them without waiting.
  sync();
  readEvents();
  return mapped_;
}

void XClient::readEvents() {
  while (xcb_generic_event_t *event = xcb_poll_for_event(connection_)) {
    // The top bit marks an event sent by another client and is masked off before comparing. Events
    // of other types are dropped, and a window mapped twice is listed twice.
    if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY) {
      const auto *map = reinterpret_cast<const xcb_map_notify_event_t *>(event);
      if (map->event == screen_->root)
        mapped_.push_back(map->window);
    }
    std::free(event);
  }
}

} // namespace x11test
