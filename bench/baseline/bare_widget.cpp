#include "bench/baseline/bare_widget.h"

#include <QPainter>

namespace baseline {

BareWidget::BareWidget() {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
}

void BareWidget::paintEvent(QPaintEvent *) {
  QPainter(this).fillRect(rect(), Qt::black);
}

} // namespace baseline
