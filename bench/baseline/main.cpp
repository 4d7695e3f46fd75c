// ravelon-baseline MODE [--size WxH]
//   update  frames drawn in paintEvent and presented with drawImage, the next asked by update()
//   store   frames drawn straight into a QBackingStore's image and flushed
//   menu    a main window with Ravelon's menu bar, painted once (start-up and memory)
//   bare    a window with nothing in it, painted black once (the saver's start-up and memory)
// Full screen unless --size gives a window's client size (placed at the top left). Frames are
// counted in the file RAVELON_FRAME_LOG names, as Ravelon counts its own.
#include <QScreen>
#include <QStringList>

#include <cstdio>

#include "bench/baseline/bare_widget.h"
#include "bench/baseline/frame_app.h"
#include "bench/baseline/menu_window.h"
#include "bench/baseline/store_window.h"
#include "bench/baseline/update_widget.h"

namespace {

int Usage() {
  std::fputs("usage: ravelon-baseline update|store|menu|bare [--size WxH]\n", stderr);
  return 2;
}

// The window's place: the given client size at the top left, or the whole screen, set by hand
// (with no window manager, Qt's full-screen state alone does not resize).
QRect Place(const QSize &size) {
  return size.isValid() ? QRect(QPoint(0, 0), size) : QGuiApplication::primaryScreen()->geometry();
}

void Show(QWidget &widget, const QSize &size) {
  widget.setWindowFlag(Qt::FramelessWindowHint, !size.isValid());
  widget.setGeometry(Place(size));
  widget.show();
}

void Show(QWindow &window, const QSize &size) {
  window.setFlag(Qt::FramelessWindowHint, !size.isValid());
  window.setGeometry(Place(size));
  window.show();
}

} // namespace

int main(int argc, char **argv) {
  baseline::FrameApp app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  if (args.isEmpty())
    return Usage();
  const QString mode = args[0];
  QSize size;
  if (args.size() == 3 && args[1] == "--size") {
    const QStringList parts = args[2].split('x');
    if (parts.size() == 2)
      size = QSize(parts[0].toInt(), parts[1].toInt());
    if (size.isEmpty())
      return Usage();
  } else if (args.size() != 1) {
    return Usage();
  }

  if (mode == "update") {
    baseline::UpdateWidget widget;
    Show(widget, size);
    return app.exec();
  }
  if (mode == "store") {
    baseline::StoreWindow window;
    Show(window, size);
    return app.exec();
  }
  if (mode == "bare") {
    baseline::BareWidget widget;
    Show(widget, size);
    return app.exec();
  }
  if (mode == "menu") {
    baseline::MenuWindow window;
    window.setGeometry(app.primaryScreen()->availableGeometry());
    window.show();
    return app.exec();
  }
  return Usage();
}
