// The session ending under the real program: SIGTERM, SIGHUP and SIGINT close the application
// and configuration windows as a close does, so the settings file holds what the run held,
// and the process then ends by the signal; the X server going away, or dropping the program
// as xkill does, saves too and ends it with a failure and one line of our own. The saver ends
// promptly at a signal and saves nothing.
#include <csignal>

#include "tests/x11/ravelon_on_x.h"
#include "tests/x11/settings_file.h"

namespace x11test {
namespace {

// A colour count out of range that the load corrects: only a save writes the 7 back.
constexpr char kCorrectedFile[] = "[CurrentSettings]\r\nBallCount=3\r\nBallColours=9\r\n";

enum class Way { Signal, ServerGone, Killed };

struct EndCase {
  const char *name;
  std::vector<std::string> args;
  bool configuration; // settings in the saver's folder, not in the working directory
  Way way;
  int signal = 0;
  friend void PrintTo(const EndCase &c, std::ostream *out) { *out << c.name; }
};

class SessionEndOnX : public RavelonOnX, public ::testing::WithParamInterface<EndCase> {};

TEST_P(SessionEndOnX, SavesWhatTheRunHeldAndEnds) {
  const EndCase &c = GetParam();
  const std::string own = c.configuration ? scratch_.saver() : scratch_.work();
  SeedSettings(own, kCorrectedFile);
  auto run = Launch(c.args);
  const std::optional<xcb_window_t> window = WaitForTopLevel();
  ASSERT_TRUE(window) << "no window appeared; the program " << run->describe() << Output();

  switch (c.way) {
  case Way::Signal:
    ASSERT_TRUE(run->sendSignal(c.signal));
    break;
  case Way::ServerGone:
    x_.reset();
    server_.reset();
    break;
  case Way::Killed:
    x_->killClient(*window);
    break;
  }
  ASSERT_TRUE(run->waitExit(kWaitMs)) << "the program did not end" << Output();
  if (c.way == Way::Signal) {
    EXPECT_EQ(run->signal(), c.signal) << run->describe() << Output();
  } else {
    EXPECT_TRUE(run->exited()) << run->describe() << Output();
    EXPECT_NE(run->status(), 0) << Output();
    EXPECT_NE(Output().find("ravelon: the connection to the X server was lost"), std::string::npos)
        << Output();
    EXPECT_EQ(Output().find("The X11 connection broke"), std::string::npos) << Output();
  }
  const std::optional<std::map<std::string, std::string>> saved =
      ParseSettings(Settings(own).value_or(""));
  ASSERT_TRUE(saved) << Settings(own).value_or("(no file)");
  std::map<std::string, std::string> expected = *ParseSettings(kDefaultFile);
  expected["BallCount"] = "3";
  expected["BallColours"] = "7";
  EXPECT_EQ(*saved, expected);
  EXPECT_EQ(FilesUnder(own), std::set<std::string>{kSettingsName});
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SessionEndOnX,
    ::testing::Values(EndCase{"ApplicationSigterm", {}, false, Way::Signal, SIGTERM},
                      EndCase{"ApplicationSighup", {}, false, Way::Signal, SIGHUP},
                      EndCase{"ApplicationSigint", {}, false, Way::Signal, SIGINT},
                      EndCase{"ConfigurationSigterm", {"/c"}, true, Way::Signal, SIGTERM},
                      EndCase{"ConfigurationSighup", {"/c"}, true, Way::Signal, SIGHUP},
                      EndCase{"ConfigurationSigint", {"/c"}, true, Way::Signal, SIGINT},
                      EndCase{"ApplicationServerGone", {}, false, Way::ServerGone},
                      EndCase{"ApplicationKilled", {}, false, Way::Killed},
                      EndCase{"ConfigurationKilled", {"/c"}, true, Way::Killed}),
    [](const auto &info) { return std::string(info.param.name); });

struct SaverCase {
  const char *name;
  int signal;
  friend void PrintTo(const SaverCase &c, std::ostream *out) { *out << c.name; }
};

class SaverAtSignal : public RavelonOnX, public ::testing::WithParamInterface<SaverCase> {};

TEST_P(SaverAtSignal, EndsPromptlyAndSavesNothing) {
  SeedSettings(scratch_.saver(), kCorrectedFile);
  auto run = Launch({"/s"});
  const std::optional<xcb_window_t> window = WaitForTopLevel();
  ASSERT_TRUE(window) << "no window appeared; the program " << run->describe() << Output();
  ASSERT_TRUE(run->sendSignal(GetParam().signal));
  ASSERT_TRUE(run->waitExit(kWaitMs)) << "the saver outlived the signal" << Output();
  EXPECT_EQ(run->signal(), GetParam().signal) << run->describe() << Output();
  EXPECT_EQ(Settings(scratch_.saver()), kCorrectedFile);
  EXPECT_EQ(FilesUnder(scratch_.config()), std::set<std::string>{kSaverSettingsPath});
}

INSTANTIATE_TEST_SUITE_P(Signals, SaverAtSignal,
                         ::testing::Values(SaverCase{"Sigterm", SIGTERM},
                                           SaverCase{"Sighup", SIGHUP},
                                           SaverCase{"Sigint", SIGINT}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace x11test
