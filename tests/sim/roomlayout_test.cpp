// The room fitted to client areas: the worked sizes, including the heights whose fan sizes
// come out one less than the plain quotient.
#include "tests/sim/layout_fixture.h"

namespace {

struct RoomCase {
  int iWidth, iHeight;
  int iLeftFanDiam, iRightFanDiam, iLeftFanWidth, iRightFanWidth;
  int iRight, iBottom, iLeftFanXpos, iRightFanYpos;
};

void PrintTo(const RoomCase &c, std::ostream *os) {
  *os << c.iWidth << "x" << c.iHeight;
}

class RoomLayoutTest : public LayoutTest, public ::testing::WithParamInterface<RoomCase> {};

TEST_P(RoomLayoutTest, FitsTheClientArea) {
  const RoomCase &c = GetParam();
  w->LayoutRoom(c.iWidth, c.iHeight);
  EXPECT_EQ(w->xmin, 0);
  EXPECT_EQ(w->ymin, 0);
  EXPECT_EQ(w->xmax, c.iWidth);
  EXPECT_EQ(w->ymax, c.iHeight);
  EXPECT_EQ(w->xmid, c.iWidth / 2);
  EXPECT_EQ(w->ymid, c.iHeight / 2);
  EXPECT_EQ(w->iLeftFanDiam, c.iLeftFanDiam);
  EXPECT_EQ(w->iRightFanDiam, c.iRightFanDiam);
  EXPECT_EQ(w->iLeftFanWidth, c.iLeftFanWidth);
  EXPECT_EQ(w->iRightFanWidth, c.iRightFanWidth);
  EXPECT_EQ(w->iLeft, 5);
  EXPECT_EQ(w->iTop, 5);
  EXPECT_EQ(w->iRight, c.iRight);
  EXPECT_EQ(w->iBottom, c.iBottom);
  EXPECT_EQ(w->iLeftFanXpos, c.iLeftFanXpos);
  EXPECT_EQ(w->iRightFanYpos, c.iRightFanYpos);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedSizes, RoomLayoutTest,
    ::testing::Values(
        // W, H: left fan diam, right fan diam, left fan width, right fan width,
        //       iRight, iBottom, iLeftFanXpos, iRightFanYpos
        RoomCase{640, 480, 90, 69, 5, 5, 635, 475, 95, 406},      // 70 and 5 are whole: one less
        RoomCase{800, 600, 112, 87, 6, 6, 794, 594, 117, 507},    // 87.5 and 6.25 round down
        RoomCase{1024, 768, 144, 111, 7, 8, 1016, 761, 149, 650}, // 112 and 8 whole: one less
        RoomCase{160, 120, 22, 17, 5, 5, 155, 115, 27, 98},       // the widths raised to 5
        RoomCase{128, 96, 18, 13, 5, 5, 123, 91, 23, 78},         // 14 whole: 13; 1 - 1 raised
        RoomCase{641, 481, 90, 70, 5, 5, 636, 476, 95, 406},      // 70.14: no one less
        RoomCase{832, 624, 117, 90, 6, 6, 826, 618, 122, 528},    // 6.5 for 624 (48 * 13): 6
        RoomCase{0, 0, 0, 0, 5, 5, -5, -5, 5, -5}));              // nothing to scale: 0

} // namespace
