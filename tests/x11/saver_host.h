// A screen-saver host on a display of the test's own, run as an unprivileged user (the hosts
// refuse root) in a session of that user on our server alone, and driven by its command program.
#pragma once

#include <string>
#include <vector>

#include "tests/x11/child_run.h"
#include "tests/x11/host_folders.h"
#include "tests/x11/test_user.h"

namespace x11test {

class SaverHost {
public:
  SaverHost(const TestUser &user, const HostFolders &folders, const std::string &display);
  virtual ~SaverHost() = default;
  SaverHost(const SaverHost &) = delete;
  SaverHost &operator=(const SaverHost &) = delete;

  virtual bool started() const = 0;
  // Tells the host, through its command program, to `activate` (blank the screen now) or to
  // `deactivate`; whether the host took it.
  virtual bool command(const std::string &what) = 0;
  // Retries a command until the host, still starting, takes it.
  bool commandOnceReady(const std::string &what);
  // Ends the host at once (SIGKILL), as a crash would; false when it was not running.
  virtual bool kill() = 0;
  // The host's log so far, for failure messages.
  virtual std::string log() const = 0;

protected:
  // The user's session: nothing of the desktop or the home that runs the tests. The PATH holds
  // no folder of ours: the wrapper finds the program on its own.
  std::vector<EnvChange> environment() const;
  // The program run as the user in the home, in that environment.
  ChildCommand asUser(const std::string &program, const std::vector<std::string> &args) const;
  // Runs a command program as the user to its end, its output in the logs; whether it
  // succeeded.
  bool runCommand(ChildCommand command);

  TestUser user_;
  const HostFolders &folders_;
  std::string display_;

private:
  int commands_ = 0;
};

} // namespace x11test
