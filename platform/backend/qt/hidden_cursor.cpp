#include "platform/backend/qt/hidden_cursor.h"

#include <QPixmap>

namespace qtbackend {

QCursor HiddenCursor() {
  QPixmap nothing(16, 16);
  nothing.fill(Qt::transparent);
  return QCursor(nothing, 0, 0);
}

} // namespace qtbackend
