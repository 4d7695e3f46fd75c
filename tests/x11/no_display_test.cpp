// Where no display can be opened the program ends with a status that says so and one line on
// standard error, not with a signal and a core file; the password request (/a), which needs no
// display, ends at once and silently all the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "tests/x11/child_run.h"
#include "tests/x11/ravelon_on_x.h"
#include "tests/x11/scratch.h"

namespace x11test {
namespace {

// Runs the program to its end with no display of any kind in its environment.
class NoDisplayRun {
public:
  explicit NoDisplayRun(const std::vector<std::string> &args) {
    if (!scratch.ok())
      return;
    ChildCommand command;
    command.program = RAVELON_PROGRAM;
    command.args = args;
    command.env = ProgramEnvironment(scratch, std::nullopt);
    command.cwd = scratch.work();
    command.stdoutPath = scratch.logs() + "/stdout";
    command.stderrPath = scratch.logs() + "/stderr";
    run = std::make_unique<ChildRun>(command);
  }
  std::string out() const { return ReadFile(scratch.logs() + "/stdout").value_or(""); }
  std::string err() const { return ReadFile(scratch.logs() + "/stderr").value_or(""); }

  Scratch scratch;
  std::unique_ptr<ChildRun> run;
};

class NoDisplay : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(NoDisplay, EndsWithOneLineAndAFailureStatus) {
  NoDisplayRun ended(GetParam());
  const Scratch &scratch = ended.scratch;
  ASSERT_TRUE(scratch.ok());
  ChildRun &run = *ended.run;
  ASSERT_TRUE(run.started()) << run.error();
  ASSERT_TRUE(run.waitExit(kWaitMs)) << "the program did not end";
  const std::string err = ended.err();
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

class PasswordRequest : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(PasswordRequest, EndsSilentlyWithoutADisplay) {
  NoDisplayRun ended(GetParam());
  ASSERT_TRUE(ended.scratch.ok());
  ChildRun &run = *ended.run;
  ASSERT_TRUE(run.started()) << run.error();
  ASSERT_TRUE(run.waitExit(kWaitMs)) << "the program did not end";
  EXPECT_TRUE(run.exited()) << run.describe();
  EXPECT_EQ(run.status(), 0);
  EXPECT_EQ(ended.out(), "");
  EXPECT_EQ(ended.err(), "");
  EXPECT_EQ(FilesUnder(ended.scratch.work()), std::set<std::string>{});
  EXPECT_EQ(FilesUnder(ended.scratch.config()), std::set<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Forms, PasswordRequest,
                         ::testing::Values(std::vector<std::string>{"/a"},
                                           std::vector<std::string>{"/a:1234"},
                                           std::vector<std::string>{"/a", "1234"}));

} // namespace
} // namespace x11test
