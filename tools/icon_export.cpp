// ravelon-icon-export: writes the images of icon 128, the program's own window icon, as
// DIR/hicolor/<N>x<N>/apps/org.ravelon.Ravelon.png for the desktop's icon theme. The build names
// the sizes it installs; a size the icon does not hold is an error, not a missing file later.
#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>
#include <cstring>

#include "platform/api/resources.h"
#include "platform/api/windows.h"

namespace {

QImage ToImage(const HICON__::Image &icon) {
  QImage image(icon.width, icon.height, QImage::Format_RGB32);
  for (int y = 0; y < icon.height; ++y) {
    auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
    for (int x = 0; x < icon.width; ++x) {
      // The pixels are stored row by row from the top; the casts make the index a size_t before it
      // is multiplied.
      const COLORREF c = icon.pixels[size_t(y) * size_t(icon.width) + size_t(x)];
      line[x] = qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
    }
  }
  return image;
}

const HICON__::Image *ImageOfSize(const HICON__ &icon, int side) {
  for (const HICON__::Image &image : icon.Images())
    if (image.width == side && image.height == side)
      return &image;
  return nullptr;
}

bool Write(const HICON__::Image &image, const QString &out) {
  const QString folder = QStringLiteral("%1/hicolor/%2x%2/apps").arg(out).arg(image.width);
  const QString file = folder + QStringLiteral("/org.ravelon.Ravelon.png");
  // mkpath() also succeeds when the folder exists, so a repeated run replaces the files.
  if (QDir().mkpath(folder) && ToImage(image).save(file, "PNG"))
    return true;
  std::fprintf(stderr, "ravelon-icon-export: cannot write %s\n", qPrintable(file));
  return false;
}

// The stream decides the exit code: help that was asked for goes to stdout with 0, wrong use to
// stderr with 2.
int Usage(FILE *to) {
  std::fprintf(to, "usage: ravelon-icon-export --out DIR N...\n"
                   "Writes the program's icon at each size N (pixels) as\n"
                   "DIR/hicolor/<N>x<N>/apps/org.ravelon.Ravelon.png.\n");
  return to == stdout ? 0 : 2;
}

} // namespace

int main(int argc, char **argv) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0)
    return Usage(stdout);
  // Four is the program, --out, DIR and at least one size.
  if (argc < 4 || std::strcmp(argv[1], "--out") != 0)
    return Usage(stderr);
  const QString out = QString::fromLocal8Bit(argv[2]);
  const HICON__ *icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(128));
  for (int i = 3; i < argc; ++i) {
    bool ok = false;
    const int side = QString::fromLocal8Bit(argv[i]).toInt(&ok);
    // An argument that is no number, an icon that did not load and a size the icon lacks all end
    // as null here and share one message. The order of the test keeps a null icon from being
    // dereferenced.
    const HICON__::Image *image = ok && icon ? ImageOfSize(*icon, side) : nullptr;
    if (!image) {
      std::fprintf(stderr, "ravelon-icon-export: icon 128 has no %s-pixel image\n", argv[i]);
      return 1;
    }
    // Sizes are written as they are read, so a failure leaves the earlier files in place.
    if (!Write(*image, out))
      return 1;
  }
  return 0;
}
