// Laying out a new simulation: the choice of pattern, the draws each ball takes, the clamp into
// the room, the colours and the two marker balls.
#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "tests/sim/layout_fixture.h"

namespace {

using StartingPatternTest = LayoutTest;

void ExpectMarkers(const CMainWindow &w, int iNumBalls) {
  const Obj_Struct &green = w.sObj[0];
  EXPECT_EQ(green.fXpos, float(w.xmid));
  EXPECT_EQ(green.fYpos, float(w.ymid));
  EXPECT_EQ(green.fXvect, 0);
  EXPECT_EQ(green.fYvect, 0);
  EXPECT_EQ(green.crCol, kGreen);
  EXPECT_EQ(green.iHidden, 0);
  if (iNumBalls < 2)
    return;
  const Obj_Struct &red = w.sObj[1];
  EXPECT_EQ(red.fXpos, float(w.xmid + 2));
  EXPECT_EQ(red.fYpos, float(w.ymid));
  EXPECT_EQ(red.fXvect, 0);
  EXPECT_EQ(red.fYvect, 0);
  EXPECT_EQ(red.crCol, kRed);
  EXPECT_EQ(red.iHidden, 0);
}

TEST_F(StartingPatternTest, ColumnFromTheCeilingEndsInAPileOnTheFloor) {
  // Selector 4; every ball draws the ring's two speeds and its colour, nothing else.
  EXPECT_EQ(Layout(640, 480, 1800, 1, {4}, 12345), 1u + 1800 * 3);
  for (int i = 2; i <= 470; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Ball(i).fXpos, 320);
    EXPECT_EQ(Ball(i).fYpos, 5 + i);
  }
  EXPECT_EQ(Ball(470).fYpos, 475);
  for (int i = 471; i < 1800; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Ball(i).fXpos, 320);
    EXPECT_EQ(Ball(i).fYpos, 475);
  }
  for (int i = 2; i < 1800; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Ball(i).fXvect, 0);
    EXPECT_EQ(Ball(i).fYvect, 0);
    EXPECT_EQ(Ball(i).crCol, kWhite);
    EXPECT_EQ(Ball(i).iHidden, 0);
  }
  EXPECT_EQ(Ball(0).fXpos, 320);
  EXPECT_EQ(Ball(0).fYpos, 240);
  EXPECT_EQ(Ball(1).fXpos, 322);
  EXPECT_EQ(Ball(1).fYpos, 240);
  ExpectMarkers(*w, 1800);
}

// With one or two balls only the markers are left, and no record beyond the count is written.
class FewBallsTest : public LayoutTest, public ::testing::WithParamInterface<int> {};

TEST_P(FewBallsTest, OnlyTheMarkersRemain) {
  const int iNumBalls = GetParam();
  const Obj_Struct sentinel{-1.5f, -2.5f, 7, 8, 0x123456, 9};
  for (int i = iNumBalls; i < 10000; i++)
    w->sObj[i] = sentinel;
  // Selector 9 would put the balls in the top right corner, moving.
  EXPECT_EQ(Layout(640, 480, iNumBalls, 7, {9}, 3), 1u + 3 * iNumBalls);
  ExpectMarkers(*w, iNumBalls);
  for (int i = iNumBalls; i < 10000; i++) {
    SCOPED_TRACE(i);
    ASSERT_EQ(Ball(i).fXpos, sentinel.fXpos);
    ASSERT_EQ(Ball(i).fYpos, sentinel.fYpos);
    ASSERT_EQ(Ball(i).fXvect, sentinel.fXvect);
    ASSERT_EQ(Ball(i).fYvect, sentinel.fYvect);
    ASSERT_EQ(Ball(i).crCol, sentinel.crCol);
    ASSERT_EQ(Ball(i).iHidden, sentinel.iHidden);
  }
}

INSTANTIATE_TEST_SUITE_P(OneAndTwo, FewBallsTest, ::testing::Values(1, 2));

// In preview and full-screen saver modes the pattern follows the clock's second, halved; the
// generator's pattern draw is still made and thrown away.
enum class Mode { Application, Preview, Saver };

struct ClockCase {
  Mode mode;
  int iSecond;
  int iFirstDraw; // the value of the pattern draw
  int iReference; // the selector laid out in application mode that gives the same balls
  int iDrawsEach; // values each ball draws
};

void PrintTo(const ClockCase &c, std::ostream *os) {
  *os << (c.mode == Mode::Application ? "application"
          : c.mode == Mode::Preview   ? "preview"
                                      : "saver")
      << " second " << c.iSecond;
}

class ClockChoiceTest : public LayoutTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ClockChoiceTest, PatternFollowsTheModeAndTheSecond) {
  const ClockCase &c = GetParam();
  const int iNumBalls = 600;
  const int fill = 12345; // every later draw: the ring's speeds come out as 25 times C and S

