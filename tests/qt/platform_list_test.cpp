// Which platforms the program tries, in order, for each way the environment can name displays.
#include <gtest/gtest.h>

#include "platform/backend/qt/platform_choice.h"

namespace {

struct PlatformListCase {
  const char *what;
  qtbackend::PlatformSources sources;
  const char *list;
  // GoogleTest finds this through the argument's type and prints the row's description where it
  // would otherwise dump the struct's bytes.
  friend void PrintTo(const PlatformListCase &c, std::ostream *out) { *out << c.what; }
};

qtbackend::PlatformSources Sources(std::string qpa, std::string x11, std::string wayland,
                                   std::string session = "", std::string desktops = "",
                                   std::string socket = "") {
  return {std::move(qpa),    std::move(x11),     std::move(wayland),
          std::move(socket), std::move(session), std::move(desktops)};
}

const PlatformListCase kCases[] = {
    {"nothing set: X11, which then says DISPLAY is not set", Sources("", "", ""), "xcb"},
    {"an X server only", Sources("", ":0", ""), "xcb"},
    {"a Wayland compositor only", Sources("", "", "wayland-0"), "wayland"},
    {"both, as under XWayland: X11 as Qt would", Sources("", ":0", "wayland-0"), "xcb"},
    {"a Wayland session with both", Sources("", ":0", "wayland-0", "wayland", "KDE"),
     "wayland;xcb"},
    {"a GNOME Wayland session keeps X11", Sources("", ":0", "wayland-0", "wayland", "ubuntu:GNOME"),
     "xcb"},
    {"QT_QPA_PLATFORM wins over the displays", Sources("offscreen", "", "wayland-0"), "offscreen"},
    // As hosts that draw a program behind their prompt start it: a connection, no name.
    {"a Wayland socket handed over, alone", Sources("", "", "", "", "", "7"), "wayland"},
    {"a Wayland socket beside an X server: X11 as Qt would", Sources("", ":0", "", "", "", "7"),
     "xcb"},
};

class PlatformListTable : public ::testing::TestWithParam<PlatformListCase> {};

TEST_P(PlatformListTable, NamesThePlatformsToTry) {
  EXPECT_EQ(qtbackend::PlatformList(GetParam().sources), GetParam().list) << GetParam().what;
}

// Each row becomes a test of its own, so a failure in one does not stop the others.
INSTANTIATE_TEST_SUITE_P(Environments, PlatformListTable, ::testing::ValuesIn(kCases));

} // namespace
