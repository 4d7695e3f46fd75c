// The clock, the bell, the cursor, the screen, and windows of other programs.
#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>

#include "platform/backend/qt/hidden_cursor.h"
#include "platform/backend/qt/monotonic_clock.h"
#include "platform/backend/qt/qt_backend_impl.h"
#include "platform/backend/qt/x11_seam.h"
#include "platform/backend/system_clock.h"

namespace qtbackend {

// The cast keeps the low 32 bits, so the count wraps to 0 after 2^32 ms, about 49.7 days. A
// difference taken in uint32_t stays right across one wrap.
uint32_t QtBackend::tickCount() {
  return static_cast<uint32_t>(MonotonicMs());
}

SYSTEMTIME QtBackend::localTime() {
  return backend::LocalTimeNow();
}

void QtBackend::beep() {
  QApplication::beep();
}

void QtBackend::applyCursor(QtWindow *window) {
  // A child shows its top-level window's cursor, and a foreign child its host's.
  if (!window->frame || window->kind == backend::WindowKind::ForeignChild)
    return;
  if (cursorHidden_)
    window->frame->setCursor(HiddenCursor());
  else
    window->frame->unsetCursor();
}

// The flag belongs to the whole backend, not to one window. Frames made later pick it up through
// applyCursor in createFrame.
void QtBackend::setCursorVisible(bool visible) {
  if (cursorHidden_ == !visible)
    return;
  cursorHidden_ = !visible;
  for (auto &[id, window] : windows_)
    applyCursor(window.get());
}

backend::ScreenMetrics QtBackend::screenSizes() {
  backend::ScreenMetrics metrics;
  const QScreen *screen = QGuiApplication::primaryScreen();
  if (!screen)
    return metrics;
  const qreal ratio = screen->devicePixelRatio();
  const QRect whole = screen->geometry();
  metrics.screenWidth = qRound(whole.width() * ratio);
  metrics.screenHeight = qRound(whole.height() * ratio);
  const QSize all = screen->virtualSize();
  metrics.virtualWidth = qRound(all.width() * ratio);
  metrics.virtualHeight = qRound(all.height() * ratio);
  return metrics;
}

backend::ScreenMetrics QtBackend::screenMetrics() {
  backend::ScreenMetrics metrics = screenSizes();
  const QScreen *screen = QGuiApplication::primaryScreen();
  if (!screen)
    return metrics;
  // The one place that lays text out before a window shows: the saver and the preview never
  // come here.
  if (menuBarHeight_ < 0) {
    QMenuBar sample;
    sample.addAction(QStringLiteral("&File"));
    menuBarHeight_ = sample.sizeHint().height();
  }
  const int caption = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
  const qreal ratio = screen->devicePixelRatio();
  const QRect available = screen->availableGeometry();
  metrics.fullScreenWidth = qRound(available.width() * ratio);
  metrics.fullScreenHeight = qRound((available.height() - caption - menuBarHeight_) * ratio);
  return metrics;
}

// Only X11 has window ids of other programs to give on a command line, and shared memory for
// surfaces. Qt's keyboard grab holds on every platform; the pointer's, where it lets a program.
backend::Capabilities QtBackend::capabilities() {
  backend::Capabilities can;
  can.foreignChildWindows = OnX11();
  can.directSurfaces = X11SurfacesAvailable();
  can.inputGrab = true;
  can.windowSystem = QGuiApplication::platformName().toStdString();
  return can;
}

backend::ForeignWindow QtBackend::lookUpForeignWindow(uintptr_t id) {
  X11Geometry host;
  if (!QueryX11Window(id, &host))
    return backend::ForeignWindow::Missing;
  // Qt makes our windows on the screen the display names, and the server keeps a child on
  // its parent's screen.
  return host.root == QtX11Root() ? backend::ForeignWindow::Usable
                                  : backend::ForeignWindow::OnAnotherScreen;
}

bool QtBackend::foreignWindowRect(uintptr_t id, RECT *out) {
  X11Geometry geometry;
  if (!QueryX11Window(id, &geometry))
    return false;
  if (out)
    *out = RECT{geometry.x, geometry.y, geometry.x + geometry.width, geometry.y + geometry.height};
  return true;
}

} // namespace qtbackend
