// Presentation through a backing store of our own: each frame is drawn straight into the store's
// image between beginPaint and endPaint and flushed, with no widget and no second image.
#pragma once

#include <QBackingStore>
#include <QWindow>

#include "bench/baseline/scatter.h"

namespace baseline {

class StoreWindow : public QWindow {
public:
  StoreWindow();

protected:
  bool event(QEvent *event) override;
  void exposeEvent(QExposeEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  void frame();

  QBackingStore store_;
  Scatter scatter_;
  QImage fallback_; // drawn from when the store's paint device is not an image
  bool running_ = false;
};

} // namespace baseline
