// Tells when another window comes to cover one of ours on X11: the server's visibility notices,
// which Qt does not ask for itself. Without a window manager nothing else keeps a window above
// one mapped after it.
#pragma once

#include <QAbstractNativeEventFilter>

#include <cstdint>
#include <functional>

struct xcb_connection_t;

namespace qtbackend {

class CoverWatch : public QAbstractNativeEventFilter {
public:
  // `covered` gets the X11 id of a watched window that something now covers, wholly or partly.
  CoverWatch(xcb_connection_t *connection, std::function<void(uint32_t)> covered);

  // Asks the server for the window's visibility notices, on top of what Qt asked for.
  void watch(uint32_t window);

  bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
  xcb_connection_t *connection_;
  std::function<void(uint32_t)> covered_;
};

} // namespace qtbackend
