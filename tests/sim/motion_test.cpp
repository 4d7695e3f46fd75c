// One motion step of single balls: the move lines, the fans' reach, the four walls, and a ball
// resting on the floor.
#include <cmath>
#include <cstring>
#include <limits>

#include "tests/sim/motion_fixture.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

using MotionStep = MotionTest;

// One step of a ball in the fans' reach, no wall reached. Expected values: the exact result
// of each line rounded to a float.
struct MoveCase {
  const char *name;
  int rightFanOn;
  float x, y, vx, vy;
  float xAccel, yAccel, gravity;
  float ex, ey, evx, evy;
};

class MoveLines : public MotionTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveLines, AdvanceWithTheVelocityAndHalfTheAcceleration) {
  const MoveCase &c = GetParam();
  w->iLeftFanOn = 1;
  w->iLeftFanXpos = 150; // the ball is in the left fan's column
  w->iRightFanOn = c.rightFanOn;
  w->fXAccel = c.xAccel;
  w->fYAccel = c.yAccel;
  w->fGravity = c.gravity;
  Place(0, c.x, c.y, c.vx, c.vy);

  w->OnMoveObj();

  const Obj_Struct &o = w->sObj[0];
  EXPECT_EQ(o.fXpos, c.ex);
  EXPECT_EQ(o.fYpos, c.ey);
  EXPECT_EQ(o.fXvect, c.evx);
  EXPECT_EQ(o.fYvect, c.evy);
}

