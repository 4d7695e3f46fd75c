// Which backend the full-screen saver starts on, decided from the environment alone: the
// Wayland one, whose display may offer no layer shell, must be chosen before any connection is
// made, since a socket handed over in WAYLAND_SOCKET can be connected to only once.
#pragma once

#include <string>

namespace waylandbackend {

struct SaverDisplaySources {
  std::string qpaPlatform;    // QT_QPA_PLATFORM
  std::string waylandDisplay; // WAYLAND_DISPLAY
  std::string waylandSocket;  // WAYLAND_SOCKET
};

enum class SaverBackend {
  Qt,             // no Wayland display, or the user named another Qt platform
  LayerShell,     // the Wayland display by name: its layer shell, else Qt on the same display
  LayerShellOnly, // a socket handed over: consumed by the first connection, so no second try
};

SaverBackend ChooseSaverBackend(const SaverDisplaySources &sources);

// The same, read from the process's environment.
SaverBackend ChooseSaverBackend();

} // namespace waylandbackend
