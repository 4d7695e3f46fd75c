// The least a Qt window does to show: no text, no menu, one black paint.
#pragma once

#include <QWidget>

namespace baseline {

class BareWidget : public QWidget {
public:
  BareWidget();

protected:
  void paintEvent(QPaintEvent *event) override;
};

} // namespace baseline
