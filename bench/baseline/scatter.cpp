#include "bench/baseline/scatter.h"

#include <QPainter>

namespace baseline {

void Scatter::draw(QImage &image) {
  pixels_.draw(image.bits(), image.width(), image.height(), size_t(image.bytesPerLine()));
}

QSize Scatter::drawThrough(QImage &buffer, QPaintDevice *device, const QSize &logical,
                           qreal ratio) {
  const QSize pixels(qRound(logical.width() * ratio), qRound(logical.height() * ratio));
  if (buffer.size() != pixels) {
    buffer = QImage(pixels, QImage::Format_RGB32);
    buffer.setDevicePixelRatio(ratio);
  }
  draw(buffer);
  QPainter painter(device);
  // Replaces the target's pixels outright instead of blending with them.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(QPointF(0, 0), buffer);
  return pixels;
}

} // namespace baseline
