#include "platform/backend/qt/x11_seam.h"

#include <QEvent>
#include <QWindow>

#include <xcb/xcb.h>

#include "platform/backend/qt/surface_widget.h"
#include "platform/backend/qt/window_frame.h"
#include "platform/backend/qt/x11/x11_query.h"

namespace qtbackend {
namespace {

// Qt sets the arrow on the window when it creates it, when it shows it (not always with a
// CursorChange to say so) and as the pointer enters it, and puts back its own rounded size when
// it shows or moves it. After each of these the window gets its cursor and size back.
class ForeignKeeper : public QObject {
public:
  ForeignKeeper(QWindow *window, const QSize &device) : QObject(window), device_(device) {}

  void setDeviceSize(const QSize &device) {
    device_ = device;
    apply();
  }

  void apply() const {
    xcb_connection_t *connection = QtXcbConnection();
    const auto *window = static_cast<const QWindow *>(parent());
    if (!connection || !window->handle())
      return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const uint32_t none[] = {XCB_CURSOR_NONE};
    xcb_change_window_attributes(connection, id, XCB_CW_CURSOR, none);
    const uint32_t size[] = {static_cast<uint32_t>(device_.width()),
                             static_cast<uint32_t>(device_.height())};
    xcb_configure_window(connection, id, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
    xcb_flush(connection);
  }

protected:
  bool eventFilter(QObject *, QEvent *event) override {
    switch (event->type()) {
    case QEvent::CursorChange:
    case QEvent::Expose:
    case QEvent::Enter:
    case QEvent::Resize:
      apply();
      break;
    default:
      break;
    }
    return false;
  }

private:
  QSize device_;
};

ForeignKeeper *KeeperOf(WindowFrame *frame) {
  QWindow *window = frame->windowHandle();
  if (!window)
    return nullptr;
  // The keeper has no meta-object of its own, so it is told from the window's other children
  // (the windows of native child widgets among them) by its C++ type.
  for (QObject *child : window->children())
    if (auto *keeper = dynamic_cast<ForeignKeeper *>(child))
      return keeper;
  return nullptr;
}

} // namespace

void KeepForeignFrame(WindowFrame *frame, const QSize &device) {
  QWindow *window = frame->windowHandle();
  if (!window || KeeperOf(frame))
    return;
  window->installEventFilter(new ForeignKeeper(window, device));
  FitForeignFrame(frame, device);
}

void FitForeignFrame(WindowFrame *frame, const QSize &asked) {
  // A host may be larger than any window of ours may be: ours then covers the part it may.
  const QSize most = frame->surface()->maxDeviceSize();
  const QSize device = most.isValid() ? asked.boundedTo(most) : asked;
  frame->surface()->setFixedDeviceSize(device);
  const qreal ratio = frame->devicePixelRatio();
  frame->resize(qRound(device.width() / ratio), qRound(device.height() / ratio));
  frame->layoutClient();
  if (ForeignKeeper *keeper = KeeperOf(frame))
    keeper->setDeviceSize(device);
}

} // namespace qtbackend
