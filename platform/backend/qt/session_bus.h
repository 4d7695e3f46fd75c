// The D-Bus session bus, which Qt's accessibility bridge and desktop themes ask for. Where there
// is none, libdbus "autolaunches" one: dbus-launch opens a window on the display, writes under
// ~/.dbus and leaves a dbus-daemon running after the program has ended. A screen saver that a
// host without a bus starts again and again would leave one daemon a run. So where no bus can be
// reached, the program tells libdbus of an address that reaches none, and Qt goes without.
#pragma once

#include <string>

namespace qtbackend {

struct SessionBusSources {
  std::string address;    // DBUS_SESSION_BUS_ADDRESS
  std::string runtimeDir; // XDG_RUNTIME_DIR, where a user's bus listens at "bus"
};

// The address libdbus is to use instead of starting a bus, or "" to leave it be: where an
// address is named, or the user's bus socket exists, the bus is the one there.
std::string SessionBusStandIn(const SessionBusSources &sources);

// Reads the environment, and sets DBUS_SESSION_BUS_ADDRESS to the stand-in where one is needed.
// Called before Qt starts.
void KeepSessionBusUnstarted();

} // namespace qtbackend
