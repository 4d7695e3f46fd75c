// The cursor our windows show while ShowCursor keeps it hidden.
#pragma once

#include <QCursor>
#include <QString>

namespace qtbackend {

// Qt's blank cursor on X11; on Wayland, where Qt 6.4 sends the compositor nothing for
// Qt::BlankCursor and its arrow stays, a cursor of one fully transparent image.
QCursor HiddenCursor(const QString &platformName);

} // namespace qtbackend
