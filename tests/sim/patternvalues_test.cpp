// Exact fields of single patterns from given generator values, worked out from the formulas by
// hand: where the draws go, which stored value a later field reads, and the clamp.
#include <vector>

#include "tests/sim/layout_fixture.h"

namespace {

using PatternValueTest = LayoutTest;

// One ball's draws and the fields it must end with.
struct BallCase {
  std::vector<int> draws;
  float fXpos, fYpos, fXvect, fYvect;
  COLORREF crCol;
};

// Lays out the cases as balls 2 onward (balls 0 and 1, the markers, take the first case's
// draws) in two colours, and checks every field of every case.
class PatternCaseTest : public LayoutTest {
protected:
  void Check(int width, int height, int selector, const std::vector<BallCase> &cases) {
    std::vector<std::vector<int>> balls{cases[0].draws, cases[0].draws};
    for (const BallCase &c : cases)
      balls.push_back(c.draws);
    const auto draws = Script(selector, balls);
    const int iNumBalls = int(balls.size());
    EXPECT_EQ(Layout(width, height, iNumBalls, 2, draws, 1000000), draws.size());
    for (int i = 2; i < iNumBalls; i++) {
      SCOPED_TRACE("case " + std::to_string(i - 2));
      const BallCase &c = cases[i - 2];
      EXPECT_EQ(Ball(i).fXpos, c.fXpos);
      EXPECT_EQ(Ball(i).fYpos, c.fYpos);
      EXPECT_EQ(Ball(i).fXvect, c.fXvect);
      EXPECT_EQ(Ball(i).fYvect, c.fYvect);
      EXPECT_EQ(Ball(i).crCol, c.crCol);
    }
  }
};

// Every ball draws the default ring's two speeds first; these values are spent there.
constexpr int kA = 33, kB = 44;

TEST_F(PatternCaseTest, ScatterWithJitterPilesOnAllFourWalls) {
  // Pattern 1 at 640 x 480: x = rnd(635) - 317 + 320, y = rnd(475) - 237 + 240,
  // speeds (G mod 32767 - 16383) / 1024.
  Check(640, 480, 1,
        {
            {{kA, kB, 300, 200, 0, 32766, 1}, 303, 203, -15.9990234375f, 15.9990234375f, kYellow},
            {{kA, kB, 0, 474, 17407, 32767, 0}, 5, 475, 1, -15.9990234375f, kWhite},
            {{kA, kB, 634, 0, 16383, 16383 + 32767, 1}, 635, 5, 0, 0, kYellow},
        });
}

TEST_F(PatternCaseTest, BurstReadsTheStoredPosition) {
  // Pattern 6 at 640 x 480: a block 630 * 0.015 = 9.45f wide (9.4499998) and 470 * 0.015 =
  // 7.05f high (7.0500002); x = rnd(9) - 4.7249999 + 320 is stored as 315.27499 for rnd 0,
  // so the speed is (315.27499 - 320) * 0.9 = -4.2525053, not -4.2525001.
  Check(640, 480, 6,
        {
            {{kA, kB, 0, 0, 0},
             315.2749938964844f,
             236.47500610351562f,
             -4.252505302429199f,
             -3.172494411468506f,
             kWhite},
            {{kA, kB, 1, 1, 1},
             316.2749938964844f,
             237.47500610351562f,
             -3.3525054454803467f,
             -2.2724945545196533f,
             kYellow},
            {{kA, kB, 11, 7, 0},
             317.2749938964844f,
             236.47500610351562f,
             -2.452505588531494f,
             -3.172494411468506f,
             kWhite},
        });
}

TEST_F(PatternCaseTest, SprayFromTheCeilingHasWholeSpeeds) {
  // Pattern 8 at 640 x 480, from (95, 5): fXvect = (G mod 32767) / 400 in whole numbers,
  // fYvect = rnd(100) + fXvect - 50.
  Check(640, 480, 8,
        {
            {{kA, kB, 32767 + 800, 73, 0}, 95, 5, 2, 25, kWhite},
            {{kA, kB, 32766, 199, 1}, 95, 5, 81, 130, kYellow},
            {{kA, kB, 399, 0, 0}, 95, 5, 0, -50, kWhite},
            {{kA, kB, 2 * 32767 + 2800, 150, 1}, 95, 5, 7, 7, kYellow},
        });
}

TEST_F(PatternCaseTest, FountainSlowsOnlyOddDrawsStrictlyInsideTheBand) {
  // Pattern 16 at 650 x 480: xmid 325, a block 640 * 0.05 = 32 wide and 470 * 0.05 = 23.5
  // high, so x = rnd(32) + 309 and y = rnd(23) + 228.25; fXvect = rnd(10) * (x - 325) * 0.2,
  // fYvect = rnd(30) - 70. Then a draw: odd, with 315 < x < 335, slows both by rnd(20) / 20.
  Check(
      650, 480, 16,
      {
          // x 329, odd: 5 * 4 * 0.2 = 4 then 10 * 4 * 0.05; -60 then 4 * -60 * 0.05.
          {{kA, kB, 20, 3, 5, 10, 7, 10, 4, 1}, 329, 231.25f, 2, -12, kYellow},
          // x 315 is on the band's edge: nothing more drawn.
          {{kA, kB, 6, 0, 2, 0, 9, 0}, 315, 228.25f, -4, -70, kWhite},
          {{kA, kB, 26, 22, 1, 29, 11, 1}, 335, 250.25f, 2, -41, kYellow},
          // x 325 inside, but the draw is even.
          {{kA, kB, 16, 1, 3, 5, 8, 0}, 325, 229.25f, 0, -65, kWhite},
          // x 316, odd: 9 * -9 * 0.2 = -16.2f, then 19 * -16.2000008 * 0.05 and 19 * -50 * 0.05.
          {{kA, kB, 7, 2, 9, 20, 1, 19, 19, 1},
           316,
           230.25f,
           -15.390000343322754f,
           -47.5f,
           kYellow},
          // x 316, odd: -1.8f (-1.79999995), then 15 * -1.79999995 / 20 lies exactly between
          // two floats; the twentieth is an extended value, too close to 0.05 to move it off
          // the tie, which rounds to even (-1.3499999). A double 0.05 would give -1.35000002.
          {{kA, kB, 7, 4, 1, 12, 3, 15, 15, 0}, 316, 232.25f, -1.3499999046325684f, -43.5f, kWhite},
      });
}

TEST_F(PatternCaseTest, SprayWhoseSpeedsAddUpTo100ReadsTheStoredSpeed) {
  // Pattern 17 at 640 x 480, from (100, 5): fXvect = rnd(1000) * 0.1 and fYvect = 100 minus
  // the stored float, which for 99.9f is 0.0999985 and not 0.1.
  Check(640, 480, 17,
        {
            {{kA, kB, 999, 0}, 100, 5, 99.9f, 0.09999847412109375f, kWhite},
            {{kA, kB, 1000, 1}, 100, 5, 0, 100, kYellow},
            {{kA, kB, 1005, 0}, 100, 5, 0.5f, 99.5f, kWhite},
        });
}

TEST_F(PatternCaseTest, SidewaysAndUpFasterTheFasterSideways) {
  // Pattern 24 at 640 x 480, from the centre: fXvect = (16383 - G mod 32767) / 163 and
  // fYvect = rnd(30) - abs(trunc(fXvect)) - 115.
  Check(640, 480, 24,
        {
            {{kA, kB, 15568, 20, 0}, 320, 240, 5, -100, kWhite}, // 815 / 163 = 5
            {{kA, kB, 83, 29, 1}, 320, 240, 100, -186, kYellow},
            {{kA, kB, 16872, 0, 0}, 320, 240, -3, -118, kWhite},
            {{kA, kB, 0, 7, 1}, 320, 240, 100.50920104980469f, -208, kYellow},
            {{kA, kB, 16983, 10, 0}, 320, 240, -3.6809816360473633f, -108, kWhite},
            {{kA, kB, 16383 + 32767, 1, 1}, 320, 240, 0, -114, kYellow},
        });
}

TEST_F(PatternCaseTest, UpwardSpeedIsTheSineOfTheWholeSidewaysSpeed) {
  // Pattern 25: the same sideways speed, then sin(abs(trunc(fXvect))) * -100.
  Check(640, 480, 25,
        {
            {{kA, kB, 15568, 0}, 320, 240, 5, 95.89242553710938f, kWhite}, // sin 5
            {{kA, kB, 16983, 1},
             320,
             240,
             -3.6809816360473633f,
             -14.112000465393066f,
             kYellow},                                                                   // sin
                                                                                         // 3
            {{kA, kB, 0, 0}, 320, 240, 100.50920104980469f, 50.63656234741211f, kWhite}, // sin 100
            {{kA, kB, 16383, 1}, 320, 240, 0, 0, kYellow},
        });
}

TEST_F(PatternValueTest, RingStartsBelowTheCentreAndTurnsOnce) {
  // Pattern 12 with eight balls at 640 x 480: radius 120, ball i at angle i * 2pi / 8, at
  // (320 - 120 sin, 120 cos + 240), moving at (-80 cos, 80 sin).
  Layout(640, 480, 8, 1, {12}, 7);
  EXPECT_EQ(Ball(2).fXpos, 200);
  EXPECT_EQ(Ball(2).fYpos, 240);
  EXPECT_NEAR(Ball(2).fXvect, 0, 1e-12);
  EXPECT_EQ(Ball(2).fYvect, 80);
  EXPECT_EQ(Ball(3).fXpos, 235.14718627929688f);
  EXPECT_EQ(Ball(3).fYpos, 155.14718627929688f);
  EXPECT_EQ(Ball(3).fXvect, 56.56854248046875f);
  EXPECT_EQ(Ball(3).fYvect, 56.56854248046875f);
  EXPECT_EQ(Ball(4).fXpos, 320);
  EXPECT_EQ(Ball(4).fYpos, 120);
  EXPECT_EQ(Ball(4).fXvect, 80);
  EXPECT_NEAR(Ball(4).fYvect, 0, 1e-12);
  EXPECT_EQ(Ball(6).fXpos, 440);
  EXPECT_EQ(Ball(6).fYpos, 240);
  EXPECT_NEAR(Ball(6).fXvect, 0, 1e-12);
  EXPECT_EQ(Ball(6).fYvect, -80);
}

TEST_F(PatternValueTest, DefaultRingTakesTheFirstTwoDrawsAndPattern15TwoMore) {
  // Eight balls: ball 2 at a quarter turn (sin 1, cos 0), ball 4 at a half turn (sin 0,
  // cos -1). Selector 29 (seconds 58 and 59 in a saver) keeps the default's speeds,
  // rnd(80) * cos and rnd(80) * sin; pattern 15 replaces them with its own two draws.
  std::vector<std::vector<int>> ballsDefault(8, {0, 0, 0}), balls15(8, {0, 0, 0, 0, 0});
  ballsDefault[2] = {11, 22, 0};
  ballsDefault[4] = {33, 44, 0};
  balls15[2] = {11, 22, 55, 66, 0};
  balls15[4] = {33, 44, 77, 78, 0};

  SYSTEMTIME st{};
  st.wSecond = 58;
  screen().SetLocalTime(st);
  bScreenSaverMode = true;
  EXPECT_EQ(Layout(640, 480, 8, 1, Script(15, ballsDefault)), 1u + 8 * 3);
  EXPECT_EQ(Ball(2).fXpos, 200);
  EXPECT_NEAR(Ball(2).fXvect, 0, 1e-12);
  EXPECT_EQ(Ball(2).fYvect, 22);
  EXPECT_EQ(Ball(4).fYpos, 120);
  EXPECT_EQ(Ball(4).fXvect, -33);
  EXPECT_NEAR(Ball(4).fYvect, 0, 1e-12);

  bScreenSaverMode = false;
  EXPECT_EQ(Layout(640, 480, 8, 1, Script(15, balls15)), 1u + 8 * 5);
  EXPECT_EQ(Ball(2).fXpos, 200);
  EXPECT_NEAR(Ball(2).fXvect, 0, 1e-12);
  EXPECT_EQ(Ball(2).fYvect, 66);
  EXPECT_EQ(Ball(4).fYpos, 120);
  EXPECT_EQ(Ball(4).fXvect, -77);
  EXPECT_NEAR(Ball(4).fYvect, 0, 1e-12);
}

} // namespace
