#include "platform/backend/qt/x11/x11_present_connection.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>
#include <xcb/xcb.h>

#include "platform/backend/qt/x11/x11_query.h"
#include "platform/backend/qt/x11_seam.h"

namespace qtbackend {
namespace {

// Qt connected to the display its environment names, and so do we; what each connection is
// told of the server at the start shows that both reached the same one.
bool SameServer(xcb_connection_t *ours, xcb_connection_t *qts) {
  const xcb_setup_t *a = xcb_get_setup(ours);
  const xcb_setup_t *b = xcb_get_setup(qts);
  if (a->release_number != b->release_number || a->roots_len != b->roots_len ||
      xcb_setup_vendor_length(a) != xcb_setup_vendor_length(b) ||
      std::memcmp(xcb_setup_vendor(a), xcb_setup_vendor(b), size_t(xcb_setup_vendor_length(a))))
    return false;
  for (auto x = xcb_setup_roots_iterator(a), y = xcb_setup_roots_iterator(b); x.rem && y.rem;
       xcb_screen_next(&x), xcb_screen_next(&y))
    if (x.data->root != y.data->root || x.data->width_in_pixels != y.data->width_in_pixels ||
        x.data->height_in_pixels != y.data->height_in_pixels ||
        x.data->root_visual != y.data->root_visual)
      return false;
  return true;
}

struct State {
  xcb_connection_t *connection = nullptr;
  std::optional<xcb_get_input_focus_cookie_t> sync;
};

xcb_connection_t *g_opened = nullptr;  // once made
xcb_connection_t *g_offered = nullptr; // until the first call

State &Present() {
  // Never closed: the server lets go of everything of it when the process ends.
  static State state = [] {
    State made;
    xcb_connection_t *ours = std::exchange(g_offered, nullptr);
    xcb_connection_t *qts = QtXcbConnection();
    if (!qts) {
      if (ours)
        xcb_disconnect(ours);
      return made;
    }
    if (!ours)
      ours = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(ours) || !SameServer(ours, qts)) {
      xcb_disconnect(ours);
      return made;
    }
    made.connection = ours;
    g_opened = ours;
    return made;
  }();
  return state;
}

// Errors are all the events this connection gets: a put's to a window destroyed meanwhile, or
// not made yet.
void DropErrors(State &state) {
  while (xcb_generic_event_t *event = xcb_poll_for_event(state.connection))
    std::free(event);
}

} // namespace

void OfferPresentConnection(DisplayHold hold) {
  if (g_offered)
    xcb_disconnect(g_offered);
  g_offered = hold.release();
}

xcb_connection_t *PresentConnection() {
  return Present().connection;
}

int PresentConnectionError() {
  return g_opened ? xcb_connection_has_error(g_opened) : 0;
}

void RequestPresentSync() {
  State &state = Present();
  if (!state.connection)
    return;
  if (state.sync)
    xcb_discard_reply(state.connection, state.sync->sequence);
  state.sync = xcb_get_input_focus(state.connection);
  xcb_flush(state.connection);
}

void AwaitPresentSync() {
  State &state = Present();
  if (!state.connection)
    return;
  if (state.sync) {
    std::free(xcb_get_input_focus_reply(state.connection, *state.sync, nullptr));
    state.sync.reset();
  }
  DropErrors(state);
}

} // namespace qtbackend
