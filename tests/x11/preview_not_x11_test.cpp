// A preview asked for where the display is not X11 (a Wayland session, or Qt's offscreen
// platform here) cannot find its host window by number: it says so in one line, beeps and ends,
// instead of ending with nothing to read.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/x11/child_run.h"
#include "tests/x11/ravelon_on_x.h"
#include "tests/x11/scratch.h"

namespace x11test {
namespace {

TEST(PreviewNotX11, SaysInOneLineThatItNeedsAnX11Window) {
  Scratch scratch;
  ASSERT_TRUE(scratch.ok());
  ChildCommand command;
  command.program = RAVELON_PROGRAM;
  command.args = {"/p", "1234"};
  command.env = ProgramEnvironment(scratch, std::nullopt);
  for (EnvChange &change : command.env)
    if (change.name == "QT_QPA_PLATFORM")
      change.value = "offscreen";
  command.cwd = scratch.work();
  command.stdoutPath = scratch.logs() + "/stdout";
  command.stderrPath = scratch.logs() + "/stderr";
  ChildRun run(command);
  ASSERT_TRUE(run.started()) << run.error();
  ASSERT_TRUE(run.waitExit(kWaitMs)) << "the program did not end";
  const std::string err = ReadFile(scratch.logs() + "/stderr").value_or("");
  EXPECT_TRUE(run.exited()) << run.describe() << "\n" << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("X11 window id"), std::string::npos) << err;
  EXPECT_EQ(FilesUnder(scratch.config()), std::set<std::string>{}) << "the settings were touched";
}

} // namespace
} // namespace x11test
