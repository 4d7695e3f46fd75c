/*
 * Passes each event on to Qt and logs at most one frame when the outermost one returns.
 */
#include "bench/baseline/frame_app.h"

#include <QWidget>

#include "platform/api/frame_log.h"

namespace baseline {

bool FrameApp::notify(QObject *receiver, QEvent *event) {
  if (event->type() == QEvent::Paint && receiver->isWidgetType()) {
    const QWidget *window = static_cast<QWidget *>(receiver)->window();
    const qreal ratio = window->devicePixelRatio();
    painted_ = true;
    size_ = QSize(qRound(window->width() * ratio), qRound(window->height() * ratio));
  }
  ++depth_;
  const bool result = QApplication::notify(receiver, event);
  // Deliveries nest, so paints inside an outer event wait for depth 0 and count as one frame.
  if (--depth_ == 0 && painted_) {
    painted_ = false;
    platform::frame_log::NotePresent(size_.width(), size_.height());
  }
  return result;
}

} // namespace baseline
