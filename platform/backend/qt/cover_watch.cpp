/*
 * Selects visibility notices on chosen X11 windows and picks them out of the native events Qt
 * passes by, calling covered_ for each window not fully visible. Notices arrive only once the
 * filter is installed.
 */
#include "platform/backend/qt/cover_watch.h"

#include <QByteArray>

#include <cstdlib>
#include <xcb/xcb.h>

namespace qtbackend {

CoverWatch::CoverWatch(xcb_connection_t *connection, std::function<void(uint32_t)> covered)
    : connection_(connection), covered_(std::move(covered)) {}

void CoverWatch::watch(uint32_t window) {
  xcb_get_window_attributes_reply_t *attributes = xcb_get_window_attributes_reply(
      connection_, xcb_get_window_attributes(connection_, window), nullptr);
  if (!attributes)
    return;
  // Setting the mask replaces this client's old one, so Qt's own bits must be carried over.
  const uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_VISIBILITY_CHANGE;
  std::free(attributes);
  xcb_change_window_attributes(connection_, window, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(connection_);
}

bool CoverWatch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) {
  if (eventType != "xcb_generic_event_t")
    return false;
  const auto *event = static_cast<const xcb_generic_event_t *>(message);
  // The top bit only marks events sent by another client.
  if ((event->response_type & 0x7F) != XCB_VISIBILITY_NOTIFY)
    return false;
  const auto *visibility = reinterpret_cast<const xcb_visibility_notify_event_t *>(event);
  if (visibility->state != XCB_VISIBILITY_UNOBSCURED)
    covered_(visibility->window);
  return false; // Qt may look at it too
}

} // namespace qtbackend
