/*
 * Repaints without end, each paint covering the whole widget, so Qt is told to skip the
 * background.
 */
#include "bench/baseline/update_widget.h"

namespace baseline {

UpdateWidget::UpdateWidget() {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
}

void UpdateWidget::paintEvent(QPaintEvent *) {
  scatter_.drawThrough(image_, this, size(), devicePixelRatio());
  update();
}

} // namespace baseline