  // The reference: the same balls from the generator's choice in application mode.
  Layout(640, 480, iNumBalls, 1, {c.iReference}, fill);
  const std::vector<Obj_Struct> reference(w->sObj, w->sObj + iNumBalls);

  SYSTEMTIME st{};
  st.wYear = 2024;
  st.wMonth = 5;
  st.wDay = 17;
  st.wHour = 13;
  st.wMinute = 41;
  st.wSecond = WORD(c.iSecond);
  screen().SetLocalTime(st);
  bPreviewMode = c.mode == Mode::Preview;
  bScreenSaverMode = c.mode == Mode::Saver;
  EXPECT_EQ(Layout(640, 480, iNumBalls, 1, {c.iFirstDraw}, fill),
            1u + size_t(c.iDrawsEach) * iNumBalls);
  for (int i = 0; i < iNumBalls; i++) {
    SCOPED_TRACE(i);
    ASSERT_EQ(Ball(i).fXpos, reference[i].fXpos);
    ASSERT_EQ(Ball(i).fYpos, reference[i].fYpos);
    ASSERT_EQ(Ball(i).fXvect, reference[i].fXvect);
    ASSERT_EQ(Ball(i).fYvect, reference[i].fYvect);
    ASSERT_EQ(Ball(i).crCol, reference[i].crCol);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ClockChoiceTest,
    ::testing::Values(
        // Application mode ignores the clock: 33 mod 29 picks the column.
        ClockCase{Mode::Application, 10, 33, 4, 3},
        // Second 10 gives the narrow block (two block draws per ball), whatever was drawn.
        ClockCase{Mode::Saver, 10, 4, 5, 5}, ClockCase{Mode::Preview, 10, 4, 5, 5},
        ClockCase{Mode::Saver, 21, 0, 10, 3},
        // Seconds 58 and 59 give selector 29, the default ring: the shape of pattern 15 (which
        // draws the same speeds once more), with only the default's draws.
        ClockCase{Mode::Saver, 58, 4, 15, 3}, ClockCase{Mode::Preview, 59, 4, 15, 3}));

TEST_F(StartingPatternTest, ZeroRangeDrawsNothingInTheHeap) {
  // Pattern 0: xmid + rnd(rnd(12)). An inner 0 must not draw, or every later value shifts.
  const auto draws = Script(0, {
                                   {1, 1, 24, 0},     // marker
                                   {1, 1, 13, 7, 0},  // marker: rnd(1) draws
                                   {7, 7, 36, 1},     // 36 mod 12 = 0: nothing; yellow
                                   {7, 7, 17, 23, 0}, // 17 mod 12 = 5, 23 mod 5 = 3; white
                                   {7, 7, 11, 20, 1}, // 11, then 20 mod 11 = 9; yellow
                               });
  EXPECT_EQ(Layout(640, 480, 5, 2, draws), draws.size());
  const float fExpectedX[] = {320, 323, 329};
  const COLORREF crExpected[] = {kYellow, kWhite, kYellow};
  for (int i = 2; i < 5; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Ball(i).fXpos, fExpectedX[i - 2]);
    EXPECT_EQ(Ball(i).fYpos, 475);
    EXPECT_EQ(Ball(i).fXvect, 0);
    EXPECT_EQ(Ball(i).fYvect, 0);
    EXPECT_EQ(Ball(i).crCol, crExpected[i - 2]);
  }
}

TEST_F(StartingPatternTest, BlockNarrowerThanAPixelDrawsNoColumn) {
  // 64 x 120: the room is 54 wide, so pattern 5's block is 0.81 wide and draws no x offset;
  // it is 22 high (110 * 0.2) and draws rnd(22).
  const auto draws = Script(5, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 13, 1}, {0, 0, 21, 0}});
  EXPECT_EQ(Layout(64, 120, 4, 2, draws), draws.size());
  EXPECT_FLOAT_EQ(Ball(2).fXpos, 31.595f); // 0 - 0.81 / 2 + 32
  EXPECT_EQ(Ball(2).fXpos, Ball(3).fXpos);
  EXPECT_EQ(Ball(2).fYpos, 62); // 13 - 11 + 60
  EXPECT_EQ(Ball(3).fYpos, 70);
  EXPECT_EQ(Ball(2).crCol, kYellow);
  EXPECT_EQ(Ball(3).crCol, kWhite);
}

