#include "platform/backend/qt/window_frame.h"

#include <QCloseEvent>
#include <QMenuBar>

#include <algorithm>

#include "platform/backend/qt/event_sink.h"
#include "platform/backend/qt/surface_widget.h"
#include "platform/wintypes/winconst.h"

namespace qtbackend {

WindowFrame::WindowFrame(backend::NativeId id, EventSink *sink, Qt::WindowFlags flags)
    : QWidget(nullptr, flags), id_(id), sink_(sink), surface_(new SurfaceWidget(id, sink, this)) {
  setAttribute(Qt::WA_NoSystemBackground); // menu bar and surface cover it all
  surface_->setFocusPolicy(Qt::StrongFocus);
  surface_->setFocus();
}

void WindowFrame::paintNothing() {
  paintsNothing_ = true;
  setAttribute(Qt::WA_PaintOnScreen);
}

QPaintEngine *WindowFrame::paintEngine() const {
  return paintsNothing_ ? nullptr : QWidget::paintEngine();
}

QMenuBar *WindowFrame::ensureMenuBar() {
  if (!menuBar_) {
    // A menu bar is painted by Qt, into an image of the window.
    paintsNothing_ = false;
    setAttribute(Qt::WA_PaintOnScreen, false);
    menuBar_ = new QMenuBar(this);
    // In the window, always: the client area is what the menu bar leaves.
    menuBar_->setNativeMenuBar(false);
    menuBar_->show();
  }
  return menuBar_;
}

void WindowFrame::removeMenuBar() {
  delete menuBar_;
  menuBar_ = nullptr;
  layoutClient();
}

void WindowFrame::layoutClient() {
  int top = 0;
  if (menuBar_) {
    top = menuBar_->heightForWidth(width());
    if (top < 0)
      top = menuBar_->sizeHint().height();
    menuBar_->setGeometry(0, 0, width(), top);
  }
  surface_->setGeometry(0, top, width(), std::max(0, height() - top));
  surface_->syncSize();
}

void WindowFrame::resizeEvent(QResizeEvent *) {
  // The X server lets any client resize our window past the size hints the window manager
  // keeps to: the window is given back the largest size it may have before anything is drawn
  // at the size it was given.
  const QSize allowed = size().boundedTo(maximumSize());
  if (allowed != size())
    resize(allowed);
  layoutClient();
}

bool WindowFrame::event(QEvent *event) {
  switch (event->type()) {
  case QEvent::WindowActivate:
  case QEvent::WindowDeactivate: {
    backend::Event out;
    out.type = event->type() == QEvent::WindowActivate ? backend::EventType::FocusIn
                                                       : backend::EventType::FocusOut;
    out.window = id_;
    sink_->post(out);
    break;
  }
  case QEvent::WindowStateChange:
    surface_->setMinimized(isMinimized());
    break;
  default:
    break;
  }
  return QWidget::event(event);
}

// The window stays: whether it closes is our layer's decision.
void WindowFrame::closeEvent(QCloseEvent *event) {
  event->ignore();
  backend::Event out;
  out.type = backend::EventType::CloseRequested;
  out.window = id_;
  sink_->post(out);
}

} // namespace qtbackend
