// The Qt window of one of our windows that has its own (top-level, pop-up or foreign-child):
// an optional menu bar on top and the surface below it, filling the rest. It turns the window
// system's requests (close, activation, minimising) into our events.
#pragma once

#include <QWidget>

#include "platform/backend/backend.h"

class QMenuBar;

namespace qtbackend {

class EventSink;
class SurfaceWidget;

class WindowFrame : public QWidget {
  Q_OBJECT

public:
  WindowFrame(backend::NativeId id, EventSink *sink, Qt::WindowFlags flags);

  SurfaceWidget *surface() const { return surface_; }
  QMenuBar *menuBar() const { return menuBar_; } // null when there is none
  QMenuBar *ensureMenuBar();
  void removeMenuBar();

  // Places the menu bar and the surface; reports a changed client size at once, shown or not.
  void layoutClient();

  // For a frame that will never hold a menu bar, over a surface drawn straight on the X server:
  // Qt then paints nothing of it and keeps no window-sized image for it.
  void paintNothing();

protected:
  QPaintEngine *paintEngine() const override;
  bool event(QEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  backend::NativeId id_;
  EventSink *sink_;
  SurfaceWidget *surface_;
  QMenuBar *menuBar_ = nullptr;
  bool paintsNothing_ = false;
};

} // namespace qtbackend
