// Our window inside another program's (a preview's host): what it needs beyond Qt's placing.
// Qt gives every window of a widget a cursor (the arrow, by default) and places windows in
// logical pixels, which round at a scale factor other than 1 (a 321-pixel host is 160.5 logical
// pixels at 2). A child of a foreign host has neither: it shows its host's cursor (XScreenSaver
// blanks it) and is exactly its host's size on the X server.
#pragma once

#include <QSize>

namespace qtbackend {

class WindowFrame;

// Takes over the frame's native window from now on: its size and its cursor. Call once, after
// the native window exists.
void KeepForeignFrame(WindowFrame *frame, const QSize &device);

// Makes the frame's window exactly `device` pixels, or as much of it as the surface's largest
// size allows; its client area reports that size too.
void FitForeignFrame(WindowFrame *frame, const QSize &device);

} // namespace qtbackend
