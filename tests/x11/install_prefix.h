// The project installed from its build tree into a prefix, as a user would install it.
#pragma once

#include <optional>
#include <string>

namespace x11test {

// Runs `cmake --install` of the build tree into the prefix, its output in logPath; whether it
// succeeded.
bool InstallInto(const std::string &prefix, const std::string &logPath);

// The prefix of an installed Ravelon that the tests of an install run against instead of
// installing this build themselves: RAVELON_INSTALLED_PREFIX, which the package test sets to
// /usr, or nullopt.
std::optional<std::string> InstalledPrefix();

} // namespace x11test
