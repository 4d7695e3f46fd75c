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

// Which layer the saver's surfaces take: the overlay, over everything, holding the keyboard
// and ending at input; or, where RAVELON_SAVER_LAYER=background asks for it (lock-screen hosts
// that draw a program behind their prompt), the background, under every window, taking no
// input and ending only when its connection closes.
enum class SaverLayer { Overlay, Background };

SaverLayer ChooseSaverLayer(const std::string &value);

// The same, read from RAVELON_SAVER_LAYER.
SaverLayer ChooseSaverLayer();

} // namespace waylandbackend
