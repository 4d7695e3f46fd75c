#include "bench/baseline/update_widget.h"

#include <QPainter>

namespace baseline {

UpdateWidget::UpdateWidget() {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
}

void UpdateWidget::paintEvent(QPaintEvent *) {
  const qreal ratio = devicePixelRatio();
  const QSize size(qRound(width() * ratio), qRound(height() * ratio));
  if (image_.size() != size) {
    image_ = QImage(size, QImage::Format_RGB32);
    image_.setDevicePixelRatio(ratio);
  }
  scatter_.draw(image_);
  QPainter painter(this);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(QPointF(0, 0), image_);
  update();
}

} // namespace baseline
