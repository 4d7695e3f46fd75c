// The baseline's frame: an image cleared to black and 10000 pixels set at random places in
// random colours, as Ravelon's room is cleared and its balls drawn.
#pragma once

#include <QImage>
#include <QPaintDevice>
#include <QSize>

#include "bench/baseline/scatter_pixels.h"

namespace baseline {

class Scatter {
public:
  // Clears the whole 32-bit image and sets kPixels pixels in it.
  void draw(QImage &image);
  // Draws the frame into `buffer`, made anew when it is not the device's size in device
  // pixels, and copies it onto the device in one drawImage; returns that size.
  QSize drawThrough(QImage &buffer, QPaintDevice *device, const QSize &logical, qreal ratio);

private:
  ScatterPixels pixels_;
};

} // namespace baseline
