// Keys pressed over one of our windows, until they are released. While a menu holds the
// keyboard, Qt hands a release to the menu; it is reported to the window that got the press
// all the same, so that no key stays down for the window after it came up.
#pragma once

#include <QObject>
#include <QPointer>

#include <map>

#include "platform/wintypes/windef.h"

class QKeyEvent;

namespace qtbackend {

class SurfaceWidget;

class HeldKeys : public QObject {
public:
  // Starts watching the application's key events, once.
  static void Watch();

protected:
  bool eventFilter(QObject *receiver, QEvent *event) override;

private:
  explicit HeldKeys(QObject *parent) : QObject(parent) {}

  struct Held {
    QPointer<SurfaceWidget> surface;
    UINT vk = 0;
  };
  std::map<quint64, Held> held_; // by the key's scan code, or its code where it has none
};

} // namespace qtbackend
