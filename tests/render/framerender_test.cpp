// Frames as they reach the screen: background, border and fans at the exact pixels, the room
// cleared or left for trails, and one step posted by every paint.
#include <optional>

#include "tests/support/program_fixture.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

struct Pixel {
  int x, y;
  COLORREF colour;
  const char *what;
};

class FrameRenderTest : public ProgramTest {
protected:
  // Every ball on the floor at the centre line (pattern 0 with all draws 0), so that the
  // margins hold nothing but border and fans. Made after the fixture's set-up, which clears
  // any generator supplied before it.
  void SetUp() override {
    ProgramTest::SetUp();
    rand_.emplace(std::vector<int>{}, 0);
  }
  void TearDown() override {
    rand_.reset();
    ProgramTest::TearDown();
  }
  std::optional<ScriptedRand> rand_;
};

void ExpectPixels(backend::HeadlessBackend &screen, HWND hwnd, const std::vector<Pixel> &table) {
  for (const auto &p : table)
    EXPECT_EQ(screen.ScreenPixel(hwnd, p.x, p.y), p.colour)
        << p.what << " at (" << p.x << ", " << p.y << ")";
}

TEST_F(FrameRenderTest, BorderAndFansAt640x480) {
  CMainWindow *w = MakeWindow(640, 480);
  ASSERT_EQ(w->iRight, 635);
  ExpectPixels(screen(), w->m_hWnd,
               {
                   {4, 4, kWhite, "border top left"},
                   {636, 4, kWhite, "border top right"},
                   {4, 476, kWhite, "border bottom left"},
                   {3, 4, kBlack, "left of the border"},
                   {4, 3, kBlack, "above the border"},
                   {637, 4, kBlack, "right of the border, above the fan"},
                   {637, 405, kBlack, "just above the right fan"},
                   {5, 476, kWhite, "left fan, first column"},
                   {94, 479, kWhite, "left fan, last column, last row"},
                   {95, 477, kBlack, "right of the left fan"},
                   {95, 476, kWhite, "the border's floor line past the fan"},
                   {4, 477, kBlack, "left of the left fan"},
                   {636, 406, kWhite, "right fan, top"},
                   {639, 475, kWhite, "right fan, bottom right"},
                   {639, 476, kBlack, "below the right fan"},
                   {639, 405, kBlack, "above the right fan"},
                   {320, 240, RGB(0, 255, 0), "green marker"},
                   {322, 240, RGB(255, 0, 0), "red marker"},
               });
}

TEST_F(FrameRenderTest, BorderAndFansAt160x120) {
  CMainWindow *w = MakeWindow(160, 120);
  ASSERT_EQ(w->iBottom, 115);
  ExpectPixels(screen(), w->m_hWnd,
               {
                   {4, 4, kWhite, "border top left"},
                   {156, 116, kWhite, "border bottom right"},
                   {157, 97, kBlack, "above the right fan"},
                   {5, 119, kWhite, "left fan"},
                   {26, 117, kWhite, "left fan, last column"},
                   {27, 117, kBlack, "right of the left fan"},
                   {156, 98, kWhite, "right fan, top left"},
                   {159, 115, kWhite, "right fan, bottom right"},
                   {159, 116, kBlack, "below the right fan"},
               });
}

TEST_F(FrameRenderTest, NoBorderAndNoFansWhenTheBorderIsOff) {
  screen().SetScreen(640, 480, 640, 480);
  auto *w = new CMainWindow(SettingsPath().c_str());
  w->bBorder = false; // before the first paint
  Pump();
  ExpectPixels(screen(), w->m_hWnd,
               {
                   {4, 4, kBlack, "border corner"},
                   {50, 478, kBlack, "left fan"},
                   {638, 450, kBlack, "right fan"},
                   {636, 100, kBlack, "border right line"},
                   {320, 240, RGB(0, 255, 0), "green marker"},
               });
  EXPECT_EQ(w->iRight, 635); // the walls stay where they are
}

TEST_F(FrameRenderTest, TrailsLeaveEarlierPixelsAndNoTrailsClearThem) {
  CMainWindow *w = MakeWindow(640, 480);
  HWND h = w->m_hWnd;
  auto moveBallAndPaint = [&](float x, float y) {
    w->sObj[5].fXpos = x;
    w->sObj[5].fYpos = y;
    InvalidateRect(h, nullptr, FALSE);
    Pump();
  };
  moveBallAndPaint(100.7f, 50.2f);
  EXPECT_EQ(screen().ScreenPixel(h, 100, 50), kWhite);
  moveBallAndPaint(200, 50);
  EXPECT_EQ(screen().ScreenPixel(h, 200, 50), kWhite);
  EXPECT_EQ(screen().ScreenPixel(h, 100, 50), kBlack); // the room was cleared

  w->bTrails = true;
  moveBallAndPaint(300, 60);
  EXPECT_EQ(screen().ScreenPixel(h, 300, 60), kWhite);
  EXPECT_EQ(screen().ScreenPixel(h, 200, 50), kWhite); // left behind
  // An erase clears the trails; the ball shows where the step after the last paint left it.
  InvalidateRect(h, nullptr, TRUE);
  Pump(1);
  EXPECT_EQ(screen().ScreenPixel(h, 200, 50), kBlack);
  EXPECT_EQ(screen().ScreenPixel(h, int(w->sObj[5].fXpos), int(w->sObj[5].fYpos)), kWhite);
}

