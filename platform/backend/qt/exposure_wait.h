// Waiting for a window just shown to be on the screen.
#pragma once

class QWidget;

namespace qtbackend {

// Handles the window system's events, holding input back for later, until the shown window
// is exposed or timeoutMs pass; whether it is exposed. What is drawn before the exposure is
// lost where a window manager maps the window in its own time, and a frame drawn then shows
// only when the window is next painted: after the hold that follows it.
bool WaitUntilExposed(QWidget *window, int timeoutMs);

} // namespace qtbackend
