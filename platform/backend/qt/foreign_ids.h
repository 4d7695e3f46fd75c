// Whether Qt's platform can name windows of other programs: only X11 has window ids to give on
// the command line. Elsewhere the preview's host cannot be found, and the user is told why.
#pragma once

#include <string>

namespace qtbackend {

// Why no foreign window can be found on this Qt platform ("xcb", "wayland", "offscreen", ...);
// empty on X11.
std::string WhyNoForeignWindows(const std::string &platform);

// Writes that reason on standard error, the first time only: the lookup that fails for it
// ends the program with a beep, which says nothing about the cause.
void TellNoForeignWindows(const std::string &platform);

// Writes once on standard error that the host lies on another X screen than the display names.
// Qt gives a foreign window the display's screen and makes a child in it with that screen's
// visual, which the server refuses inside a window of another screen: nothing would show.
void TellHostOnAnotherScreen();

} // namespace qtbackend
