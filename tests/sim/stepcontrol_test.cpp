// What the motion step does besides moving the balls: the automatic New when the auto-change
// time has run out, and the request for the next frame unless the simulation is halted.
#include "tests/sim/motion_fixture.h"

namespace {

struct AutoChangeCase {
  const char *name;
  DWORD autoChange, start, now;
  bool halted;
  bool expectNew;
};

class AutoChange : public MotionTest, public ::testing::WithParamInterface<AutoChangeCase> {};

TEST_P(AutoChange, StartsANewSimulationOnceTheTimeHasPassed) {
  const AutoChangeCase &c = GetParam();
  w->dwAutoChangeTime = c.autoChange;
  w->dwStartTime = c.start;
  w->bStop = c.halted;
  screen().SetTickCount(c.now);

  w->OnMoveObj();

  EXPECT_EQ(w->bInit, c.expectNew); // OnNew asks for a new layout
}

INSTANTIATE_TEST_SUITE_P(
    MotionStep, AutoChange,
    ::testing::Values(
        AutoChangeCase{"NotBeforeItIsPast", 60000, 1000, 61000, false, false},
        AutoChangeCase{"OneMillisecondAfter", 60000, 1000, 61001, false, true},
        AutoChangeCase{"WhileHalted", 60000, 1000, 61001, true, true},
        AutoChangeCase{"NeverWithZero", 0, 1000, 0xFFFFFFFFu, false, false},
        AutoChangeCase{"NeverWithZeroFromZero", 0, 0, 0x80000000u, false, false},
        // The count wraps during the countdown: 0xFFFFF000 + 60000 is 55904.
        AutoChangeCase{"WrapsNotYet", 60000, 0xFFFFF000u, 55904, false, false},
        AutoChangeCase{"WrapsPast", 60000, 0xFFFFF000u, 55905, false, true},
        // Just after the start, before the count wraps: not yet.
        AutoChangeCase{"NearTheWrapJustStarted", 60000, 0xFFFFF000u, 0xFFFFF100u, false, false},
        AutoChangeCase{"NearTheWrapAtTheLimit", 60000, 0xFFFF0000u, 0xFFFFEA60u, false, false},
        // Long past, with the count wrapped back below the start.
        AutoChangeCase{"LongPastAcrossTheWrap", 60000, 1000, 500, false, true},
        AutoChangeCase{"JustPastAtTheTop", 60000, 0xFFFF0000u - 60001u, 0xFFFF0000u, false, true}),
    [](const auto &info) { return std::string(info.param.name); });

using NextFrame = MotionTest;

TEST_F(NextFrame, RequestedWithoutEraseWhenRunning) {
  w->bStop = false;
  ASSERT_FALSE(PaintPending());

  w->OnMoveObj();

  ASSERT_TRUE(PaintPending());
  // A paint with erase would lay out a new simulation and clear bInit; this one must not.
  w->bInit = true;
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  DispatchMessageA(&msg);
  EXPECT_TRUE(w->bInit);
}

TEST_F(NextFrame, NotRequestedWhenHalted) {
  w->bStop = true;
  Place(0, 100, 100, 20, 0);

  w->OnMoveObj();

  EXPECT_FALSE(PaintPending());
  EXPECT_EQ(w->sObj[0].fXpos, 101.0f); // the step itself still runs
}

} // namespace
