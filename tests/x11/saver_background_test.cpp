// `ravelon-saver --wayland-start` and `--wayland-stop` on a headless sway, as an idle daemon
// runs them: one saver however often it is started, ended by the stop, its process kept in a
// private file of the user's runtime directory; a stale file never gets another process killed.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <sys/stat.h>

#include "tests/x11/process_list.h"
#include "tests/x11/ravelon_on_x.h"
#include "tests/x11/saver_on_sway.h"
#include "tests/x11/scratch.h"

namespace x11test {
namespace {

// The kernel's start time of a process, as the record keeps it.
std::string StartTime(pid_t pid) {
  const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat").value_or("");
  std::istringstream fields(stat.substr(stat.rfind(')') + 1));
  std::string field;
  for (int i = 0; i < 20; ++i)
    fields >> field;
  return field;
}

class BackgroundSaverOnSway : public SaverOnSway {
protected:
  std::optional<int> Wrapper(const std::string &option) {
    return RunToEndAsUser(SaverOnSway::Wrapper(), {option}, "wrapper-" + std::to_string(++runs_));
  }
  std::string WrapperLog() const { return LogOf("wrapper-" + std::to_string(runs_)); }

  // The one saver running, once there is exactly one; 0 otherwise.
  pid_t TheSaver() const {
    const std::vector<RunningProgram> running = ProcessesRunning(Program());
    return running.size() == 1 && running[0].args == std::vector<std::string>{"/s"} ? running[0].pid
                                                                                    : 0;
  }

  int runs_ = 0;
};

TEST_F(BackgroundSaverOnSway, StartedTwiceRunsOneSaverThatTheStopEnds) {
  ASSERT_EQ(Wrapper("--wayland-start"), 0) << WrapperLog();
  const pid_t saver = TheSaver();
  ASSERT_NE(saver, 0) << "no single saver after the start" << WrapperLog();
  struct stat record = {};
  ASSERT_EQ(::stat(PidFile().c_str(), &record), 0);
  EXPECT_EQ(record.st_mode & 0777, 0600u);
  EXPECT_EQ(record.st_uid, user_->uid);
  EXPECT_EQ(ReadFile(PidFile()), std::to_string(saver) + " " + StartTime(saver) + "\n");

  ASSERT_EQ(Wrapper("--wayland-start"), 0) << WrapperLog();
  EXPECT_EQ(TheSaver(), saver) << "a second start made another saver";

  ASSERT_EQ(Wrapper("--wayland-stop"), 0) << WrapperLog();
  // The stop returns once the saver has gone.
  EXPECT_TRUE(ProcessesRunning(Program()).empty()) << "the saver outlived the stop";
  EXPECT_EQ(ReadFile(PidFile()), "");
  // A stop with nothing running does nothing, and says nothing.
  ASSERT_EQ(Wrapper("--wayland-stop"), 0) << WrapperLog();
  EXPECT_EQ(ReadFile(folders_->logs() + "/wrapper-" + std::to_string(runs_) + ".err"), "");
}

struct StaleCase {
  const char *name;
  // The record's text, given the processes of another program and of a saver the user started
  // by hand.
  std::function<std::string(pid_t stranger, pid_t byHand)> record;
  friend void PrintTo(const StaleCase &c, std::ostream *out) { *out << c.name; }
};

class StaleRecord : public BackgroundSaverOnSway,
                    public ::testing::WithParamInterface<StaleCase> {};

TEST_P(StaleRecord, KillsNothingAndStartsAFreshSaver) {
  // Another program of the user's, and a saver the user started by hand: neither is the
  // recorded saver, whatever the record says.
  const auto stranger = RunAsUser("/bin/sleep", {"600"}, "stranger");
  const auto byHand = RunAsUser(Program(), {"/s"}, "by-hand");
  ASSERT_TRUE(WaitUntil([&] { return SaversRunning(Program()) == 1; }));
  ASSERT_TRUE(WriteFile(PidFile(), GetParam().record(stranger->pid(), byHand->pid())));
  if (user_->switched) {
    ASSERT_EQ(::chown(PidFile().c_str(), user_->uid, user_->gid), 0);
  }
  ASSERT_EQ(::chmod(PidFile().c_str(), 0600), 0);

  ASSERT_EQ(Wrapper("--wayland-stop"), 0) << WrapperLog();
  EXPECT_TRUE(stranger->running()) << "the stop killed another program: " << stranger->describe();
  EXPECT_TRUE(byHand->running()) << "the stop killed a saver it did not start";

  ASSERT_EQ(Wrapper("--wayland-start"), 0) << WrapperLog();
  EXPECT_TRUE(WaitUntil([&] { return SaversRunning(Program()) == 2; }))
      << "the start found the stale record good and started no saver";
  EXPECT_TRUE(stranger->running());
}

INSTANTIATE_TEST_SUITE_P(
    Records, StaleRecord,
    ::testing::Values(
        StaleCase{"AnotherProgram",
                  [](pid_t stranger, pid_t) {
                    return std::to_string(stranger) + " " + StartTime(stranger) + "\n";
                  }},
        // The id of the saver the record meant, taken since by a saver of the user's own.
        StaleCase{"ASaverStartedSinceUnderThatId",
                  [](pid_t, pid_t byHand) { return std::to_string(byHand) + " 1\n"; }},
        StaleCase{"NoSuchProcess", [](pid_t, pid_t) { return std::string("4194000 1\n"); }},
        StaleCase{"NotARecord", [](pid_t, pid_t) { return std::string("ravelon\n"); }}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace x11test
