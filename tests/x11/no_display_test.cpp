// Where no display can be opened the program ends with a status that says so and one line on
// standard error, not with a signal and a core file.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/x11/child_run.h"
#include "tests/x11/ravelon_on_x.h"
#include "tests/x11/scratch.h"

namespace x11test {
namespace {

class NoDisplay : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(NoDisplay, EndsWithOneLineAndAFailureStatus) {
  Scratch scratch;
  ASSERT_TRUE(scratch.ok());
  ChildCommand command;
  command.program = RAVELON_PROGRAM;
  command.args = GetParam();
  command.env = ProgramEnvironment(scratch, std::nullopt);
  command.cwd = scratch.work();
  command.stdoutPath = scratch.logs() + "/stdout";
  command.stderrPath = scratch.logs() + "/stderr";
  ChildRun run(command);
  ASSERT_TRUE(run.started()) << run.error();
  ASSERT_TRUE(run.waitExit(kWaitMs)) << "the program did not end";
  const std::string err = ReadFile(scratch.logs() + "/stderr").value_or("");
  EXPECT_TRUE(run.exited()) << run.describe() << "\n" << err;
  EXPECT_NE(run.status(), 0);
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  ASSERT_GT(err.size(), 1u);
  EXPECT_EQ(err.back(), '\n') << err;
  EXPECT_EQ(FilesUnder(scratch.work()), std::set<std::string>{}) << "a core file, or settings";
  EXPECT_EQ(FilesUnder(scratch.config()), std::set<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Modes, NoDisplay,
                         ::testing::Values(std::vector<std::string>{},
                                           std::vector<std::string>{"/c"},
                                           std::vector<std::string>{"/s"},
                                           std::vector<std::string>{"/p", "1234"}));

} // namespace
} // namespace x11test
