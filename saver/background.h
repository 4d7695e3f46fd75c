// The saver run in the background for an idle daemon such as swayidle: started at the idle
// timeout, remembered in the user's runtime directory, ended when the user is back.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace saver {

// Starts the first of the programs that exists as `PROGRAM /s`, in a session of its own, and
// returns once it runs; does nothing while the saver it started before still runs. The exit
// status for the wrapper; a failure says why on standard error.
int StartInBackground(const std::vector<std::filesystem::path> &programs,
                      const std::string &runtimeDir);

// Ends the saver that StartInBackground started, and waits until it has gone; a record naming
// any other process, or none, ends nothing. The exit status for the wrapper.
int StopInBackground(const std::vector<std::filesystem::path> &programs,
                     const std::string &runtimeDir);

} // namespace saver
