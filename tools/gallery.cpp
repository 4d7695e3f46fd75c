// ravelon-gallery: renders each starting pattern (selectors 0 to 29, 29 being the default ring)
// through the main window's real erase and paint on the in-memory backend, after a number of
// motion steps, and writes one PNG per pattern plus a labelled contact sheet.
#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <cstdio>
#include <vector>

#include "platform/api/startup.h"
#include "platform/api/windows.h"
#include "platform/backend/headless/headless_backend.h"
#include "sim/runmode.h"
#include "tools/pattern_render.h"

namespace {

struct Options : PatternOptions {
  QString out;
};

// process() itself prints the help or an option error and exits, so a false from here means a
// value was missing or out of range.
bool Parse(const QCoreApplication &app, Options *o) {
  QCommandLineParser parser;
  parser.setApplicationDescription("Renders every starting pattern of Ravelon to PNG files.");
  parser.addHelpOption();
  QCommandLineOption size("size", "Client area, WxH (default 640x480).", "WxH", "640x480");
  QCommandLineOption balls("balls", "Number of balls, 1 to 10000 (default 1800).", "N", "1800");
  QCommandLineOption colours("colours", "Number of colours, 1 to 7 (default 1).", "C", "1");
  QCommandLineOption steps("steps", "Motion steps before the picture (default 0).", "S", "0");
  QCommandLineOption out("out", "Folder for the PNG files.", "DIR");
  parser.addOptions({size, balls, colours, steps, out});
  parser.process(app);

  auto fail = [](const char *message) {
    std::fprintf(stderr, "ravelon-gallery: %s\n", message);
    return false;
  };
  // Five digits at most keep toInt() within an int; the range check below does the real limiting.
  QRegularExpressionMatch m =
      QRegularExpression("^(\\d{1,5})x(\\d{1,5})$").match(parser.value(size));
  if (!m.hasMatch())
    return fail("--size takes WxH, for example 640x480");
  o->width = m.captured(1).toInt();
  o->height = m.captured(2).toInt();
  if (o->width < 11 || o->height < 11 || o->width > 8192 || o->height > 8192)
    return fail("--size must lie between 11x11 and 8192x8192");
  // Each toInt() sets `ok` anew, and text that is not a number gives 0. For --steps, where 0 is
  // valid, only `ok` tells the two apart.
  bool ok = false;
  o->balls = parser.value(balls).toInt(&ok);
  if (!ok || o->balls < 1 || o->balls > 10000)
    return fail("--balls takes 1 to 10000");
  o->colours = parser.value(colours).toInt(&ok);
  if (!ok || o->colours < 1 || o->colours > 7)
    return fail("--colours takes 1 to 7");
  o->steps = parser.value(steps).toInt(&ok);
  if (!ok || o->steps < 0)
    return fail("--steps takes a number of 0 or more");
  o->out = parser.value(out);
  if (o->out.isEmpty())
    return fail("--out DIR is needed");
  return true;
}

// The screen holds surface pixels, 0xFFRRGGBB: an opaque QRgb each, not a COLORREF.
QImage Capture(const backend::HeadlessBackend &screen, HWND hwnd) {
  const auto *native = screen.Find(hwnd);
  if (!native || native->screen.size() != size_t(native->width) * size_t(native->height))
    return QImage();
  const QImage shown(reinterpret_cast<const uchar *>(native->screen.data()), native->width,
                     native->height, qsizetype(native->width) * 4, QImage::Format_RGB32);
  return shown.copy();
}

// RenderPattern() leaves the window and the saver mode in place for its caller. The picture is
// taken first, then the window is destroyed, and the mode is cleared last because the window has
// to end as a saver's window, which saves nothing.
QImage Render(backend::HeadlessBackend &screen, const PatternOptions &o, int selector) {
  CMainWindow *w = RenderPattern(screen, o, selector);
  HWND hwnd = w->m_hWnd;
  QImage image = Capture(screen, hwnd);
  ::DestroyWindow(hwnd);
  bScreenSaverMode = false;
  return image;
}

// Shrinks by a whole factor keeping the brightest pixel of each block, so single-pixel balls
// stay visible on the contact sheet.
QImage Thumbnail(const QImage &image, int factor) {
  // Whole division drops the remainder: 640x480 at factor 3 gives 213x160, and the last source
  // column is not looked at.
  QImage small(image.width() / factor, image.height() / factor, QImage::Format_RGB32);
  for (int y = 0; y < small.height(); ++y)
    for (int x = 0; x < small.width(); ++x) {
      QRgb best = 0;
      // Starting below 0 lets a black pixel, whose sum is 0, win its block, so `best` always comes
      // from the image. On equal sums the first pixel found stays.
      int bestSum = -1;
      for (int dy = 0; dy < factor; ++dy)
        for (int dx = 0; dx < factor; ++dx) {
          QRgb p = image.pixel(x * factor + dx, y * factor + dy);
          int sum = qRed(p) + qGreen(p) + qBlue(p);
          if (sum > bestSum) {
            bestSum = sum;
            best = p;
          }
        }
      small.setPixel(x, y, best);
    }
  return small;
}

} // namespace

