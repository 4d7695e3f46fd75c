#include "platform/backend/qt/hidden_cursor.h"

#include <QPixmap>

namespace qtbackend {

QCursor HiddenCursor(const QString &platformName) {
  if (!platformName.startsWith(QLatin1String("wayland")))
    return QCursor(Qt::BlankCursor);
  QPixmap nothing(16, 16);
  nothing.fill(Qt::transparent);
  return QCursor(nothing, 0, 0);
}

} // namespace qtbackend
