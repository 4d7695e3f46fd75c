/*
 * Decides by the name of the running Qt platform, and on Wayland by the window's type.
 */
#include "platform/backend/qt/pointer_grab.h"

#include <QGuiApplication>
#include <QWidget>

namespace qtbackend {

bool CanGrabPointer(const QWidget *window) {
  if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
    return true;
  // The type is that of the top-level window, so a widget inside a pop-up qualifies; null does
  // not.
  return window && window->window()->windowType() == Qt::Popup;
}

} // namespace qtbackend
