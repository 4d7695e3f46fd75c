// The project installed from its build tree into a prefix, as a user would install it.
#pragma once

#include <string>

namespace x11test {

// Runs `cmake --install` of the build tree into the prefix, its output in logPath; whether it
// succeeded.
bool InstallInto(const std::string &prefix, const std::string &logPath);

} // namespace x11test