TEST_F(FrameRenderTest, TheHigherIndexShowsWhereBallsShareAPixel) {
  CMainWindow *w = MakeWindow(640, 480);
  w->sObj[7] = {300, 300, 0, 0, RGB(255, 255, 0), 0};
  w->sObj[9] = {300.9f, 300.9f, 0, 0, RGB(0, 0, 255), 0};
  InvalidateRect(w->m_hWnd, nullptr, FALSE);
  Pump();
  EXPECT_EQ(screen().ScreenPixel(w->m_hWnd, 300, 300), RGB(0, 0, 255));
}

TEST_F(FrameRenderTest, EveryPaintPostsExactlyOneStep) {
  CMainWindow *w = MakeWindow(640, 480);
  ASSERT_TRUE(w->bStop); // before the start-up tick: no step asks for a paint
  EXPECT_EQ(w->iIteration, 1);
  // Three requests before a paint merge into one paint, hence one step.
  InvalidateRect(w->m_hWnd, nullptr, FALSE);
  InvalidateRect(w->m_hWnd, nullptr, TRUE);
  InvalidateRect(w->m_hWnd, nullptr, FALSE);
  Pump();
  EXPECT_EQ(w->iIteration, 2);
  // A partial repaint (part of the window uncovered) also posts one.
  screen().Expose(w->m_hWnd, RECT{0, 0, 10, 10});
  Pump();
  EXPECT_EQ(w->iIteration, 3);
  EXPECT_EQ(Pump(), 0);
}

TEST_F(FrameRenderTest, TheHoldKeepsTheFrameOnScreenForItsLength) {
  CMainWindow *w = MakeWindow(640, 480);
  w->iDelay = 1000;
  screen().SetTickStep(1);
  uint32_t before = screen().Now();
  InvalidateRect(w->m_hWnd, nullptr, FALSE);
  Pump(1); // the paint alone
  EXPECT_GE(screen().Now() - before, 1000u);
  // The frame was presented before the hold began; the step comes after the paint.
  EXPECT_EQ(screen().ScreenPixel(w->m_hWnd, 320, 240), RGB(0, 255, 0));
}

// The hold lasts at least its length on the counter, also where the counter wraps, handles no
// message meanwhile, and sleeps through it: the counter is read a few times, not once for every
// millisecond of the hold.
TEST_F(FrameRenderTest, TheHoldSleepsAndEndsOnTheCounter) {
  struct HoldCase {
    DWORD delay;
    uint32_t startTick;
  };
  const HoldCase cases[] = {{0, 1000},   {1, 1000},    {2, 1000},         {10, 1000},
                            {100, 1000}, {1000, 1000}, {100, 0xFFFFFFC0u}};
  CMainWindow *w = MakeWindow(640, 480);
  screen().SetTickStep(1);
  for (const HoldCase &c : cases) {
    screen().SetTickCount(c.startTick);
    const uint64_t reads = screen().TickReads();
    const uint64_t slept = screen().SleptMs();
    const int iteration = w->iIteration;
    PostMessageA(w->m_hWnd, WM_COMMAND, 1234, 0); // a step waiting while the frame is held
    w->Delay(c.delay);
    const uint32_t elapsed = screen().Now() - c.startTick;
    EXPECT_GE(elapsed, c.delay) << "hold " << c.delay << " from " << c.startTick;
    EXPECT_LE(elapsed, c.delay + 3) << "hold " << c.delay;
    EXPECT_LE(screen().TickReads() - reads, 4u) << "hold " << c.delay;
    // The hold slept, but for the millisecond that each read of the clock moves it on by here.
    EXPECT_GE(screen().SleptMs() - slept, c.delay > 2 ? c.delay - 2 : 0) << "hold " << c.delay;
    EXPECT_LE(screen().SleptMs() - slept, c.delay) << "hold " << c.delay;
    EXPECT_EQ(w->iIteration, iteration) << "a message was handled during the hold " << c.delay;
    Pump(1);
    EXPECT_EQ(w->iIteration, iteration + 1) << "the waiting step after the hold " << c.delay;
  }
}

TEST_F(FrameRenderTest, OnlyAnEraseWithANewSimulationPendingLaysTheRoomOut) {
  CMainWindow *w = MakeWindow(800, 600);
  EXPECT_EQ(w->xmax, 800);
  EXPECT_EQ(w->iRightFanYpos, 507);
  EXPECT_FALSE(w->bInit);
  // An erasing repaint of an uncovered part keeps the geometry.
  w->xmax = 1;
  screen().Expose(w->m_hWnd, RECT{0, 0, 100, 100});
  Pump();
  EXPECT_EQ(w->xmax, 1);
  // A resize starts a new simulation fitted to the new room (on a screen it fits).
  screen().SetScreen(1024, 768, 1024, 768);
  screen().Resize(w->m_hWnd, 1024, 768);
  Pump();
  EXPECT_EQ(w->xmax, 1024);
  EXPECT_EQ(w->iRightFanYpos, 650);
}

} // namespace
