// The gallery's picture after N steps: the program has run exactly N motion steps, and the
// screen shows the balls where those steps left them.
#include <gtest/gtest.h>

#include "sim/runmode.h"
#include "tests/support/headless_fixture.h"
#include "tools/pattern_render.h"

namespace {

class PatternRender : public HeadlessTest, public ::testing::WithParamInterface<int> {
protected:
  void TearDown() override {
    if (window_)
      ::DestroyWindow(window_->m_hWnd);
    bScreenSaverMode = false;
    HeadlessTest::TearDown();
  }
  CMainWindow *window_ = nullptr;
};

TEST_P(PatternRender, RunsTheStepsAskedForAndShowsTheirResult) {
  PatternOptions o;
  o.width = 200;
  o.height = 150;
  o.balls = 5;
  o.steps = GetParam();
  window_ = RenderPattern(screen(), o, 29);
  EXPECT_EQ(window_->iIteration, o.steps);
  for (int i = 0; i < window_->iNumBalls; ++i) {
    const Obj_Struct &ball = window_->sObj[i];
    EXPECT_EQ(screen().ScreenPixel(window_->m_hWnd, int(ball.fXpos), int(ball.fYpos)), ball.crCol)
        << "ball " << i << " is not shown where the last step left it";
  }
}

INSTANTIATE_TEST_SUITE_P(Gallery, PatternRender, ::testing::Values(0, 1, 2, 7));

} // namespace
