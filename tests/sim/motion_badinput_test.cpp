// Gravity without limit, and every fan range: over a long run every ball stays in the room,
// with NaN and infinite values caught by the walls (CI runs this under the sanitizers).
#include <limits>

#include "tests/sim/motion_fixture.h"

namespace {

constexpr int kBalls = 300;
constexpr int kSteps = 100000;
// Each stretch holds at least one redraw of each fan (777 steps or more).
constexpr int kStretch = 800;

struct GravityCase {
  const char *name;
  float fGravity;
};

class MotionStepBadInput : public MotionTest, public ::testing::WithParamInterface<GravityCase> {};

TEST_P(MotionStepBadInput, EveryBallStaysInTheRoom) {
  w->fGravity = GetParam().fGravity;
  w->iNumBalls = kBalls;
  w->iIteration = 0;
  for (int i = 0; i < kBalls; i++)
    Place(i, 5.0f + float(i * 37 % 626), 5.0f + float(i * 53 % 396), float(i % 21 - 10) * 40,
          float(i % 17 - 8) * 40);

  for (int step = 0; step < kSteps; step++) {
    if (step % kStretch == 0) {
      // Stretch k takes left range pair k and right range pair 37k + 5 (mod 121): over the
      // run each fan meets all 121 pairs of 0..10, and sometimes is switched off.
      const int k = step / kStretch;
      const int left = k % 121, right = (k * 37 + 5) % 121;
      w->iLeftFanBlowRangeFwd = left % 11;
      w->iLeftFanBlowRangeRev = left / 11;
      w->iRightFanBlowRangeFwd = right % 11;
      w->iRightFanBlowRangeRev = right / 11;
      w->iLeftFanOn = k % 7 == 3 ? 0 : 1;
      w->iRightFanOn = k % 5 == 2 ? 0 : 1;
    }
    w->OnMoveObj();
    for (int i = 0; i < kBalls; i++) {
      const Obj_Struct &o = w->sObj[i];
      // Written so that a NaN fails.
      if (!(o.fXpos >= 5 && o.fXpos <= 630 && o.fYpos >= 5 && o.fYpos <= 400)) {
        FAIL() << "ball " << i << " at (" << o.fXpos << ", " << o.fYpos << ") after step " << step;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Gravity, MotionStepBadInput,
    ::testing::Values(GravityCase{"Plus1e38", 1e38f}, GravityCase{"Minus1e38", -1e38f},
                      GravityCase{"FloatMax", std::numeric_limits<float>::max()},
                      GravityCase{"FloatLowest", std::numeric_limits<float>::lowest()},
                      GravityCase{"PlusInfinity", std::numeric_limits<float>::infinity()},
                      GravityCase{"MinusInfinity", -std::numeric_limits<float>::infinity()},
                      GravityCase{"NaN", std::numeric_limits<float>::quiet_NaN()}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
