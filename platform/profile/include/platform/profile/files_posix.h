// What the POSIX part of the profile files offers the rest of the Linux platform.
#pragma once

#include <string>

namespace platform::files {

// The user's folder that an XDG base-directory variable names when it holds an absolute path (a
// relative one is to be ignored), else `underHome` in the home folder; empty when there is no
// home to put it in. No trailing slash.
std::string UserFolder(const char *variable, const char *underHome);

// The user's configuration folder ($XDG_CONFIG_HOME or ~/.config), where the saver's folder is.
std::string ConfigFolder();

// Makes the folder and any missing parents, each with mode 0700 whatever the umask (the mode a
// user's XDG folders want). True when the folder exists afterwards.
bool MakePrivateFolders(const std::string &folder);

} // namespace platform::files
