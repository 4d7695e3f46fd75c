/*
 * Runs a loop that feeds itself: the first expose calls frame(), which draws, flushes and posts an
 * event that event() turns into the next frame. running_ marks that a chain is alive; it is
 * cleared when a frame finds the window not exposed, and a later expose starts the loop again.
 */
#include "bench/baseline/store_window.h"

#include <QCoreApplication>
#include <QResizeEvent>

#include "platform/api/frame_log.h"

namespace baseline {
namespace {

// Asks for the next frame after the events already waiting, so the window system is heard.
const QEvent::Type kNextFrame = QEvent::Type(QEvent::User + 1);

} // namespace

StoreWindow::StoreWindow() : store_(this) {
  setSurfaceType(QSurface::RasterSurface);
}

void StoreWindow::resizeEvent(QResizeEvent *event) {
  store_.resize(event->size());
}

void StoreWindow::exposeEvent(QExposeEvent *) {
  // A second expose during a running loop must not start another chain beside it.
  if (!isExposed() || running_)
    return;
  running_ = true;
  frame();
}

bool StoreWindow::event(QEvent *event) {
  if (event->type() == kNextFrame) {
    frame();
    return true;
  }
  return QWindow::event(event);
}

void StoreWindow::frame() {
  if (!isExposed()) {
    running_ = false;
    return;
  }
  const QRect all(QPoint(0, 0), size());
  store_.beginPaint(all);
  QPaintDevice *device = store_.paintDevice();
  QSize pixels;
  if (device->devType() == QInternal::Image) {
    auto *image = static_cast<QImage *>(device);
    scatter_.draw(*image);
    pixels = image->size();
  } else {
    pixels = scatter_.drawThrough(fallback_, device, size(), devicePixelRatio());
  }
  store_.endPaint();
  store_.flush(all);
  platform::frame_log::NotePresent(pixels.width(), pixels.height());
  QCoreApplication::postEvent(this, new QEvent(kNextFrame));
}

} // namespace baseline
