// One window's client area on the screen: it shows the pixels we presented, one surface pixel
// to one device pixel, and nothing else; input over it becomes our events.
#pragma once

#include <QImage>
#include <QRegion>
#include <QWidget>

#include "platform/backend/backend.h"

namespace qtbackend {

class EventSink;

class SurfaceWidget : public QWidget {
  Q_OBJECT

public:
  SurfaceWidget(backend::NativeId id, EventSink *sink, QWidget *parent);

  backend::NativeId id() const { return id_; }

  // Copies the rectangle of COLORREF pixels into the image and puts it on the screen now.
  void present(const backend::SurfaceView &surface, const RECT &area);

  // The client size in device pixels, as last reported.
  QSize reportedSize() const { return reported_; }
  // Follows the widget's current size: resizes the image and reports Resized when it changed.
  void syncSize();
  // A minimised window reports a client area of 0 x 0; restoring reports the real one.
  void setMinimized(bool minimized);
  // A size the window system holds the window to, in device pixels: reported as it is instead
  // of the logical size times the ratio, which rounds.
  void setFixedDeviceSize(const QSize &size) { fixedDevice_ = size; }
  // The largest the client area may be, in device pixels: however large the window system
  // makes the widget, the image and the reported size stay within it.
  void setMaxDeviceSize(const QSize &size) { maxDevice_ = size; }
  QSize maxDeviceSize() const { return maxDevice_; }

  const QImage &image() const { return image_; }

  // A key pressed over this window came up while Qt gave the release to another widget.
  void reportRelease(UINT vk, Qt::KeyboardModifiers modifiers);

protected:
  bool event(QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;

private:
  QSize deviceSize() const;
  QRect toLogical(const QRect &device) const;
  QRect toDevice(const QRect &logical) const;
  void key(QKeyEvent *event);
  void mouse(backend::EventType type, QMouseEvent *event);
  void resizeImage(const QSize &size);

  backend::NativeId id_;
  EventSink *sink_;
  QImage image_;
  QRegion presented_; // device pixels that hold something we presented
  QSize reported_;
  QSize fixedDevice_; // invalid: none
  QSize maxDevice_;   // invalid: none
  bool sized_ = false;
  bool minimized_ = false;
  QRect ownPaint_; // device pixels of the repaint that present is making
};

} // namespace qtbackend
