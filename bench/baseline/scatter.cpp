/*
 * Fills an image with pseudo-random pixels, either the caller's own target or a buffer the caller
 * keeps, which is then copied onto the device. The generator's state runs on from frame to frame,
 * so successive frames differ.
 */
#include "bench/baseline/scatter.h"

#include <QPainter>

#include <cstring>

namespace baseline {

uint32_t Scatter::next() {
  // xorshift64*: cheap and without a pattern the eye or the cache could follow.
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  return uint32_t((state_ * 0x2545F4914F6CDD1Du) >> 32);
}

void Scatter::draw(QImage &image) {
  const int width = image.width();
  const int height = image.height();
  if (width <= 0 || height <= 0)
    return;
  uchar *bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  std::memset(bits, 0, size_t(stride) * size_t(height));
  for (int i = 0; i < kPixels; ++i) {
    const uint32_t x = next() % uint32_t(width);
    const uint32_t y = next() % uint32_t(height);
    // Three draws go to each pixel, for x, y and colour; the top byte is forced to FF for an
    // opaque alpha.
    reinterpret_cast<uint32_t *>(bits + qsizetype(y) * stride)[x] = 0xFF000000u | next();
  }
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
