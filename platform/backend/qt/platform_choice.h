// Which of Qt's platform plugins shows our windows, decided before Qt starts: Qt aborts the
// process when it cannot open its platform, so a missing display must be found here first.
#pragma once

#include <string>

namespace qtbackend {

struct PlatformChoice {
  bool ok = false;
  std::string platform; // the entry to hand to Qt, options included ("xcb", "offscreen", ...)
  std::string reason;   // when !ok: why no display can be opened
};

// Reads the platform the way Qt does (-platform, then QT_QPA_PLATFORM, then the session type)
// and returns the first entry of that list whose plugin is installed and whose display answers.
PlatformChoice ChoosePlatform(int argc, char **argv);

// Makes Qt use the chosen entry: sets QT_QPA_PLATFORM and drops any -platform argument.
void ForcePlatform(const std::string &platform, int &argc, char **argv);

} // namespace qtbackend
