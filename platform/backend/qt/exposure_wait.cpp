/*
 * Runs the event loop in bounded waits until the window is exposed, destroyed or out of time.
 */
#include "platform/backend/qt/exposure_wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace qtbackend {

bool WaitUntilExposed(QWidget *window, int timeoutMs) {
  if (!window || !window->isVisible())
    return false;
  // Handling events may destroy the window; the QPointer then turns null and the loop ends.
  const QPointer<QWindow> native = window->window()->windowHandle();
  if (!native)
    return false;
  QElapsedTimer clock;
  clock.start();
  QTimer wakeUp; // ends the wait for events at the deadline
  wakeUp.setSingleShot(true);
  while (native && !native->isExposed()) {
    const qint64 left = timeoutMs - clock.elapsed();
    if (left <= 0)
      break;
    // With a timeout of 100 and 30 ms gone, the timer restarts for 70.
    wakeUp.start(static_cast<int>(left));
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents |
                                    QEventLoop::ExcludeUserInputEvents);
  }
  return native && native->isExposed();
}

} // namespace qtbackend
