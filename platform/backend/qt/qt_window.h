// What the Qt backend keeps for each of our windows.
#pragma once

#include <QImage>
#include <QPointer>
#include <QSize>

#include <memory>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/backend/qt/dialog_widget.h"
#include "platform/backend/qt/surface_widget.h"
#include "platform/backend/qt/window_frame.h"

class QWindow;

namespace qtbackend {

struct QtWindow {
  backend::WindowKind kind = backend::WindowKind::TopLevel;
  HWND handle = nullptr;
  // The window whose activation a click here counts for: itself, or a child's frame window.
  backend::NativeId root = 0;
  // Windows with a Qt window of their own have a frame; a child is only a surface; a dialog is
  // its own widget, with neither.
  QPointer<WindowFrame> frame;
  QPointer<SurfaceWidget> surface;
  QPointer<DialogWidget> dialog;

  // A frame is put on the screen at the next look at the event queue, so that what its maker
  // settles right after the creation (the full-screen saver becoming topmost) is in place
  // before the window system first sees it.
  bool showPending = false;
  bool pendingTopmost = false;

  // As our layer asked: over the whole screen, and holding the keyboard and the pointer while
  // shown (granted by the X server only once the window is viewable).
  bool fullScreen = false;
  bool wantsGrab = false;
  bool grabbed = false;

  // A top-level window's outer size as asked for (logical pixels): the frame the window system
  // puts around it is known only once it is on the screen, and is then taken from the client.
  QSize outerSize;
  bool fitToOuter = false;

  // A foreign child follows its host, which another program owns.
  uintptr_t host = 0;
  std::unique_ptr<QWindow> hostWindow;
  QSize hostSize;
  bool hostGone = false;
};

} // namespace qtbackend
