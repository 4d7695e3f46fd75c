/*
 * Picks the font for a dialog template and turns its dialog units into pixels. The metrics passed
 * to DialogUnits fix both base sizes once, and each conversion scales by them and rounds.
 */
#include "platform/backend/qt/dialog_units.h"

#include <QFontDatabase>

namespace qtbackend {

QFont DialogFont(const platform::DialogTemplate &dialog) {
  const QString family = QString::fromUtf8(dialog.fontName ? dialog.fontName : "");
  QFont font;
  if (!family.isEmpty() && QFontDatabase::hasFamily(family)) {
    font = QFont(family);
  } else {
    font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setStyleHint(QFont::SansSerif);
  }
  if (dialog.pointSize > 0)
    font.setPointSize(dialog.pointSize);
  return font;
}

DialogUnits::DialogUnits(const QFontMetrics &metrics)
    : baseX_(metrics.horizontalAdvance(
                 QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
             52.0),
      baseY_(metrics.height()) {}

int DialogUnits::toX(int du) const {
  return qRound(du * baseX_ / 4);
}

int DialogUnits::toY(int du) const {
  return qRound(du * baseY_ / 8.0);
}

QRect DialogUnits::toRect(int x, int y, int cx, int cy) const {
  // With baseX_ 7, x 2 and cx 1 give left 4 and right 5, so width 1; converting cx alone would
  // give 2.
  const int left = toX(x), top = toY(y);
  return QRect(left, top, toX(x + cx) - left, toY(y + cy) - top);
}

} // namespace qtbackend
