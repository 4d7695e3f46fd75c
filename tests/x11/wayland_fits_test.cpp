// On Wayland the application window fits the output as it does under an X window manager: the
// outer size asked for is given to the window with its decorations, so the whole room, floor,
// right wall and both fans, is on the output of a headless weston, at more than one size.
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <optional>
#include <string>

#include "tests/x11/child_run.h"
#include "tests/x11/program_on_weston.h"
#include "tests/x11/ravelon_on_x.h"
#include "tests/x11/room_search.h"
#include "tests/x11/scratch.h"
#include "tests/x11/weston_server.h"

namespace x11test {
namespace {

// A screenshot takes a round trip through weston; a window fitted late shows its room in full
// only after its resize.
constexpr int kFrameWaitMs = 3 * kWaitMs;

struct OutputCase {
  const char *name;
  int width, height;
  friend void PrintTo(const OutputCase &c, std::ostream *out) { *out << c.name; }
};

class FitsOutput : public ProgramOnWeston, public ::testing::WithParamInterface<OutputCase> {
protected:
  void SetUp() override { StartWeston(GetParam().width, GetParam().height); }
};

TEST_P(FitsOutput, TheWholeRoomIsOnTheOutput) {
  const OutputCase &c = GetParam();
  const ChildCommand command = ProgramCommand();
  ChildRun run(command);
  ASSERT_TRUE(run.started()) << run.error();

  std::optional<Image> shot;
  std::optional<PlacedRoom> found;
  std::string why = "no screenshot came";
  WaitUntil(
      [&] {
        shot = weston_->Screenshot();
        found = shot ? FindRoom(*shot, &why) : std::nullopt;
        return found.has_value();
      },
      kFrameWaitMs);
  ASSERT_TRUE(shot) << why << "\n" << ReadFile(scratch_.logs() + "/screenshooter").value_or("");
  EXPECT_EQ(shot->width, c.width);
  EXPECT_EQ(shot->height, c.height);
  ASSERT_TRUE(found) << why << "\nthe program " << run.describe() << "\n"
                     << ReadFile(StderrPath()).value_or("");
  // The room found is the window's, not some small white rectangle.
  EXPECT_GT(found->room.width, c.width / 2);
  EXPECT_GT(found->room.height, c.height / 2);
  EXPECT_TRUE(run.running()) << run.describe();
  if (run.running()) {
    EXPECT_TRUE(run.sendSignal(SIGTERM));
    EXPECT_TRUE(run.waitExit(kWaitMs)) << "the program did not end on SIGTERM";
  }
}

INSTANTIATE_TEST_SUITE_P(Outputs, FitsOutput,
                         ::testing::Values(OutputCase{"output_1024x768", 1024, 768},
                                           OutputCase{"output_800x600", 800, 600}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace x11test
