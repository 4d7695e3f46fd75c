// The application object of the baseline: a frame is counted when the event in which a widget
// painted is done, that is when Qt has also flushed the painted pixels to the screen.
#pragma once

#include <QApplication>
#include <QSize>

namespace baseline {

class FrameApp : public QApplication {
public:
  using QApplication::QApplication;

  bool notify(QObject *receiver, QEvent *event) override;

private:
  int depth_ = 0;
  bool painted_ = false;
  QSize size_; // of the painted window, in device pixels
};

} // namespace baseline
