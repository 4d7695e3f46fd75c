// The real XScreenSaver daemon on a display of the test's own, run as an unprivileged user (it
// refuses root) with a ~/.xscreensaver of the test's making, and driven by xscreensaver-command.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/x11/child_run.h"
#include "tests/x11/host_folders.h"
#include "tests/x11/test_user.h"

namespace x11test {

class XScreenSaverHost {
public:
  // The installed daemon, or empty.
  static std::string Program();
  // The whole ~/.xscreensaver: never blanking on its own, no lock, splash or fading, and
  // always the one display mode that `programs` names (a line of that resource).
  static std::string Settings(const std::string &programs);

  // Writes the settings into the user's home and starts the daemon there.
  XScreenSaverHost(const TestUser &user, const HostFolders &folders, const std::string &display,
                   const std::string &programs);
  // Tells the daemon to exit, and kills it if it does not.
  ~XScreenSaverHost();
  XScreenSaverHost(const XScreenSaverHost &) = delete;
  XScreenSaverHost &operator=(const XScreenSaverHost &) = delete;

  bool started() const { return run_ && run_->started(); }
  // Runs `xscreensaver-command -<what>` as the user; whether the daemon took it.
  bool command(const std::string &what);
  // Retries a command until the daemon, still starting, takes it.
  bool commandOnceReady(const std::string &what);
  // The daemon's log so far, for failure messages.
  std::string log() const;

private:
  std::vector<EnvChange> environment() const;
  ChildCommand asUser(const std::string &program, const std::vector<std::string> &args) const;

  TestUser user_;
  const HostFolders &folders_;
  std::string display_;
  std::unique_ptr<ChildRun> run_;
  int commands_ = 0;
};

} // namespace x11test