TEST_F(StartingPatternTest, RowLongerThanTheRoomPilesOnTheRightWall) {
  // Pattern 3 at 640 x 480: x = 5 + i + 90 passes the right wall (635) from ball 541 on.
  Layout(640, 480, 1000, 1, {3}, 99);
  for (int i = 2; i < 1000; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Ball(i).fXpos, i <= 540 ? 95 + i : 635);
    EXPECT_EQ(Ball(i).fYpos, 5);
    EXPECT_EQ(Ball(i).fXvect, 0);
    EXPECT_EQ(Ball(i).fYvect, 0);
  }
}

TEST_F(StartingPatternTest, ParabolaPilesOnTheCeilingTheFloorAndTheRightWall) {
  // Pattern 23 at 1024 x 768 (room 5..1016 by 5..761): x = 5 + 149 + i, y = (i / 30)^2.
  Layout(1024, 768, 900, 1, {23}, 5);
  for (int i = 2; i <= 67; i++) // (67 / 30)^2 = 4.99 is above the ceiling
    EXPECT_EQ(Ball(i).fYpos, 5) << i;
  EXPECT_FLOAT_EQ(Ball(68).fYpos, 5.1377778f);
  EXPECT_FLOAT_EQ(Ball(100).fYpos, 11.111111f);
  EXPECT_FLOAT_EQ(Ball(827).fYpos, 759.92111f);
  for (int i = 828; i < 900; i++) // (828 / 30)^2 = 761.76 is below the floor
    EXPECT_EQ(Ball(i).fYpos, 761) << i;
  for (int i = 2; i < 900; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Ball(i).fXpos, i <= 862 ? 154 + i : 1016);
    EXPECT_EQ(Ball(i).fXvect, 0);
    EXPECT_EQ(Ball(i).fYvect, 0);
  }
}

TEST_F(StartingPatternTest, OneColourMakesEveryBallWhite) {
  Layout(640, 480, 300, 1, {2}, 4);
  for (int i = 2; i < 300; i++)
    EXPECT_EQ(Ball(i).crCol, kWhite) << i;
  ExpectMarkers(*w, 300);
}

TEST_F(StartingPatternTest, SevenColoursComeFromTheDrawAfterThePattern) {
  // Pattern 20 draws the falling speed before the colour: rnd(100), then rnd(7).
  std::vector<std::vector<int>> balls;
  for (int i = 0; i < 16; i++)
    balls.push_back({50, 60, 30 + i, i + 7}); // colour i mod 7
  const auto draws = Script(20, balls);
  EXPECT_EQ(Layout(640, 480, 16, 7, draws), draws.size());
  const COLORREF crPalette[] = {kWhite, kYellow, kCyan, kGreen, kMagenta, kRed, kBlue};
  for (int i = 2; i < 16; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Ball(i).crCol, crPalette[i % 7]);
    EXPECT_EQ(Ball(i).fYvect, 30 + i);
    EXPECT_EQ(Ball(i).fXvect, -100);
    EXPECT_EQ(Ball(i).fXpos, 635);
    EXPECT_EQ(Ball(i).fYpos, 5);
  }
  ExpectMarkers(*w, 16);
}

// Every pattern, in rooms from the smallest to a large one, keeps every ball in play inside
// the room and in a colour of the palette.
TEST_F(StartingPatternTest, EveryPatternStaysInTheRoomAtEverySize) {
  const int iSizes[][2] = {{11, 11}, {12, 200}, {300, 12}, {640, 480}, {1920, 1080}, {7680, 4320}};
  const COLORREF crPalette[] = {kWhite, kYellow, kCyan, kGreen, kMagenta, kRed, kBlue};
  std::mt19937 generator(20240517);
  for (const auto &size : iSizes) {
    for (int selector = 0; selector <= 29; selector++) {
      SCOPED_TRACE(std::to_string(size[0]) + "x" + std::to_string(size[1]) + " pattern " +
                   std::to_string(selector));
      std::vector<int> draws{selector};
      for (int k = 0; k < 10000 * 12; k++)
        draws.push_back(int(generator() & 0x7FFFFFFF));
      SYSTEMTIME st{};
      st.wSecond = 58;
      screen().SetLocalTime(st);
      bScreenSaverMode = selector == 29; // the only way to the default ring
      Layout(size[0], size[1], 10000, 7, draws);
      int iOutside = 0, iOffPalette = 0;
      for (int i = 2; i < 10000; i++) {
        const Obj_Struct &o = Ball(i);
        iOutside += !(o.fXpos >= w->iLeft && o.fXpos <= w->iRight && o.fYpos >= w->iTop &&
                      o.fYpos <= w->iBottom);
        iOffPalette += std::count(std::begin(crPalette), std::end(crPalette), o.crCol) != 1;
      }
      EXPECT_EQ(iOutside, 0);
      EXPECT_EQ(iOffPalette, 0);
    }
  }
}

} // namespace
