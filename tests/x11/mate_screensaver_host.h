// MATE's screen saver on a display of the test's own, in a D-Bus session of its own (it takes
// its commands over the session bus), with settings of the test's making, and driven by
// mate-screensaver-command.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>

#include "tests/x11/saver_host.h"

namespace x11test {

class MateScreenSaverHost : public SaverHost {
public:
  // The installed daemon, or empty when it, its command program or dbus-run-session is missing.
  static std::string Program();
  // Its settings (GLib's key file): never blanking on its own, no lock, and always the one
  // theme, a desktop entry's id as the host names it ("screensavers-" and the file's name in
  // applications/screensavers without ".desktop").
  static std::string Settings(const std::string &theme);

  // Writes the settings into the user's home and starts the daemon there, under
  // dbus-run-session.
  MateScreenSaverHost(const TestUser &user, const HostFolders &folders, const std::string &display,
                      const std::string &theme);
  // Tells the daemon to exit, and kills it if it does not.
  ~MateScreenSaverHost() override;

  bool started() const override { return run_ && run_->started(); }
  // Runs `mate-screensaver-command --<what>` as the user, on the daemon's bus.
  bool command(const std::string &what) override;
  bool kill() override;
  std::string log() const override;

private:
  std::vector<EnvChange> sessionEnvironment() const;
  // The daemon's process (the session's child), once it has written it.
  std::optional<pid_t> daemonPid() const;

  std::unique_ptr<ChildRun> run_; // dbus-run-session
};

} // namespace x11test
