// The Qt backend: our windows as Qt widgets, driven by our own loop through pollEvent and
// waitForEvents; QApplication::exec() is never called.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/backend/qt/event_sink.h"
#include "platform/backend/qt/qt_window.h"
#include "platform/backend/qt/x11_seam.h"

class QFileDialog;
class QMenuBar;

namespace qtbackend {

class QtBackend final : public backend::Backend, private EventSink {
public:
  explicit QtBackend(std::unique_ptr<QApplication> app);
  ~QtBackend() override;

  bool createWindow(const backend::WindowSpec &request, backend::CreatedWindow *out) override;
  void destroyWindow(backend::NativeId id) override;
  void setWindowTitle(backend::NativeId id, const std::string &title) override;
  void setWindowIcon(backend::NativeId id,
                     const std::vector<backend::SurfaceView> &images) override;
  void setWindowGeometry(backend::NativeId id, int x, int y, int width, int height) override;
  void showWindow(backend::NativeId id, bool show, bool topmost) override;
  void setMenuBar(backend::NativeId id,
                  const std::vector<backend::MenuItemModel> &menuBar) override;
  void activateWindow(backend::NativeId id) override;
  void raiseWindow(backend::NativeId id) override;
  void setFullScreen(backend::NativeId id, bool fullScreen) override;
  void grabInput(backend::NativeId id, bool grab) override;
  void setControlText(backend::NativeId dialog, int controlId, const std::string &text) override;
  void setControlFocus(backend::NativeId dialog, int controlId) override;
  bool startFileDialog(const backend::FileDialogSpec &request) override;
  void present(backend::NativeId id, const backend::SurfaceView &surface,
               const RECT &area) override;
  void attachSurface(backend::NativeId id, const backend::SurfaceView &surface) override;
  void beginDrawing(backend::NativeId id) override;
  std::unique_ptr<backend::SurfaceMemory> allocateSurface(backend::NativeId id,
                                                          size_t count) override;

  bool pollEvent(backend::Event *out) override;
  void waitForEvents(int64_t timeoutMs) override;
  void watchWakeup(int fd) override;

  uint32_t tickCount() override;
  SYSTEMTIME localTime() override;
  void beep() override;
  void setCursorVisible(bool visible) override;
  backend::ScreenMetrics screenMetrics() override;
  backend::ScreenMetrics screenSizes() override;
  backend::Capabilities capabilities() override;
  backend::ForeignWindow lookUpForeignWindow(uintptr_t id) override;
  bool foreignWindowRect(uintptr_t id, RECT *out) override;

  // The widgets behind a window, for tests that look at what Qt shows; null when unknown.
  WindowFrame *frameOf(backend::NativeId id) const;
  SurfaceWidget *surfaceOf(backend::NativeId id) const;
  QMenuBar *menuBarOf(backend::NativeId id) const;
  DialogWidget *dialogOf(backend::NativeId id) const;

private:
  void post(const backend::Event &event) override;

  QtWindow *find(backend::NativeId id) const;
  qreal pixelRatio() const;
  bool createFrame(const backend::WindowSpec &request, backend::NativeId id, QtWindow *window);
  bool createChild(const backend::WindowSpec &request, backend::NativeId id, QtWindow *window);
  bool createDialog(const backend::WindowSpec &request, backend::NativeId id, QtWindow *window,
                    QSize *client);
  // The Qt window of one of ours, a frame or a dialog; null for a child or an unknown id.
  QWidget *windowWidgetOf(backend::NativeId id) const;
  void closeFileDialogs();
  void showFrame(QtWindow *window, bool show, bool topmost);
  void showFrameNow(QtWindow *window, bool topmost);
  // Windows asked to show since the last look at the event queue.
  void applyPendingShows();
  void showDialog(DialogWidget *dialog, bool show);
  void applyCursor(QtWindow *window);

  // One turn of Qt's event loop, and the work that follows it.
  void pump(QEventLoop::ProcessEventsFlags flags);
  backend::NativeId rootOf(backend::NativeId id) const;
  void retryGrabs();
  void takeGrab(QtWindow *window);
  void releaseGrab(QtWindow *window);
  void followHosts();
  void fitFramesToOuterSize();
  bool hasForeignChildren() const;

  std::unique_ptr<QApplication> app_;
  std::unique_ptr<CoverWatch> coverWatch_; // X11 only: tells when a window covers one of ours
  QTimer wakeUp_;
  std::unique_ptr<QSocketNotifier> wakeNotifier_; // the descriptor a signal wakes us by
  int wakeDescriptor_ = -1;
  // The descriptor became readable since the last wait ended: the next wait ends at once, for
  // its reason lies beside the descriptor, not in our queue.
  bool woken_ = false;
  std::map<backend::NativeId, std::unique_ptr<QtWindow>> windows_;
  backend::NativeId nextId_ = 1;
  std::deque<backend::Event> queue_;
  int64_t nextHostCheck_ = 0;
  int64_t nextGrabTry_ = 0;
  bool cursorHidden_ = false;
  int menuBarHeight_ = -1; // logical pixels, measured once
  // The file dialog being answered (one at a time: its answer names no dialog), and every one
  // not yet deleted.
  QPointer<QFileDialog> fileDialog_;
  std::vector<QPointer<QFileDialog>> fileDialogs_;
};

} // namespace qtbackend
