// On a Wayland desktop with no X server the program starts on Wayland and runs quietly: the
// application window and the full-screen saver, each on a headless weston of the test's own.
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include "tests/x11/child_run.h"
#include "tests/x11/program_on_weston.h"
#include "tests/x11/ravelon_on_x.h"
#include "tests/x11/scratch.h"
#include "tests/x11/weston_server.h"

namespace x11test {
namespace {

// Long enough to see a start that fails end: a refused start ends at once.
constexpr int kStaysUpMs = 2000;
constexpr int kOutputWidth = 1024, kOutputHeight = 768;

struct WaylandCase {
  const char *name;
  std::vector<std::string> args;
  friend void PrintTo(const WaylandCase &c, std::ostream *out) { *out << c.name; }
};

class OnWayland : public ProgramOnWeston, public ::testing::WithParamInterface<WaylandCase> {
protected:
  void SetUp() override { StartWeston(kOutputWidth, kOutputHeight); }
};

TEST_P(OnWayland, StartsWithoutX11AndRunsQuietly) {
  const ChildCommand command = ProgramCommand(GetParam().args);
  ChildRun run(command);
  ASSERT_TRUE(run.started()) << run.error();
  const bool ended = run.waitExit(kStaysUpMs);
  const std::string err = ReadFile(StderrPath()).value_or("");
  EXPECT_FALSE(ended) << "the program " << run.describe() << "\n" << err;
  EXPECT_EQ(err.find("DISPLAY is not set"), std::string::npos) << err;
  EXPECT_EQ(err.find("cannot open a display"), std::string::npos) << err;
  EXPECT_EQ(err.find("grab"), std::string::npos) << err;
  if (!ended) {
    EXPECT_TRUE(run.sendSignal(SIGTERM));
    EXPECT_TRUE(run.waitExit(kWaitMs)) << "the program did not end on SIGTERM";
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, OnWayland,
                         ::testing::Values(WaylandCase{"application", {}},
                                           WaylandCase{"saver", {"/s"}}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace x11test
