// A test of the real program on a headless weston of its own, with no X server at all.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/x11/child_run.h"
#include "tests/x11/ravelon_on_x.h"
#include "tests/x11/scratch.h"
#include "tests/x11/weston_server.h"

namespace x11test {

class ProgramOnWeston : public ::testing::Test {
protected:
  // Skips the test where weston is not installed and fails it where it does not start; callers
  // check IsSkipped() and HasFatalFailure() after it.
  void StartWeston(int width, int height) {
    ASSERT_TRUE(scratch_.ok());
    if (!WestonServer::Installed())
      GTEST_SKIP() << "weston is not installed (apt install weston qt6-wayland)";
    std::string why;
    weston_ = WestonServer::Start(scratch_, width, height, &why);
    ASSERT_TRUE(weston_) << why;
  }

  // The program on the compositor only, in the scratch folders, its standard error kept.
  ChildCommand ProgramCommand(const std::vector<std::string> &args = {}) const {
    ChildCommand command;
    command.program = RAVELON_PROGRAM;
    command.args = args;
    command.env = ProgramEnvironment(scratch_, std::nullopt);
    command.env.push_back({"WAYLAND_DISPLAY", WestonServer::Socket()});
    command.cwd = scratch_.work();
    command.stderrPath = StderrPath();
    return command;
  }
  std::string StderrPath() const { return scratch_.logs() + "/stderr"; }

  Scratch scratch_;
  std::unique_ptr<WestonServer> weston_;
};

} // namespace x11test
