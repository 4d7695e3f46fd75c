// Creating, placing, showing and drawing our windows.
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

#include "platform/backend/app_ids.h"
#include "platform/backend/qt/exposure_wait.h"
#include "platform/backend/qt/menu_bar_sync.h"
#include "platform/backend/qt/pointer_grab.h"
#include "platform/backend/qt/qt_backend_impl.h"
#include "platform/backend/qt/x11_seam.h"

namespace qtbackend {
namespace {

// How long a window just shown may take to reach the screen; a window manager maps it in
// a few milliseconds.
constexpr int kExposureWaitMs = 1000;

// Qt's offscreen platform makes up frame margins that no window system draws.
bool HasRealFrames() {
  return QGuiApplication::platformName() != QLatin1String("offscreen");
}

// Geometry arrives in device pixels; Qt's widgets are placed in logical ones.
int Logical(int device, qreal ratio) {
  // Rounding means the way back may be a pixel off: 101 at ratio 2 becomes 51 logical, which is
  // 102 device pixels.
  return qRound(device / ratio);
}

// The handler keeps the bare sink pointer, so the sink must outlive the menu bar. A chosen command
// goes into the queue like other input and is not acted on inside Qt's menu code.
MenuCommandHandler CommandsFor(EventSink *sink, backend::NativeId id) {
  return [sink, id](UINT command) {
    backend::Event event;
    event.type = backend::EventType::MenuCommand;
    event.window = id;
    event.command = command;
    sink->post(event);
  };
}

} // namespace

QtBackend::QtBackend(std::unique_ptr<QApplication> app) : app_(std::move(app)) {
  wakeUp_.setSingleShot(true);
  wakeUp_.setTimerType(Qt::PreciseTimer);
  coverWatch_ = WatchCovers([this](uint32_t covered) {
    for (const auto &[id, window] : windows_) {
      if (window->frame && window->frame->internalWinId() == covered) {
        backend::Event event;
        event.type = backend::EventType::Obscured;
        event.window = id;
        post(event);
      }
    }
  });
}

QtBackend::~QtBackend() {
  closeFileDialogs();
  // Deleting a frame or a surface also deletes the child surfaces inside it. Their QPointers turn
  // null, so the loop skips them when it reaches their records.
  for (auto &[id, window] : windows_) {
    if (window->frame)
      delete window->frame.data();
    else if (window->dialog)
      delete window->dialog.data();
    else if (window->surface)
      delete window->surface.data();
  }
  // Done here because app_ is still alive; members go after this body. The frames are already
  // deleted, so a hostWindow is not destroyed before the frame window that is its child.
  windows_.clear();
}

// Null for an unknown id. The record is held by unique_ptr, so the pointer stays good until that
// window is destroyed.
QtWindow *QtBackend::find(backend::NativeId id) const {
  const auto it = windows_.find(id);
  return it == windows_.end() ? nullptr : it->second.get();
}

// Null also for children and dialogs, which have no frame, and for a frame whose widget Qt has
// already deleted.
WindowFrame *QtBackend::frameOf(backend::NativeId id) const {
  const QtWindow *window = find(id);
  return window ? window->frame.data() : nullptr;
}

SurfaceWidget *QtBackend::surfaceOf(backend::NativeId id) const {
  const QtWindow *window = find(id);
  return window ? window->surface.data() : nullptr;
}

QMenuBar *QtBackend::menuBarOf(backend::NativeId id) const {
  const WindowFrame *frame = frameOf(id);
  return frame ? frame->menuBar() : nullptr;
}

// The primary screen's ratio, for frames not yet on a screen; existing windows are asked for their
// own ratio instead.
qreal QtBackend::pixelRatio() const {
  const QScreen *screen = QGuiApplication::primaryScreen();
  return screen ? screen->devicePixelRatio() : 1.0;
}

// The record enters windows_ only when everything has succeeded. Until then find(id) does not know
// the window, which is why the helpers are handed the record itself.
bool QtBackend::createWindow(const backend::WindowSpec &request, backend::CreatedWindow *out) {
  auto window = std::make_unique<QtWindow>();
  window->kind = request.kind;
  window->handle = request.handle;
  const backend::NativeId id = nextId_;
  QSize client;
  bool made = false;
  if (request.kind == backend::WindowKind::Dialog) {
    made = createDialog(request, id, window.get(), &client);
  } else {
    made = request.kind == backend::WindowKind::Child ? createChild(request, id, window.get())
                                                      : createFrame(request, id, window.get());
    if (made)
      client = window->surface->reportedSize();
  }
  if (!made)
    return false;
  // A failed creation does not get here, so its number is used for the next window.
  ++nextId_;
  if (out) {
    out->id = id;
    out->clientWidth = client.width();
    out->clientHeight = client.height();
  }
  windows_[id] = std::move(window);
  return true;
}

bool QtBackend::createFrame(const backend::WindowSpec &request, backend::NativeId id,
                            QtWindow *window) {
  const bool foreign = request.kind == backend::WindowKind::ForeignChild;
  X11Geometry host;
  if (foreign && !QueryX11Window(request.foreignParent, &host))
    return false;
  Qt::WindowFlags flags = Qt::Window;
  if (request.kind != backend::WindowKind::TopLevel)
    flags |= Qt::FramelessWindowHint;
  if (request.topmost && !foreign)
    flags |= Qt::WindowStaysOnTopHint;
  auto *frame = new WindowFrame(id, this, flags);
  window->frame = frame;
  window->surface = frame->surface();
  window->root = id;
  frame->setWindowTitle(QString::fromUtf8(request.title.c_str()));
  if (request.kind != backend::WindowKind::TopLevel && X11SurfacesAvailable())
    frame->paintNothing();
  if (request.kind == backend::WindowKind::TopLevel && request.menuBar && !request.menuBar->empty())
    SyncMenuBar(frame->ensureMenuBar(), *request.menuBar, CommandsFor(this, id));
  if (foreign) {
    // A native window of ours inside the host's: the host's size comes from the X server.
    frame->setAttribute(Qt::WA_NativeWindow);
    frame->winId();
    window->host = request.foreignParent;
    window->hostWindow.reset(QWindow::fromWinId(static_cast<WId>(request.foreignParent)));
    window->hostSize = QSize(host.width, host.height);
    frame->windowHandle()->setParent(window->hostWindow.get());
  }
  const qreal ratio = pixelRatio();
  const QSize most(request.maxWidth, request.maxHeight);
  if (!most.isEmpty()) {
    frame->surface()->setMaxDeviceSize(most);
    if (!foreign) // a foreign child's size is kept on the X server, in device pixels
      frame->setMaximumSize(Logical(most.width(), ratio), Logical(most.height(), ratio));
  }
  frame->move(Logical(request.x, ratio), Logical(request.y, ratio));
  if (foreign) {
    KeepForeignFrame(frame, QSize(request.width, request.height));
    return true;
  }
  frame->resize(Logical(request.width, ratio), Logical(request.height, ratio));
  if (request.kind == backend::WindowKind::TopLevel) {
    window->outerSize = frame->size();
    window->fitToOuter = HasRealFrames();
  }
  frame->layoutClient();
  applyCursor(window);
  return true;
}

bool QtBackend::createChild(const backend::WindowSpec &request, backend::NativeId id,
                            QtWindow *window) {
  // The parent must have a surface to hold the child, so a dialog cannot be one.
  const QtWindow *parent = find(request.parent);
  if (!parent || !parent->surface)
    return false;
  auto *surface = new SurfaceWidget(id, this, parent->surface);
  // Keys go to the top-level window's surface; our layer routes them to the focus window.
  surface->setFocusPolicy(Qt::NoFocus);
  surface->hide(); // stays hidden when its parent is shown, until shown itself
  window->surface = surface;
  // Copied rather than looked up through the parents: a child of a child gets the same root as its
  // parent.
  window->root = parent->root;
  const qreal ratio = parent->surface->devicePixelRatio();
  if (request.maxWidth > 0 && request.maxHeight > 0)
    surface->setMaxDeviceSize(QSize(request.maxWidth, request.maxHeight));
  surface->setGeometry(Logical(request.x, ratio), Logical(request.y, ratio),
                       Logical(request.width, ratio), Logical(request.height, ratio));
  // The first syncSize records the size without posting Resized; createWindow then returns it to
  // the caller.
  surface->syncSize();
  return true;
}

void QtBackend::destroyWindow(backend::NativeId id) {
  const auto it = windows_.find(id);
  if (it == windows_.end())
    return;
  // Held to the end of the function, so that a foreign child's hostWindow outlives the frame,
  // whose native window is its child.
  const std::unique_ptr<QtWindow> window = std::move(it->second);
  // Erased before the widgets are deleted, so a call made back into the backend during the
  // deletion no longer finds this window.
  windows_.erase(it);
  // Deleting a widget releases its grabs; a frame takes its surface, menu bar and children.
  if (window->frame)
    delete window->frame.data();
  else if (window->dialog)
    delete window->dialog.data();
  else if (window->surface)
    delete window->surface.data();
}

void QtBackend::setWindowTitle(backend::NativeId id, const std::string &title) {
  if (QWidget *frame = windowWidgetOf(id))
    frame->setWindowTitle(QString::fromUtf8(title.c_str()));
}

void QtBackend::setWindowIcon(backend::NativeId id,
                              const std::vector<backend::SurfaceView> &images) {
  QWidget *frame = windowWidgetOf(id);
  if (!frame)
    return;
  QIcon icon;
  for (const backend::SurfaceView &view : images) {
    if (view.width <= 0 || view.height <= 0 || !view.pixels)
      continue;
    // The pixels are in the image's own layout, and the caller's: the icon keeps a copy.
    icon.addPixmap(
        QPixmap::fromImage(QImage(reinterpret_cast<const uchar *>(view.pixels), view.width,
                                  view.height, qsizetype(view.width) * 4, QImage::Format_RGB32)
                               .copy()));
  }
  if (!icon.isNull())
    frame->setWindowIcon(icon);
}

void QtBackend::setWindowGeometry(backend::NativeId id, int x, int y, int width, int height) {
  QtWindow *window = find(id);
  if (!window || !window->surface)
    return;
  if (WindowFrame *frame = window->frame) {
    const qreal ratio = frame->devicePixelRatio();
    frame->move(Logical(x, ratio), Logical(y, ratio));
    // A frame that is not on the screen has no margins to measure yet; they count as 0 and the
    // correction is left to fitToOuter.
    const QSize margins = frame->isVisible() && HasRealFrames()
                              ? frame->frameGeometry().size() - frame->size()
                              : QSize(0, 0);
    const QSize outer(Logical(width, ratio), Logical(height, ratio));
    // An outer size of 816x639 with margins of 16x39 gives a client of 800x600. A window smaller
    // than its margins still keeps one pixel.
    frame->resize((outer - margins).expandedTo(QSize(1, 1)));
    if (window->kind == backend::WindowKind::TopLevel) {
      window->outerSize = outer;
      // Set again only when no margins were taken off above; otherwise they would be subtracted
      // twice.
      window->fitToOuter = HasRealFrames() && margins.isNull();
    }
    frame->layoutClient();
    return;
  }
  SurfaceWidget *surface = window->surface;
  const qreal ratio = surface->devicePixelRatio();
  surface->setGeometry(Logical(x, ratio), Logical(y, ratio), Logical(width, ratio),
                       Logical(height, ratio));
  // Qt holds back the resize event of a hidden widget until it is shown, so the new size is
  // reported from here. An unchanged size posts nothing.
  surface->syncSize();
}

// Topmost matters for frames alone. Dialogs and children are handled at once, while a hidden frame
// may have its show put off.
void QtBackend::showWindow(backend::NativeId id, bool show, bool topmost) {
  QtWindow *window = find(id);
  if (!window)
    return;
  if (window->frame)
    showFrame(window, show, topmost);
  else if (window->dialog)
    showDialog(window->dialog, show);
  else if (window->surface)
    window->surface->setVisible(show);
}

void QtBackend::showFrame(QtWindow *window, bool show, bool topmost) {
  WindowFrame *frame = window->frame;
  // Dropped on each call, so a show followed by a hide before the next look at the queue puts
  // nothing on the screen.
  window->showPending = false;
  if (!show) {
    releaseGrab(window);
    frame->hide();
    return;
  }
  if (window->kind == backend::WindowKind::ForeignChild) {
    frame->show();
    return;
  }
  // A hidden frame is only marked here. applyPendingShows does the rest, at the next poll, wait,
  // present or activation.
  if (!frame->isVisible()) {
    window->showPending = true;
    window->pendingTopmost = topmost;
    return;
  }
  showFrameNow(window, topmost);
}

void QtBackend::applyPendingShows() {
  for (auto &[id, window] : windows_) {
    if (window->showPending && window->frame) {
      // Cleared before showing, so that a nested call would not show the same frame again.
      window->showPending = false;
      showFrameNow(window.get(), window->pendingTopmost);
      // The next present may begin a hold: the window must be on the screen by then.
      WaitUntilExposed(window->frame, kExposureWaitMs);
    }
  }
}

void QtBackend::showFrameNow(QtWindow *window, bool topmost) {
  WindowFrame *frame = window->frame;
  // Changing a window flag hides a visible widget, so this comes before the show and is skipped
  // when nothing changes.
  if (frame->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != topmost)
    frame->setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
  if (window->fullScreen)
    frame->showFullScreen();
  else
    frame->show();
  // The id is read after the show, since a changed flag may have given the frame a new native
  // window.
  if (topmost && coverWatch_)
    coverWatch_->watch(static_cast<uint32_t>(frame->winId()));
  frame->raise();
  frame->activateWindow();
  if (window->wantsGrab)
    takeGrab(window);
}

void QtBackend::takeGrab(QtWindow *window) {
  WindowFrame *frame = window->frame;
  frame->surface()->grabKeyboard();
  if (CanGrabPointer(frame))
    frame->surface()->grabMouse();
  window->grabbed = false; // the X server grants it once the window is viewable
  // Lets retryGrabs try in the next pump instead of sitting out the rest of its 50 ms interval.
  nextGrabTry_ = 0;
}

// The caller must have checked the frame. wantsGrab is left set, so a window hidden and shown
// again takes its grab back in showFrameNow.
void QtBackend::releaseGrab(QtWindow *window) {
  if (!window->wantsGrab)
    return;
  SurfaceWidget *surface = window->frame->surface();
  surface->releaseKeyboard();
  surface->releaseMouse();
  window->grabbed = false;
}

void QtBackend::setFullScreen(backend::NativeId id, bool fullScreen) {
  QtWindow *window = find(id);
  if (!window || !window->frame || window->kind == backend::WindowKind::ForeignChild ||
      window->fullScreen == fullScreen)
    return;
  window->fullScreen = fullScreen;
  // The full-screen saver's own app_id, which Qt's Wayland plugin reads when the window is
  // shown: the compositor's rules for the application do not hold for it.
  QGuiApplication::setDesktopFileName(
      QString::fromLatin1(fullScreen ? backend::kSaverApplicationId : backend::kApplicationId));
  if (!window->frame->isVisible())
    return; // taken at the show
  if (fullScreen)
    window->frame->showFullScreen();
  else
    window->frame->showNormal();
}

void QtBackend::grabInput(backend::NativeId id, bool grab) {
  QtWindow *window = find(id);
  if (!window || !window->frame || window->wantsGrab == grab)
    return;
  // Must come before the assignment below: releaseGrab does nothing once wantsGrab is false.
  if (!grab)
    releaseGrab(window);
  window->wantsGrab = grab;
  // For a frame not yet visible the wish is just noted, and showFrameNow takes the grab.
  if (grab && window->frame->isVisible())
    takeGrab(window);
}

void QtBackend::raiseWindow(backend::NativeId id) {
  if (QWidget *frame = windowWidgetOf(id); frame && frame->isVisible())
    frame->raise();
}

void QtBackend::activateWindow(backend::NativeId id) {
  // Without this a frame whose show is still pending would count as hidden, and the request would
  // be lost.
  applyPendingShows();
  QWidget *frame = windowWidgetOf(id);
  if (!frame || !frame->isVisible())
    return;
  frame->raise();
  frame->activateWindow();
}

void QtBackend::setMenuBar(backend::NativeId id,
                           const std::vector<backend::MenuItemModel> &menuBar) {
  QtWindow *window = find(id);
  // Other kinds of window are ignored, as in createFrame, where only a top-level window gets a
  // menu bar.
  if (!window || window->kind != backend::WindowKind::TopLevel || !window->frame)
    return;
  WindowFrame *frame = window->frame;
  if (menuBar.empty()) {
    frame->removeMenuBar();
    return;
  }
  SyncMenuBar(frame->ensureMenuBar(), menuBar, CommandsFor(this, id));
  frame->layoutClient(); // the bar may have wrapped onto another line, or be new
}

void QtBackend::present(backend::NativeId id, const backend::SurfaceView &surface,
                        const RECT &area) {
  applyPendingShows();
  SurfaceWidget *widget = surfaceOf(id);
  if (!widget)
    return;
  // The frame must be on the screen while the caller busy-waits. A direct put goes on a
  // connection of its own, sent at once; what Qt holds (a raise, a map, a copy into the backing
  // store) is sent now too, a raise before the put that it uncovers.
  if (widget->direct())
    FlushX11();
  widget->present(surface, area);
  if (!widget->direct())
    FlushX11();
}

void QtBackend::beginDrawing(backend::NativeId id) {
  // Waits if pixels were handed to the X server since the last wait; drawing over them too early
  // could change a picture still being read.
  if (SurfaceWidget *widget = surfaceOf(id))
    widget->awaitRead();
}

std::unique_ptr<backend::SurfaceMemory> QtBackend::allocateSurface(backend::NativeId id,
                                                                   size_t count) {
  SurfaceWidget *widget = surfaceOf(id);
  // Shared memory helps only a surface painted directly through X11. If it cannot be had, or the
  // id has no surface, heap memory is returned instead.
  if (widget && widget->direct())
    if (std::unique_ptr<backend::SurfaceMemory> shared = AllocateX11Surface(count))
      return shared;
  return backend::HeapSurfaceMemory(count);
}

// The widget keeps the pixel pointer and reads it in later repaints, so the memory must live as
// long as it is attached. What was presented before is forgotten, and a repaint asks for it anew.
void QtBackend::attachSurface(backend::NativeId id, const backend::SurfaceView &surface) {
  if (SurfaceWidget *widget = surfaceOf(id))
    widget->attach(surface);
}

} // namespace qtbackend
