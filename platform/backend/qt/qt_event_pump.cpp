// Our loop driving Qt's: input is gathered from Qt into our queue, never the other way round.
#include <QGuiApplication>
#include <QWindow>

#include <algorithm>
#include <climits>
#include <utility>

#include "platform/backend/qt/monotonic_clock.h"
#include "platform/backend/qt/qt_backend_impl.h"
#include "platform/backend/qt/x11_seam.h"
#include "platform/wintypes/winconst.h"

namespace qtbackend {
namespace {

constexpr int64_t kHostCheckMs = 100; // how often a foreign host's size is asked for
constexpr int64_t kGrabRetryMs = 50;

} // namespace

void QtBackend::post(const backend::Event &event) {
  queue_.push_back(event);
}

backend::NativeId QtBackend::rootOf(backend::NativeId id) const {
  const QtWindow *window = find(id);
  return window ? window->root : id;
}

// The X server refuses a grab until the window is viewable, which comes a little after show().
void QtBackend::retryGrabs() {
  const int64_t now = MonotonicMs();
  if (now < nextGrabTry_)
    return;
  nextGrabTry_ = now + kGrabRetryMs;
  const bool x11 = OnX11();
  for (auto &[id, window] : windows_) {
    if (!window->wantsGrab || window->grabbed || !window->frame || !window->frame->isVisible())
      continue;
    QWindow *native = window->frame->windowHandle();
    // Elsewhere Qt's own grab, taken at show(), is all there is.
    window->grabbed = !x11 || (native && native->setKeyboardGrabEnabled(true) &&
                               native->setMouseGrabEnabled(true));
  }
}

void QtBackend::followHosts() {
  const int64_t now = MonotonicMs();
  if (now < nextHostCheck_ || !hasForeignChildren())
    return;
  nextHostCheck_ = now + kHostCheckMs;
  std::vector<backend::NativeId> gone;
  for (auto &[id, window] : windows_) {
    if (window->kind != backend::WindowKind::ForeignChild || window->hostGone || !window->frame)
      continue;
    X11Geometry host;
    if (!QueryX11Window(window->host, &host)) {
      window->hostGone = true;
      gone.push_back(id);
      continue;
    }
    const QSize size(host.width, host.height);
    if (size == window->hostSize)
      continue;
    // Keep the margins the child had in its host: none, for a preview filling it.
    const QSize client =
        (window->surface->reportedSize() + size - window->hostSize).expandedTo(QSize(1, 1));
    window->hostSize = size;
    FitForeignFrame(window->frame, client);
  }
  // The server took our window with its host; nothing is left for our layer to destroy.
  for (const backend::NativeId id : gone) {
    destroyWindow(id);
    backend::Event destroyed;
    destroyed.type = backend::EventType::Destroyed;
    destroyed.window = id;
    post(destroyed);
  }
}

bool QtBackend::hasForeignChildren() const {
  return std::any_of(windows_.begin(), windows_.end(), [](const auto &entry) {
    return entry.second->kind == backend::WindowKind::ForeignChild && !entry.second->hostGone;
  });
}

void QtBackend::pump(QEventLoop::ProcessEventsFlags flags) {
  CheckDisplayConnection(); // before Qt finds the connection broken and exits on its own
  QCoreApplication::processEvents(flags);
  retryGrabs();
  followHosts();
  fitFramesToOuterSize();
}

// The outer size asked for is the frame's; a window manager adds its frame to the client.
void QtBackend::fitFramesToOuterSize() {
  for (auto &[id, window] : windows_) {
    WindowFrame *frame = window->frame;
    if (!window->fitToOuter || !frame || !frame->isVisible())
      continue;
    const QSize margins = frame->frameGeometry().size() - frame->size();
    if (margins.width() <= 0 && margins.height() <= 0)
      continue; // no frame known (yet, or ever on a bare X server)
    window->fitToOuter = false;
    frame->resize((window->outerSize - margins).expandedTo(QSize(1, 1)));
  }
}

bool QtBackend::pollEvent(backend::Event *out) {
  applyPendingShows();
  if (queue_.empty())
    pump(QEventLoop::AllEvents);
  if (queue_.empty())
    return false;
  *out = queue_.front();
  queue_.pop_front();
  return true;
}

void QtBackend::waitForEvents(int64_t timeoutMs) {
  applyPendingShows();
  if (!queue_.empty())
    return;
  const int64_t start = MonotonicMs();
  pump(QEventLoop::AllEvents);
  // A wake-up makes no event of ours: without its own end here, the wait would go on until
  // input or a timer, however long (a stopped room, an open dialog).
  while (queue_.empty() && !std::exchange(woken_, false)) {
    const int64_t now = MonotonicMs();
    int64_t wait = timeoutMs < 0 ? -1 : timeoutMs - (now - start);
    if (timeoutMs >= 0 && wait <= 0)
      return;
    // Hosts and grabs are looked after from here too, or a long wait would miss them.
    const bool grabPending = std::any_of(windows_.begin(), windows_.end(), [](const auto &e) {
      return e.second->wantsGrab && !e.second->grabbed && e.second->frame &&
             e.second->frame->isVisible();
    });
    const auto wakeBy = [&](int64_t due) {
      const int64_t until = std::max<int64_t>(0, due - now);
      wait = wait < 0 ? until : std::min(wait, until);
    };
    if (hasForeignChildren())
      wakeBy(nextHostCheck_);
    if (grabPending)
      wakeBy(nextGrabTry_);
    if (wait >= 0)
      wakeUp_.start(static_cast<int>(std::clamp<int64_t>(wait, 0, INT_MAX)));
    pump(QEventLoop::WaitForMoreEvents);
    wakeUp_.stop();
  }
}

} // namespace qtbackend
