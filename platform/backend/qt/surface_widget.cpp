#include "platform/backend/qt/surface_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "platform/backend/qt/event_sink.h"
#include "platform/backend/qt/held_keys.h"
#include "platform/backend/qt/key_map.h"

namespace qtbackend {
namespace {

int ButtonIndex(Qt::MouseButton button) {
  switch (button) {
  case Qt::LeftButton:
    return 0;
  case Qt::RightButton:
    return 1;
  case Qt::MiddleButton:
    return 2;
  default:
    return -1;
  }
}

} // namespace

SurfaceWidget::SurfaceWidget(backend::NativeId id, EventSink *sink, QWidget *parent)
    : QWidget(parent), id_(id), sink_(sink), direct_(X11SurfacesAvailable()) {
  if (direct_) {
    // An X window of its own, which Qt leaves to us to paint.
    setAttribute(Qt::WA_NativeWindow);
    setAttribute(Qt::WA_PaintOnScreen);
  }
  // Everything we show comes from the image; Qt has nothing to erase or fill.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setAutoFillBackground(false);
  setMouseTracking(true);
  HeldKeys::Watch();
}

QSize SurfaceWidget::deviceSize() const {
  const qreal ratio = devicePixelRatio();
  const QSize size = fixedDevice_.isValid()
                         ? fixedDevice_
                         : QSize(qRound(width() * ratio), qRound(height() * ratio));
  return maxDevice_.isValid() ? size.boundedTo(maxDevice_) : size;
}

QRect SurfaceWidget::toLogical(const QRect &device) const {
  const qreal ratio = devicePixelRatio();
  return QRectF(device.x() / ratio, device.y() / ratio, device.width() / ratio,
                device.height() / ratio)
      .toAlignedRect();
}

QRect SurfaceWidget::toDevice(const QRect &logical) const {
  const qreal ratio = devicePixelRatio();
  return QRectF(logical.x() * ratio, logical.y() * ratio, logical.width() * ratio,
                logical.height() * ratio)
      .toAlignedRect();
}

QImage SurfaceWidget::image() const {
  if (!surface_.pixels || surface_.width <= 0 || surface_.height <= 0)
    return QImage();
  // Surface pixels are 0xFFRRGGBB, the layout of Format_RGB32.
  QImage image(reinterpret_cast<const uchar *>(surface_.pixels), surface_.width, surface_.height,
               qsizetype(surface_.width) * 4, QImage::Format_RGB32);
  image.setDevicePixelRatio(devicePixelRatio()); // one surface pixel to one device pixel
  return image;
}

void SurfaceWidget::syncSize() {
  const QSize size = deviceSize();
  presented_ &= QRect(QPoint(0, 0), size);
  // The first size is the one the window was created with; it is returned, not reported.
  if (!sized_) {
    sized_ = true;
    reported_ = size;
    return;
  }
  if (minimized_ || size == reported_)
    return;
  reported_ = size;
  backend::Event event;
  event.type = backend::EventType::Resized;
  event.window = id_;
  event.width = size.width();
  event.height = size.height();
  sink_->post(event);
}

void SurfaceWidget::setMinimized(bool minimized) {
  if (minimized == minimized_)
    return;
  minimized_ = minimized;
  if (!minimized) {
    reported_ = QSize();
    syncSize();
    return;
  }
  reported_ = QSize(0, 0);
  backend::Event event;
  event.type = backend::EventType::Resized;
  event.window = id_;
  sink_->post(event);
}

void SurfaceWidget::awaitRead() {
  if (!unread_)
    return;
  unread_ = false;
  WaitForX11Reads();
}

void SurfaceWidget::attach(const backend::SurfaceView &surface) {
  surface_ = surface;
  presented_ = QRegion();
}

void SurfaceWidget::present(const backend::SurfaceView &surface, const RECT &area) {
  syncSize();
  if (!surface.pixels || surface.width <= 0 || surface.height <= 0)
    return;
  if (surface.pixels != surface_.pixels || surface.width != surface_.width ||
      surface.height != surface_.height)
    attach(surface);
  const QRect bounds =
      QRect(0, 0, surface.width, surface.height) & QRect(QPoint(0, 0), deviceSize());
  const int left = std::clamp<long long>(area.left, bounds.left(), bounds.right() + 1);
  const int top = std::clamp<long long>(area.top, bounds.top(), bounds.bottom() + 1);
  const int right = std::clamp<long long>(area.right, left, bounds.right() + 1);
  const int bottom = std::clamp<long long>(area.bottom, top, bounds.bottom() + 1);
  const QRect rect(left, top, right - left, bottom - top);
  if (rect.isEmpty())
    return;
  presented_ += rect;
  if (!isVisible())
    return;
  if (direct_) {
    PutX11Surface(x11Target(), surface.pixels, surface.width, surface.height, rect);
    unread_ = true;
    return;
  }
  // Our own paint must not ask for what it is drawing; Qt may fold other dirty areas into it.
  const QRect logical = toLogical(rect);
  ownPaint_ = toDevice(logical);
  repaint(logical);
  ownPaint_ = QRect();
}

QPaintEngine *SurfaceWidget::paintEngine() const {
  return direct_ ? nullptr : QWidget::paintEngine();
}

void SurfaceWidget::paintEvent(QPaintEvent *event) {
  syncSize();
  if (direct_) {
    paintDirect(event->region());
    return;
  }
  QPainter painter(this);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  const QRect device(QPoint(0, 0), deviceSize());
  const QImage shown = image();
  // Only where the widget reaches past its surface (a resize not yet followed) is black drawn
  // first; elsewhere the one copy of the surface's pixels is all that is drawn. The painter is
  // clipped to the area being repainted, so no more than that is copied.
  if (!QRect(0, 0, shown.width(), shown.height()).contains(device))
    painter.fillRect(rect(), Qt::black);
  if (!shown.isNull())
    painter.drawImage(QPointF(0, 0), shown);
  askForUnpresented(devicePart(event->region()) - ownPaint_);
}

QRegion SurfaceWidget::devicePart(const QRegion &logical) const {
  const QRect device(QPoint(0, 0), deviceSize());
  QRegion out;
  for (const QRect &rect : logical)
    out += toDevice(rect) & device;
  return out;
}

void SurfaceWidget::askForUnpresented(const QRegion &asked) {
  const QRegion missing = asked - presented_;
  if (missing.isEmpty())
    return;
  const QRect box = missing.boundingRect();
  backend::Event exposed;
  exposed.type = backend::EventType::Exposed;
  exposed.window = id_;
  exposed.x = box.x();
  exposed.y = box.y();
  exposed.width = box.width();
  exposed.height = box.height();
  sink_->post(exposed);
}

void SurfaceWidget::paintDirect(const QRegion &asked) {
  const QRect bounds =
      QRect(0, 0, surface_.width, surface_.height) & QRect(QPoint(0, 0), deviceSize());
  const QRegion askedDevice = devicePart(asked);
  const X11Target &target = x11Target();
  for (const QRect &rect : askedDevice - bounds)
    FillX11Black(target, rect);
  // What was presented comes back from the surface; the rest is asked of the program.
  const QRegion shown = askedDevice & presented_ & bounds;
  for (const QRect &rect : shown)
    PutX11Surface(target, surface_.pixels, surface_.width, surface_.height, rect);
  unread_ = unread_ || !shown.isEmpty();
  askForUnpresented(askedDevice);
}

const X11Target &SurfaceWidget::x11Target() {
  const auto window = uint32_t(winId());
  if (target_.window != window || !target_.context)
    target_ = X11TargetFor(window);
  return target_;
}

void SurfaceWidget::resizeEvent(QResizeEvent *) {
  syncSize();
}

bool SurfaceWidget::event(QEvent *event) {
  // Taken before QWidget::event, which would spend Tab on moving the focus.
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
    key(static_cast<QKeyEvent *>(event));
    return true;
  }
  return QWidget::event(event);
}

