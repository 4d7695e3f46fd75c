// The saver's room over the outputs: where each output's part lies, at every scale, as outputs
// come and go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/wayland/room_layout.h"

namespace waylandbackend {
namespace {

struct LayoutCase {
  std::string name;
  std::vector<OutputPlace> outputs;
  int width, height;
  std::vector<RECT> parts;
};

std::string Describe(const RECT &r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) +
         "," + std::to_string(r.bottom);
}

class RoomLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(RoomLayoutTest, PartsAndRoom) {
  const LayoutCase &c = GetParam();
  const RoomLayout layout = LayOutRoom(c.outputs);
  EXPECT_EQ(layout.width, c.width);
  EXPECT_EQ(layout.height, c.height);
  ASSERT_EQ(layout.parts.size(), c.parts.size());
  for (size_t i = 0; i < c.parts.size(); ++i)
    EXPECT_EQ(Describe(layout.parts[i]), Describe(c.parts[i])) << "output " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, RoomLayoutTest,
    ::testing::Values(
        LayoutCase{"None", {}, 0, 0, {}},
        LayoutCase{"One", {{0, 0, 640, 480, 1}}, 640, 480, {{0, 0, 640, 480}}},
        // The headless sway of the tests: a second output to the right, taller.
        LayoutCase{"SideBySide",
                   {{0, 0, 640, 480, 1}, {640, 0, 1920, 1080, 1}},
                   2560,
                   1080,
                   {{0, 0, 640, 480}, {640, 0, 2560, 1080}}},
        LayoutCase{"StackedWithOffset",
                   {{100, 0, 800, 600, 1}, {0, 600, 1024, 768, 1}},
                   1024,
                   1368,
                   {{100, 0, 900, 600}, {0, 600, 1024, 1368}}},
        // The desk's origin need not be an output's corner: the room starts at the leftmost
        // and topmost output.
        LayoutCase{"NegativePositions",
                   {{-1280, -200, 1280, 1024, 1}, {0, 0, 1920, 1080, 1}},
                   3200,
                   1280,
                   {{0, 0, 1280, 1024}, {1280, 200, 3200, 1280}}},
        // One pixel of the room is one device pixel: a scale-2 output shows twice its logical
        // size, and its neighbour's logical position is doubled with it.
        LayoutCase{"ScaleTwo",
                   {{0, 0, 960, 540, 2}, {960, 0, 960, 540, 2}},
                   3840,
                   1080,
                   {{0, 0, 1920, 1080}, {1920, 0, 3840, 1080}}},
        // Mixed scales: positions at the largest; the scale-1 output keeps its own pixels and
        // room beside it that no output shows.
        LayoutCase{"MixedScales",
                   {{0, 0, 1920, 1080, 1}, {1920, 0, 1280, 720, 2}},
                   6400,
                   1440,
                   {{0, 0, 1920, 1080}, {3840, 0, 6400, 1440}}},
        // Mirrored outputs show the same part.
        LayoutCase{"Mirrored",
                   {{0, 0, 800, 600, 1}, {0, 0, 800, 600, 1}},
                   800,
                   600,
                   {{0, 0, 800, 600}, {0, 0, 800, 600}}},
        // An output that has not said its size yet takes no part and moves nothing.
        LayoutCase{"SizelessOutput",
                   {{500, 500, 0, 0, 3}, {0, 0, 640, 480, 1}},
                   640,
                   480,
                   {{0, 0, 0, 0}, {0, 0, 640, 480}}},
        LayoutCase{"ZeroScaleReadsAsOne", {{0, 0, 640, 480, 0}}, 640, 480, {{0, 0, 640, 480}}}),
    [](const ::testing::TestParamInfo<LayoutCase> &info) { return info.param.name; });

// Outputs coming and going while the saver runs: the room follows, and an output that stays
// keeps its part unless the room's corner moves.
TEST(RoomLayoutChanges, AddedAndRemovedOutputs) {
  const OutputPlace first{0, 0, 640, 480, 1};
  const OutputPlace right{640, 0, 640, 480, 1};
  const OutputPlace left{-800, 0, 800, 600, 1};

  const RoomLayout alone = LayOutRoom({first});
  const RoomLayout withRight = LayOutRoom({first, right});
  EXPECT_EQ(withRight.width, 1280);
  EXPECT_EQ(Describe(withRight.parts[0]), Describe(alone.parts[0]));

  // One added to the left moves the corner: the first output's part moves with it.
  const RoomLayout withLeft = LayOutRoom({first, right, left});
  EXPECT_EQ(withLeft.width, 2080);
  EXPECT_EQ(withLeft.height, 600);
  EXPECT_EQ(Describe(withLeft.parts[0]), Describe(RECT{800, 0, 1440, 480}));

  // Removing them gives the first room back.
  const RoomLayout back = LayOutRoom({first});
  EXPECT_EQ(back.width, alone.width);
  EXPECT_EQ(back.height, alone.height);
  EXPECT_EQ(Describe(back.parts[0]), Describe(alone.parts[0]));
}

// Positions far out stay inside the room's int coordinates instead of wrapping.
TEST(RoomLayoutChanges, HugePositionsDoNotWrap) {
  const RoomLayout layout = LayOutRoom({{0, 0, 640, 480, 1}, {2000000000, 0, 640, 480, 2}});
  EXPECT_GE(layout.width, 0);
  for (const RECT &part : layout.parts) {
    EXPECT_GE(part.left, 0);
    EXPECT_LE(part.right, layout.width);
  }
}

} // namespace
} // namespace waylandbackend
