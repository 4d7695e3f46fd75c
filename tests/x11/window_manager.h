// A window manager (openbox) on the test's server, for what only a managed desktop shows:
// frames around windows, full-screen and above states, focus given to new windows.
#pragma once

#include <memory>
#include <string>

#include "tests/x11/child_run.h"
#include "tests/x11/scratch.h"
#include "tests/x11/x_client.h"

namespace x11test {

class WindowManager {
public:
  static bool Installed();
  // Starts openbox on the display, with a home of the scratch's, and waits until it manages the
  // screen; null with the reason in *why.
  static std::unique_ptr<WindowManager> Start(const std::string &display, const Scratch &scratch,
                                              XClient &x, std::string *why);

private:
  explicit WindowManager(std::unique_ptr<ChildRun> run) : run_(std::move(run)) {}
  std::unique_ptr<ChildRun> run_;
};

} // namespace x11test
