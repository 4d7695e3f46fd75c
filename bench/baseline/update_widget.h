// Presentation by Qt's own repaint: the frame is drawn into an image of the widget's size in
// paintEvent, drawn onto the widget with drawImage, and the next frame asked for with update().
#pragma once

#include <QImage>
#include <QWidget>

#include "bench/baseline/scatter.h"

namespace baseline {

class UpdateWidget : public QWidget {
public:
  UpdateWidget();

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QImage image_;
  Scatter scatter_;
};

} // namespace baseline
