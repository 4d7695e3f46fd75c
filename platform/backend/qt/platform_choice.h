// Which of Qt's platform plugins shows our windows, decided before Qt starts: Qt aborts the
// process when it cannot open its platform, so a missing display must be found here first.
#pragma once

#include <string>

#include "platform/backend/qt/x11_seam.h"

namespace qtbackend {

struct PlatformChoice {
  bool ok = false;
  std::string platform; // the entry to hand to Qt, options included ("xcb", "offscreen", ...)
  std::string reason;   // when !ok: why no display can be opened
  DisplayHold hold;     // keep until the QApplication exists
};

// Where the list of platforms to try is read from: the environment only, since Qt is given
// none of the user's command line (its words are the program's).
struct PlatformSources {
  std::string qpaPlatform;    // QT_QPA_PLATFORM
  std::string x11Display;     // DISPLAY
  std::string waylandDisplay; // WAYLAND_DISPLAY
  std::string waylandSocket;  // WAYLAND_SOCKET: a connection handed over by the parent
  std::string sessionType;    // XDG_SESSION_TYPE
  std::string desktops;       // XDG_CURRENT_DESKTOP and XDG_SESSION_DESKTOP
};

// The platforms to try, in order, separated by ';': what the user named, else Qt's default
// on Linux, with Wayland taken where it is the only display there is (named, or a socket
// handed over).
std::string PlatformList(const PlatformSources &sources);

// Reads the platform the way Qt does without arguments (QT_QPA_PLATFORM, then the displays and
// the session type) and returns the first entry of that list whose plugin is installed and
// whose display answers.
PlatformChoice ChoosePlatform();

// Makes Qt use the chosen entry, through QT_QPA_PLATFORM.
void ForcePlatform(const std::string &platform);

} // namespace qtbackend
