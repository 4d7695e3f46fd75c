#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>

#include <cstdlib>
#include <xcb/xcb.h>

#include "platform/backend/qt/x11/x11_query.h"
#include "platform/backend/qt/x11_seam.h"

namespace qtbackend {
namespace {

class X11CoverWatch final : public CoverWatch, public QAbstractNativeEventFilter {
public:
  X11CoverWatch(xcb_connection_t *connection, std::function<void(uint32_t)> covered)
      : connection_(connection), covered_(std::move(covered)) {}

  void watch(uint32_t window) override {
    xcb_get_window_attributes_reply_t *attributes = xcb_get_window_attributes_reply(
        connection_, xcb_get_window_attributes(connection_, window), nullptr);
    if (!attributes)
      return;
    const uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_VISIBILITY_CHANGE;
    std::free(attributes);
    xcb_change_window_attributes(connection_, window, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_);
  }

  bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override {
    if (eventType != "xcb_generic_event_t")
      return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7F) != XCB_VISIBILITY_NOTIFY)
      return false;
    const auto *visibility = reinterpret_cast<const xcb_visibility_notify_event_t *>(event);
    if (visibility->state != XCB_VISIBILITY_UNOBSCURED)
      covered_(visibility->window);
    return false; // Qt may look at it too
  }

private:
  xcb_connection_t *connection_;
  std::function<void(uint32_t)> covered_;
};

} // namespace

std::unique_ptr<CoverWatch> WatchCovers(std::function<void(uint32_t window)> covered) {
  xcb_connection_t *connection = QtXcbConnection();
  if (!connection)
    return nullptr;
  auto watch = std::make_unique<X11CoverWatch>(connection, std::move(covered));
  // The filter takes itself out of the application when it goes.
  QCoreApplication::instance()->installNativeEventFilter(watch.get());
  return watch;
}

} // namespace qtbackend
