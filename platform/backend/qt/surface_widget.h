// One window's client area on the screen: it shows the pixels we presented, one surface pixel
// to one device pixel, and nothing else; input over it becomes our events.
#pragma once

#include <QImage>
#include <QRegion>
#include <QWidget>

#include "platform/backend/backend.h"
#include "platform/backend/qt/x11_seam.h"

namespace qtbackend {

class EventSink;

class SurfaceWidget : public QWidget {
  Q_OBJECT

public:
  SurfaceWidget(backend::NativeId id, EventSink *sink, QWidget *parent);

  backend::NativeId id() const { return id_; }
  // Presents straight to its own X window from memory shared with the server (see
  // x11_surface.h), instead of through the window's backing store.
  bool direct() const { return direct_; }

  // Puts the rectangle of the surface on the screen now: read in place by the X server when
  // direct, otherwise copied once into the backing store.
  // The widget keeps reading the surface to repaint what was presented, until the next present
  // or attach names other pixels.
  void present(const backend::SurfaceView &surface, const RECT &area);
  // Returns once the X server has read what a direct present or repaint put from the surface.
  void awaitRead();
  // The window's pixels moved (or went: null); none of the new ones is presented yet.
  void attach(const backend::SurfaceView &surface);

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

  // The surface as the widget reads it: its own pixels, not a copy (null when it has none).
  QImage image() const;

  // A key pressed over this window came up while Qt gave the release to another widget.
  void reportRelease(UINT vk, Qt::KeyboardModifiers modifiers);

protected:
  QPaintEngine *paintEngine() const override;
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
  void paintDirect(const QRegion &asked);
  // Where direct puts go: asked of the server again when Qt made the native window anew.
  const X11Target &x11Target();
  // The part of a logical region that lies on the client area, in device pixels.
  QRegion devicePart(const QRegion &logical) const;
  // Reports Exposed for what of the asked device pixels was never presented.
  void askForUnpresented(const QRegion &asked);

  backend::NativeId id_;
  EventSink *sink_;
  const bool direct_;
  bool unread_ = false; // a direct put the server may not have carried out yet
  X11Target target_;
  backend::SurfaceView surface_; // the pixels last presented or attached
  QRegion presented_;            // device pixels of surface_ that were presented
  QSize reported_;
  QSize fixedDevice_; // invalid: none
  QSize maxDevice_;   // invalid: none
  bool sized_ = false;
  bool minimized_ = false;
  QRect ownPaint_; // device pixels of the repaint that present is making
};

} // namespace qtbackend