int main(int argc, char **argv) {
  // Qt picks its platform plugin while the application object is built, so this must come before
  // it. With it the tool needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  Options o;
  if (!Parse(app, &o))
    return 2;
  if (!QDir().mkpath(o.out)) {
    std::fprintf(stderr, "ravelon-gallery: cannot make the folder %s\n", qPrintable(o.out));
    return 1;
  }
  // The backend is registered by pointer, so `screen` has to stay alive while windows are created
  // and drawn.
  backend::HeadlessBackend screen;
  backend::SetBackend(&screen);

  // Brings the shorter side to about 160 pixels: 640x480 gives 480 / 160 = 3. Below 160 the
  // division gives 0, which the max turns into 1, so small pictures keep their size.
  const int factor = std::max(1, std::min(o.width, o.height) / 160);
  // Six columns by five rows hold exactly the 30 selectors; more patterns would need a larger grid
  // here.
  const int columns = 6, rows = 5, label = 18;
  // A cell is the thumbnail plus a 4-pixel gap, with the label's height above it. At 640x480 the
  // sheet is 6 x 217 = 1302 wide and 5 x 182 = 910 high.
  QImage sheet(columns * (o.width / factor + 4), rows * (o.height / factor + label + 4),
               QImage::Format_RGB32);
  sheet.fill(QColor(48, 48, 48));
  QPainter painter(&sheet);
  painter.setPen(Qt::white);

  for (int selector = 0; selector <= 29; ++selector) {
    QImage image = Render(screen, o, selector);
    // The number is padded to two digits, as in pattern-07.png, so the files sort in selector
    // order.
    QString name = QString("%1/pattern-%2.png").arg(o.out).arg(selector, 2, 10, QChar('0'));
    if (!image.save(name, "PNG")) {
      std::fprintf(stderr, "ravelon-gallery: cannot write %s\n", qPrintable(name));
      return 1;
    }
    // The 2 is half of the gap. At 640x480 selector 8 falls in column 2 of row 1, so cx is 2 x 217
    // + 2 = 436 and cy is 182 + 2 = 184.
    const int cx = (selector % columns) * (o.width / factor + 4) + 2;
    const int cy = (selector / columns) * (o.height / factor + label + 4) + 2;
    painter.drawImage(cx, cy + label, Thumbnail(image, factor));
    painter.drawText(QRect(cx, cy, o.width / factor, label), Qt::AlignLeft | Qt::AlignVCenter,
                     selector == 29 ? "29 (default ring)" : QString("pattern %1").arg(selector));
  }
  // Drawing on the sheet ends before it is saved below.
  painter.end();
  // The state is reset while the backend is still registered, and the pointer is withdrawn before
  // `screen` goes out of scope.
  platform::ResetState();
  backend::SetBackend(nullptr);
  QString sheetName = o.out + "/patterns.png";
  if (!sheet.save(sheetName, "PNG")) {
    std::fprintf(stderr, "ravelon-gallery: cannot write %s\n", qPrintable(sheetName));
    return 1;
  }
  return 0;
}
