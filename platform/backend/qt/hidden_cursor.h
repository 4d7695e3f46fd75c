// The cursor our windows show while ShowCursor keeps it hidden.
#pragma once

#include <QCursor>

namespace qtbackend {

// A cursor of one fully transparent image, on every platform. Qt 6.4 sends a Wayland
// compositor nothing for Qt::BlankCursor, and its arrow stays; on X11 Qt searches every cursor
// theme for one named "blank" before it makes a bitmap, files read before the saver's first
// frame.
QCursor HiddenCursor();

} // namespace qtbackend
