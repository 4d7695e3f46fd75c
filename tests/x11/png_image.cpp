/*
 * Decodes a PNG through QImage and copies it, row by row, into a packed array.
 */
#include "tests/x11/png_image.h"

#include <QImage>
#include <QString>

namespace x11test {

std::optional<Image> ReadPng(const std::string &path) {
  QImage file;
  if (!file.load(QString::fromStdString(path), "PNG"))
    return std::nullopt;
  // Format_RGB32 makes each pixel 0xFFRRGGBB whatever the file's format, so the mask below turns
  // 0xFF102030 into 0x102030.
  const QImage rgb = file.convertToFormat(QImage::Format_RGB32);
  Image image;
  image.width = rgb.width();
  image.height = rgb.height();
  image.pixels.reserve(size_t(image.width) * size_t(image.height));
  for (int y = 0; y < image.height; ++y) {
    const QRgb *row = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
    for (int x = 0; x < image.width; ++x)
      image.pixels.push_back(row[x] & 0xFFFFFFu);
  }
  return image;
}

} // namespace x11test
