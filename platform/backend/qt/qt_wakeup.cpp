// A descriptor that a signal handler writes to ends our wait in Qt's loop.
#include <QSocketNotifier>

#include <unistd.h>

#include "platform/backend/qt/qt_backend_impl.h"

namespace qtbackend {

void QtBackend::watchWakeup(int fd) {
  if (fd == wakeDescriptor_)
    return;
  wakeNotifier_.reset();
  wakeDescriptor_ = fd;
  if (fd < 0)
    return;
  wakeNotifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
  // Read empty at once, or the notifier would fire again and again; its firing is what ends
  // the wait (even when it fired in a pump that did not wait), and the flag beside the
  // descriptor says why.
  QObject::connect(wakeNotifier_.get(), &QSocketNotifier::activated, [this, fd] {
    char bytes[64];
    while (read(fd, bytes, sizeof bytes) > 0) {
    }
    woken_ = true;
  });
}

} // namespace qtbackend
