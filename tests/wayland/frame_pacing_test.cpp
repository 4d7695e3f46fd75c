// An output's two buffers under a stream of presents: nothing waits, presents that find no
// buffer or no frame are merged, and whichever buffer is filled next gets all it missed.
#include <gtest/gtest.h>

#include <string>

#include "platform/backend/wayland/frame_pacing.h"

namespace waylandbackend {
namespace {

std::string Describe(const RECT &r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) +
         "," + std::to_string(r.bottom);
}

constexpr RECT kWhole{0, 0, 640, 480};
constexpr RECT kBall{10, 10, 11, 11};
constexpr RECT kOther{100, 200, 101, 201};
constexpr RECT kBoth{10, 10, 101, 201};

class FramePacingTest : public ::testing::Test {
protected:
  void SetUp() override {
    pacing_.reset(640, 480);
    // New buffers: the first is filled with the whole room and goes up at once.
    const FramePacing::Step first = pacing_.next();
    ASSERT_EQ(first.fill, 0);
    EXPECT_EQ(Describe(first.fillArea), Describe(kWhole));
    ASSERT_EQ(first.commit, 0);
    EXPECT_EQ(Describe(first.commitDamage), Describe(kWhole));
  }
  FramePacing pacing_;
};

TEST_F(FramePacingTest, APresentBeforeTheFrameIsFilledButWaits) {
  pacing_.damage(kBall);
  const FramePacing::Step step = pacing_.next();
  // The other buffer, which missed the whole first frame too.
  EXPECT_EQ(step.fill, 1);
  EXPECT_EQ(Describe(step.fillArea), Describe(kWhole));
  EXPECT_EQ(step.commit, -1) << "committed before the last frame was shown";
  EXPECT_TRUE(pacing_.deferred());

  pacing_.frameDone();
  const FramePacing::Step shown = pacing_.next();
  EXPECT_EQ(shown.fill, -1);
  EXPECT_EQ(shown.commit, 1);
  EXPECT_EQ(Describe(shown.commitDamage), Describe(kBall));
  EXPECT_FALSE(pacing_.deferred());
}

TEST_F(FramePacingTest, PresentsWaitingForAFrameAreMergedIntoOneCommit) {
  pacing_.damage(kBall);
  pacing_.next();
  pacing_.damage(kOther);
  const FramePacing::Step again = pacing_.next();
  // The same buffer again, for only what changed since it was filled.
  EXPECT_EQ(again.fill, 1);
  EXPECT_EQ(Describe(again.fillArea), Describe(kOther));
  EXPECT_EQ(again.commit, -1);

  pacing_.frameDone();
  const FramePacing::Step shown = pacing_.next();
  EXPECT_EQ(shown.commit, 1);
  EXPECT_EQ(Describe(shown.commitDamage), Describe(kBoth));
}

// Both buffers held by the compositor: the present is kept, not waited for, and the first
// buffer let go gets everything since it was last filled.
TEST_F(FramePacingTest, WithNoBufferFreeNothingWaitsAndTheReleasedOneCatchesUp) {
  pacing_.frameDone();
  pacing_.damage(kBall);
  const FramePacing::Step second = pacing_.next();
  ASSERT_EQ(second.fill, 1);
  ASSERT_EQ(second.commit, 1);
  pacing_.frameDone(); // both are held now: 0 was never let go

  pacing_.damage(kOther);
  const FramePacing::Step none = pacing_.next();
  EXPECT_EQ(none.fill, -1);
  EXPECT_EQ(none.commit, -1);
  EXPECT_TRUE(pacing_.deferred());

  pacing_.released(0);
  const FramePacing::Step caught = pacing_.next();
  EXPECT_EQ(caught.fill, 0);
  EXPECT_EQ(Describe(caught.fillArea), Describe(kBoth)) << "buffer 0 missed the ball too";
  EXPECT_EQ(caught.commit, 0);
  EXPECT_EQ(Describe(caught.commitDamage), Describe(kOther));
}

// The buffer shown last, once let go, is the one to fill: it misses least.
TEST_F(FramePacingTest, TheBufferThatMissedLeastIsFilled) {
  pacing_.frameDone();
  pacing_.released(0);
  pacing_.damage(kBall);
  const FramePacing::Step step = pacing_.next();
  EXPECT_EQ(step.fill, 0);
  EXPECT_EQ(Describe(step.fillArea), Describe(kBall));
  EXPECT_EQ(step.commit, 0);
}

TEST_F(FramePacingTest, NothingPresentedNothingDone) {
  pacing_.frameDone();
  pacing_.damage(RECT{5, 5, 5, 9}); // empty
  const FramePacing::Step step = pacing_.next();
  EXPECT_EQ(step.fill, -1);
  EXPECT_EQ(step.commit, -1);
  EXPECT_FALSE(pacing_.deferred());
}

} // namespace
} // namespace waylandbackend
