// What the POSIX part of the profile files offers the rest of the Linux platform.
#pragma once

#include <string>

namespace platform::files {

// The folder that stands for the Windows directory, which POSIX has not: the user's
// configuration folder. Empty when there is none to name.
std::string ConfigFolder();

} // namespace platform::files
