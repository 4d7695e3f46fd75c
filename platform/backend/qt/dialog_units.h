// A dialog template's font, and its dialog units in pixels of that font: a horizontal unit is a
// quarter of the average width of the letters, a vertical one an eighth of the font's height.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QRect>

#include "platform/wintypes/dialog_template.h"

namespace qtbackend {

// The template's font when the font database has it, else the desktop's sans-serif at the
// template's point size.
QFont DialogFont(const platform::DialogTemplate &dialog);

class DialogUnits {
public:
  explicit DialogUnits(const QFontMetrics &metrics);

  qreal baseX() const { return baseX_; }
  int baseY() const { return baseY_; }

  int toX(int du) const;
  int toY(int du) const;
  // Each edge is converted on its own, so controls that meet in dialog units meet in pixels.
  QRect toRect(int x, int y, int cx, int cy) const;

private:
  qreal baseX_;
  int baseY_;
};

} // namespace qtbackend
