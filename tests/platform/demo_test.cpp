// The layers end to end on the in-memory backend: a frame window animates by painting, posting
// itself a command and invalidating, and closing it ends the run loop.
#include "tests/support/demo_frame.h"
#include "tests/support/headless_fixture.h"

namespace {

using DemoTest = HeadlessTest;

TEST_F(DemoTest, AFrameAnimatesAndClosingItEndsRun) {
  CWinApp app;
  auto *frame = new CDemoFrame(10);
  bool deleted = false;
  int painted = 0;
  frame->deleted = &deleted;
  frame->paintCount = &painted;
  ASSERT_TRUE(frame->CreateEx(0, nullptr, "demo", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 64, 16,
                              nullptr, nullptr));
  HWND hwnd = frame->m_hWnd;
  app.m_pMainWnd = frame;

  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(painted, 10);
  EXPECT_TRUE(deleted);
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(app.m_pMainWnd, nullptr);
}

TEST_F(DemoTest, EachFrameIsPresentedWithTheSquareMovedOn) {
  auto *frame = new CDemoFrame(1000);
  ASSERT_TRUE(
      frame->CreateEx(0, nullptr, "demo", WS_POPUP | WS_VISIBLE, 0, 0, 64, 16, nullptr, nullptr));
  HWND hwnd = frame->m_hWnd;
  for (int frameNo = 0; frameNo < 5; ++frameNo) {
    // One paint and its command per round.
    ASSERT_TRUE(PumpUntil([&] { return frame->painted == frameNo + 1; }));
    const int x = frameNo * CDemoFrame::kSide;
    EXPECT_EQ(screen().ScreenPixel(hwnd, x, 0), CDemoFrame::kSquare) << frameNo;
    EXPECT_EQ(screen().ScreenPixel(hwnd, x + CDemoFrame::kSide, 0), 0u) << frameNo;
    if (frameNo > 0) {
      EXPECT_EQ(screen().ScreenPixel(hwnd, x - 1, 0), 0u) << frameNo;
    }
  }
  EXPECT_EQ(frame->commands, 4);
}

} // namespace
