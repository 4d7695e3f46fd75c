/*
 * Runs openbox as a child on a given display and returns it only once it manages the screen.
 * Readiness is read through the test's own X connection, so x must be connected to that same
 * display, or the wait would watch another root window.
 */
#include "tests/x11/window_manager.h"

#include <unistd.h>

#include "tests/x11/ravelon_on_x.h"

namespace x11test {
namespace {

constexpr char kOpenbox[] = "/usr/bin/openbox";

} // namespace

bool WindowManager::Installed() {
  return access(kOpenbox, X_OK) == 0;
}

std::unique_ptr<WindowManager> WindowManager::Start(const std::string &display,
                                                    const Scratch &scratch, XClient &x,
                                                    std::string *why) {
  ChildCommand command;
  command.program = kOpenbox;
  // Without a session manager connection, openbox stays apart from any desktop session the tests
  // are started from.
  command.args = {"--sm-disable"};
  command.env = {{"DISPLAY", display}, {"HOME", scratch.home()}, {"XAUTHORITY", std::nullopt}};
  command.stdoutPath = scratch.logs() + "/openbox.out";
  command.stderrPath = scratch.logs() + "/openbox.err";
  auto run = std::make_unique<ChildRun>(command);
  if (!run->started()) {
    *why = "openbox did not start: " + run->error();
    return nullptr;
  }
  // A window manager names its check window on the root once it manages the screen.
  if (!WaitUntil([&] { return !x.values(x.root(), "_NET_SUPPORTING_WM_CHECK").empty(); })) {
    *why = "openbox does not manage the screen: " + run->describe();
    return nullptr;
  }
  return std::unique_ptr<WindowManager>(new WindowManager(std::move(run)));
}

} // namespace x11test