INSTANTIATE_TEST_SUITE_P(MotionStep, MoveLines,
                         ::testing::Values(
                             // Above the right fan's reach, so its airflow (-5) must not act.
                             MoveCase{"WorkedExampleLeftFanOnly", 1, 100, 200, 10, -20, -5, -13,
                                      9.81f, 100.5f, 198.99602f, 10, -20.1595f},
                             // Both fans. Rounding vx * fTime or fYAccel + fGravity to a float on
                             // the way changes the result.
                             MoveCase{"BothFans", 1, 66, 380, 165, 18, -1.529f, 22.277f, 9.81f,
                                      74.24809265136719f, 380.9400939941406f, 164.92355346679688f,
                                      19.60434913635254f}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(MotionStep, MovesOnlyTheBallsInPlay) {
  w->fGravity = 9.81f;
  w->iNumBalls = 2;
  Place(0, 100, 100, 1, 1);
  Place(1, 200, 200, 1, 1);
  Place(2, kNaN, 1e30f, -kInf, 7); // out of play: never read or written
  Place(9999, 1, 2, 3, 4);
  Obj_Struct before[2] = {w->sObj[2], w->sObj[9999]};

  w->OnMoveObj();

  EXPECT_NE(w->sObj[1].fYvect, 1.0f);
  EXPECT_EQ(std::memcmp(&w->sObj[2], &before[0], sizeof(Obj_Struct)), 0);
  EXPECT_EQ(std::memcmp(&w->sObj[9999], &before[1], sizeof(Obj_Struct)), 0);
}

// Which fans act on a ball, judged from its position before the step. The right fan pushes
// along x with 20 and the left fan along y with -20, so a velocity that stays 0 means the fan
// did not act.
struct ReachCase {
  const char *name;
  float x, y, vx;
  int leftOn, rightOn;
  bool xPushed, yPushed;
};

class FanReach : public MotionTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(FanReach, ActsOnTheBallsInItsReach) {
  const ReachCase &c = GetParam();
  w->iLeftFanOn = c.leftOn;
  w->iRightFanOn = c.rightOn;
  w->fXAccel = 20;
  w->fYAccel = -20;
  Place(0, c.x, c.y, c.vx, 0);

  w->OnMoveObj();

  EXPECT_EQ(w->sObj[0].fXvect != c.vx, c.xPushed);
  EXPECT_EQ(w->sObj[0].fYvect != 0, c.yPushed);
}

INSTANTIATE_TEST_SUITE_P(
    MotionStep, FanReach,
    ::testing::Values(ReachCase{"BottomLeftCornerFeelsBoth", 50, 380, 0, 1, 1, true, true},
                      ReachCase{"LeftColumn", 50, 100, 0, 1, 1, false, true},
                      ReachCase{"RightBand", 500, 380, 0, 1, 1, true, false},
                      ReachCase{"Neither", 300, 100, 0, 1, 1, false, false},
                      ReachCase{"OnTheLeftFansEnd", 95, 100, 0, 1, 1, false, false},
                      ReachCase{"JustLeftOfTheEnd", 94.99f, 100, 0, 1, 1, false, true},
                      ReachCase{"OnTheRightFansTop", 300, 330, 0, 1, 1, false, false},
                      ReachCase{"JustBelowTheTop", 300, 330.01f, 0, 1, 1, true, false},
                      ReachCase{"LeavingTheColumnStillPushed", 94, 100, 100, 1, 1, false, true},
                      ReachCase{"EnteringTheColumnNotYet", 96, 100, -100, 1, 1, false, false},
                      ReachCase{"BothOff", 50, 380, 0, 0, 0, false, false},
                      ReachCase{"LeftOff", 50, 380, 0, 0, 1, true, false},
                      ReachCase{"RightOff", 50, 380, 0, 1, 0, false, true},
                      ReachCase{"NaNYIsInTheRightFansReach", 300, kNaN, 0, 1, 1, true, false},
                      ReachCase{"NaNXIsOutOfTheLeftFansReach", kNaN, 100, 0, 1, 1, false, false}),
    [](const auto &info) { return std::string(info.param.name); });

// Walls of 5..630 by 5..400, no gravity, no fan: one step of x += vx * 0.05, y += vy * 0.05.
struct WallCase {
  const char *name;
  float x, y, vx, vy;
  float ex, ey, evx, evy;
};

class Walls : public MotionTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(Walls, PutABallPastThemOnTheWallWith70PercentBack) {
  const WallCase &c = GetParam();
  Place(0, c.x, c.y, c.vx, c.vy);

  w->OnMoveObj();

  const Obj_Struct &o = w->sObj[0];
  EXPECT_EQ(o.fXpos, c.ex);
  EXPECT_EQ(o.fYpos, c.ey);
  EXPECT_EQ(o.fXvect, c.evx);
  EXPECT_EQ(o.fYvect, c.evy);
}

// 41 * 0.7 rounds to 28.700000762939453 as a float through the double factor 0.7; a float
// factor 0.7f would give a different float.
INSTANTIATE_TEST_SUITE_P(
    MotionStep, Walls,
    ::testing::Values(WallCase{"PastRight", 629, 200, 41, 0, 630, 200, -28.700000762939453f, 0},
                      WallCase{"LandsExactlyOnRight", 628, 200, 40, 0, 630, 200, 40, 0},
                      WallCase{"PastLeft", 6, 200, -41, 0, 5, 200, 28.700000762939453f, 0},
                      WallCase{"LandsExactlyOnLeft", 7, 200, -40, 0, 5, 200, -40, 0},
                      WallCase{"PastFloor", 300, 399, 0, 41, 300, 400, 0, -28.700000762939453f},
                      WallCase{"LandsExactlyOnFloor", 300, 398, 0, 40, 300, 400, 0, 40},
                      WallCase{"PastCeiling", 300, 6, 0, -41, 300, 5, 0, 28.700000762939453f},
                      WallCase{"LandsExactlyOnCeiling", 300, 7, 0, -40, 300, 5, 0, -40},
                      WallCase{"PastTheCorner", 629, 399, 41, 41, 630, 400, -28.700000762939453f,
                               -28.700000762939453f},
                      WallCase{"NaNGoesToRightWallAndFloor", kNaN, kNaN, 3, 3, 630, 400, -2.1f,
                               -2.1f},
                      WallCase{"InfinityRightAndUp", kInf, -kInf, 3, 3, 630, 5, -2.1f, -2.1f},
                      WallCase{"InfinityLeftAndDown", -kInf, kInf, 3, 3, 5, 400, -2.1f, -2.1f}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(MotionStep, WallsAreTestedLeftRightFloorCeiling) {
  // A room turned inside out (right of the right wall is left of the left wall): the order of
  // the tests decides where the ball ends, and both tests of an axis bounce it.
  w->iLeft = 300;
  w->iRight = 200;
  w->iTop = 300;
  w->iBottom = 200;
  Place(0, 250, 250, 10, -10);

  w->OnMoveObj();

  const Obj_Struct &o = w->sObj[0];
  EXPECT_EQ(o.fXpos, 200.0f); // left wall to 300, then past the right wall to 200
  EXPECT_EQ(o.fYpos, 300.0f); // past the floor to 200, then above the ceiling to 300
  EXPECT_EQ(o.fXvect, 4.9f);  // reversed twice: 10 * 0.7 * 0.7
  EXPECT_EQ(o.fYvect, -4.9f);
}

TEST_F(MotionStep, RestingBallAlternatesBetweenFloorAndJustAbove) {
  w->fGravity = 9.81f;
  Place(0, 300, 400, 0, 0);
  for (int step = 0; step < 1000; step++) {
    w->OnMoveObj();
    const Obj_Struct &o = w->sObj[0];
    if (step % 2 == 0) {
      ASSERT_EQ(o.fYpos, 400.0f) << "step " << step;
      ASSERT_GE(o.fYvect, -0.45f) << "step " << step;
      ASSERT_LE(o.fYvect, -0.34f) << "step " << step;
    } else {
      ASSERT_LT(o.fYpos, 400.0f) << "step " << step;
      ASSERT_GT(o.fYpos, 399.98f) << "step " << step;
      ASSERT_EQ(int(o.fYpos), 399) << "step " << step; // drawn one row up
    }
    ASSERT_EQ(o.fXpos, 300.0f);
  }
}

TEST_F(MotionStep, WithoutGravityOrFansBallsMoveStraight) {
  Place(0, 100, 100, 40, 20);
  for (int step = 0; step < 10; step++)
    w->OnMoveObj();
  EXPECT_FLOAT_EQ(w->sObj[0].fXpos, 120);
  EXPECT_FLOAT_EQ(w->sObj[0].fYpos, 110);
  EXPECT_EQ(w->sObj[0].fXvect, 40);
  EXPECT_EQ(w->sObj[0].fYvect, 20);
}

} // namespace