void SurfaceWidget::key(QKeyEvent *event) {
  const UINT vk = VirtualKeyFor(event->key(), event->modifiers(), event->nativeVirtualKey());
  const bool press = event->type() == QEvent::KeyPress;
  // A held key repeats its press only, as on Windows; X11 pairs each repeat with a release.
  if (!press && event->isAutoRepeat())
    return;
  const bool system = IsSystemKey(vk, event->modifiers());
  backend::Event out;
  out.window = id_;
  out.vk = vk;
  if (press) {
    out.type = system ? backend::EventType::SysKeyDown : backend::EventType::KeyDown;
    out.repeat = event->isAutoRepeat();
  } else {
    out.type = system ? backend::EventType::SysKeyUp : backend::EventType::KeyUp;
  }
  sink_->post(out);
}

void SurfaceWidget::reportRelease(UINT vk, Qt::KeyboardModifiers modifiers) {
  backend::Event out;
  out.type = IsSystemKey(vk, modifiers) ? backend::EventType::SysKeyUp : backend::EventType::KeyUp;
  out.window = id_;
  out.vk = vk;
  sink_->post(out);
}

void SurfaceWidget::mouse(backend::EventType type, QMouseEvent *event) {
  backend::Event out;
  out.type = type;
  out.window = id_;
  if (type != backend::EventType::MouseMove) {
    out.button = ButtonIndex(event->button());
    if (out.button < 0)
      return;
  }
  const QPointF at = event->position() * devicePixelRatio();
  out.x = static_cast<int>(std::floor(at.x()));
  out.y = static_cast<int>(std::floor(at.y()));
  sink_->post(out);
}

void SurfaceWidget::mousePressEvent(QMouseEvent *event) {
  mouse(backend::EventType::ButtonDown, event);
}

// Without double-click messages, the second press of a double click is a press like the first.
void SurfaceWidget::mouseDoubleClickEvent(QMouseEvent *event) {
  mouse(backend::EventType::ButtonDown, event);
}

void SurfaceWidget::mouseReleaseEvent(QMouseEvent *event) {
  mouse(backend::EventType::ButtonUp, event);
}

void SurfaceWidget::mouseMoveEvent(QMouseEvent *event) {
  mouse(backend::EventType::MouseMove, event);
}

} // namespace qtbackend
