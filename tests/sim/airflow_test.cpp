// The fans' airflow: the two tables of values drawn from the generator, and the pacing of the
// redraws, ball by ball on the step counts 0, 100, 200, ... and 0, 777, 1554, ...
#include <cmath>
#include <vector>

#include "tests/sim/motion_fixture.h"

namespace {

using MotionStep = MotionTest;

enum Fan { kLeftFan, kRightFan };

// One draw on a step where only the given fan redraws (100 for the left, 777 for the right).
struct TableCase {
  const char *name;
  Fan fan;
  int fwd, rev;
  int g;          // the generator's value
  float expected; // the airflow it gives
};

class AirflowTable : public MotionTest, public ::testing::WithParamInterface<TableCase> {};

TEST_P(AirflowTable, DrawsTheTablesValue) {
  const TableCase &c = GetParam();
  ScriptedRand rand({c.g}, 12345);
  w->fXAccel = 0.25f;
  w->fYAccel = 0.75f;
  if (c.fan == kLeftFan) {
    w->iLeftFanBlowRangeFwd = c.fwd;
    w->iLeftFanBlowRangeRev = c.rev;
    w->iIteration = 100;
  } else {
    w->iRightFanBlowRangeFwd = c.fwd;
    w->iRightFanBlowRangeRev = c.rev;
    w->iIteration = 777;
  }

  w->OnMoveObj();

  EXPECT_EQ(rand.Drawn(), 1u);
  EXPECT_EQ(c.fan == kLeftFan ? w->fYAccel : w->fXAccel, c.expected);
  EXPECT_EQ(c.fan == kLeftFan ? w->fXAccel : w->fYAccel, c.fan == kLeftFan ? 0.25f : 0.75f);
}

// Expected values: the exact product rounded to a float.
INSTANTIATE_TEST_SUITE_P(
    MotionStep, AirflowTable,
    ::testing::Values(
        // Left fan, upward only: -((r / 3276 + 8) * F * 0.2), r = G mod 32767.
        TableCase{"A1Worked", kLeftFan, 5, 0, 16383, -13.00091552734375f},
        TableCase{"A1TakesTheRemainder", kLeftFan, 5, 0, 16383 + 32767 * 65535,
                  -13.00091552734375f},
        TableCase{"A1Lowest", kLeftFan, 5, 0, 32767, -8.0f},
        TableCase{"A1Highest", kLeftFan, 10, 0, 32766, -36.003662109375f},
        // Downward only: (r / 3276 + 8) * R * 0.2.
        TableCase{"A2", kLeftFan, 0, 5, 16383, 13.00091552734375f},
        TableCase{"A2Small", kLeftFan, 0, 3, 1, 4.800183296203613f},
        // Both: r = G mod 32767 - 16383; upward with F below 0, downward with R from 0.
        TableCase{"A3MostUpward", kLeftFan, 10, 1, 0, -36.003662109375f},
        TableCase{"A3LeastUpward", kLeftFan, 7, 2, 16382, -11.200854301452637f},
        TableCase{"A3ZeroIsDownward", kLeftFan, 7, 2, 16383, 3.200000047683716f},
        TableCase{"A3MostDownward", kLeftFan, 1, 9, 32766, 32.403297424316406f},
        // Right fan, leftward only: -(r / 8192 * F * 0.2).
        TableCase{"B1Worked", kRightFan, 5, 0, 16383, -1.9998779f},
        TableCase{"B1TakesTheRemainder", kRightFan, 5, 0, 16383 + 32767 * 65535, -1.9998779f},
        // Rightward only: r / 8192 * R * 0.2.
        TableCase{"B2Highest", kRightFan, 0, 10, 32766, 7.99951171875f},
        TableCase{"B2", kRightFan, 0, 3, 12345, 0.9041748046875f},
        // Both: r / 4096 times F below 0, times R from 0.
        TableCase{"B3MostLeftward", kRightFan, 10, 1, 0, -7.99951171875f},
        TableCase{"B3LeastLeftward", kRightFan, 4, 6, 16382, -0.00019531250291038305f},
        TableCase{"B3Rightward", kRightFan, 4, 6, 32766, 4.799706935882568f}),
    [](const auto &info) { return std::string(info.param.name); });

class BothRangesZero : public MotionTest, public ::testing::WithParamInterface<Fan> {};

TEST_P(BothRangesZero, DrawsTwiceAndEndsAtZero) {
  ScriptedRand rand({16383, 32766}, 999);
  w->fXAccel = -3.5f;
  w->fYAccel = -3.5f;
  w->iLeftFanBlowRangeFwd = w->iLeftFanBlowRangeRev = 0;
  w->iRightFanBlowRangeFwd = w->iRightFanBlowRangeRev = 0;
  w->iIteration = GetParam() == kLeftFan ? 100 : 777;

  w->OnMoveObj();

  EXPECT_EQ(rand.Drawn(), 2u);
  const float fAccel = GetParam() == kLeftFan ? w->fYAccel : w->fXAccel;
  EXPECT_EQ(fAccel, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(MotionStep, BothRangesZero, ::testing::Values(kLeftFan, kRightFan),
                         [](const auto &info) {
                           return std::string(info.param == kLeftFan ? "Left" : "Right");
                         });

TEST_F(MotionStep, RangesOfZeroTakeEffectAtTheNextRedraw) {
  ScriptedRand rand({}, 16383);
  w->iLeftFanOn = 1;
  w->fYAccel = -13;
  w->iLeftFanBlowRangeFwd = w->iLeftFanBlowRangeRev = 0;
  Place(0, 20, 100);

  w->iIteration = 99;
  w->OnMoveObj(); // not a redraw step: the old airflow still blows
  EXPECT_EQ(w->fYAccel, -13.0f);
  EXPECT_LT(w->sObj[0].fYvect, 0.0f);

  Place(0, 20, 100);
  w->OnMoveObj(); // count 100: ball 0 still meets -13, then the airflow drops to 0
  EXPECT_LT(w->sObj[0].fYvect, 0.0f);
  EXPECT_EQ(w->fYAccel, 0.0f);

  Place(0, 20, 100);
  w->OnMoveObj();
  EXPECT_EQ(w->sObj[0].fYvect, 0.0f);
}

// Three balls in both fans' reach, at rest without gravity, so that each ball's velocity after
// the step is its airflow times 0.05. The old airflow is (1.5, 2.5). Left values drawn:
// -8, -13.0009, -18.0018 (F 5); right values: -2, -4, -6 (F 10).
struct PacingCase {
  int iteration;
  bool left, right; // the fan redraws on this count
  bool fansOn;
};

class AirflowPacing : public MotionTest, public ::testing::WithParamInterface<PacingCase> {};

TEST_P(AirflowPacing, RedrawsAfterEveryBallOnItsCounts) {
  const PacingCase &c = GetParam();
  const int leftG[3] = {0, 16383, 32766};
  const float leftA[3] = {-8.0f, -13.00091552734375f, -18.0018310546875f};
  const int rightG[3] = {8192, 16384, 24576};
  const float rightA[3] = {-2.0f, -4.0f, -6.0f};
  std::vector<int> sequence;
  for (int k = 0; k < 3; k++) {
    if (c.left)
      sequence.push_back(leftG[k]);
    if (c.right)
      sequence.push_back(rightG[k]);
  }
  ScriptedRand rand(sequence, 1);
  w->iIteration = c.iteration;
  w->iLeftFanOn = w->iRightFanOn = c.fansOn ? 1 : 0;
  w->iLeftFanBlowRangeFwd = 5;
  w->iLeftFanBlowRangeRev = 0;
  w->iRightFanBlowRangeFwd = 10;
  w->iRightFanBlowRangeRev = 0;
  w->fXAccel = 1.5f;
  w->fYAccel = 2.5f;
  w->iNumBalls = 3;
  for (int i = 0; i < 3; i++)
    Place(i, 20, 380);

  w->OnMoveObj();

  EXPECT_EQ(rand.Drawn(), sequence.size());
  for (int i = 0; i < 3; i++) {
    // Ball 0 moves with the old airflow, ball i with the value drawn after ball i - 1.
    const float ay = c.fansOn ? (i > 0 && c.left ? leftA[i - 1] : 2.5f) : 0.0f;
    const float ax = c.fansOn ? (i > 0 && c.right ? rightA[i - 1] : 1.5f) : 0.0f;
    EXPECT_NEAR(w->sObj[i].fYvect / 0.05, ay, 1e-4) << "ball " << i;
    EXPECT_NEAR(w->sObj[i].fXvect / 0.05, ax, 1e-4) << "ball " << i;
  }
  // The value drawn after the last ball stays.
  EXPECT_EQ(w->fYAccel, c.left ? leftA[2] : 2.5f);
  EXPECT_EQ(w->fXAccel, c.right ? rightA[2] : 1.5f);
  EXPECT_EQ(w->iIteration, c.iteration + 1);
}

INSTANTIATE_TEST_SUITE_P(
    MotionStep, AirflowPacing,
    ::testing::Values(PacingCase{0, true, true, true}, PacingCase{100, true, false, true},
                      PacingCase{777, false, true, true}, PacingCase{7700, true, false, true},
                      PacingCase{32700, true, false, true}, PacingCase{32634, false, true, true},
                      PacingCase{1, false, false, true}, PacingCase{776, false, false, true},
                      PacingCase{0, true, true, false}),
    [](const auto &info) {
      return "At" + std::to_string(info.param.iteration) + (info.param.fansOn ? "" : "FansOff");
    });

struct WrapCase {
  int before, after;
};

class StepCounter : public MotionTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(StepCounter, CountsUpAndWrapsAt32767) {
  ScriptedRand rand({}, 16383);
  w->iIteration = GetParam().before;
  w->OnMoveObj();
  EXPECT_EQ(w->iIteration, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(MotionStep, StepCounter,
                         ::testing::Values(WrapCase{0, 1}, WrapCase{32765, 32766},
                                           WrapCase{32766, 0}),
                         [](const auto &info) {
                           return "From" + std::to_string(info.param.before);
                         });

TEST_F(MotionStep, AfterTheWrapBothFansRedraw) {
  ScriptedRand rand({}, 16383);
  w->iLeftFanBlowRangeFwd = 5;
  w->iRightFanBlowRangeFwd = 5;
  w->iIteration = 32766;
  w->OnMoveObj();
  EXPECT_EQ(rand.Drawn(), 0u);
  w->OnMoveObj(); // count 0
  EXPECT_EQ(rand.Drawn(), 2u);
  EXPECT_EQ(w->fYAccel, -13.00091552734375f);
  EXPECT_EQ(w->fXAccel, -1.9998779f);
}

TEST_F(MotionStep, OneCycleRedrawsEachFanOnItsCounts) {
  // 0, 100, ..., 32700 is 328 counts; 0, 777, ..., 32634 is 43. One ball, one draw each.
  ScriptedRand rand({}, 16383);
  w->iLeftFanBlowRangeFwd = 5;
  w->iRightFanBlowRangeFwd = 5;
  w->iIteration = 0;
  for (int step = 0; step < 32767; step++)
    w->OnMoveObj();
  EXPECT_EQ(rand.Drawn(), 328u + 43u);
  EXPECT_EQ(w->iIteration, 0);
}

} // namespace
