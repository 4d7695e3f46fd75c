// The real XScreenSaver daemon on a display of the test's own, with a ~/.xscreensaver of the
// test's making, and driven by xscreensaver-command.
#pragma once

#include <memory>
#include <string>

#include "tests/x11/saver_host.h"

namespace x11test {

class XScreenSaverHost : public SaverHost {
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
  ~XScreenSaverHost() override;

  bool started() const override { return run_ && run_->started(); }
  // Runs `xscreensaver-command -<what>` as the user.
  bool command(const std::string &what) override;
  bool kill() override;
  std::string log() const override;

private:
  std::unique_ptr<ChildRun> run_;
};

} // namespace x11test
