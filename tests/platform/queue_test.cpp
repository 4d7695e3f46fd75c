// The message queue's order and merging: posted, input, paint, timer.
#include "tests/platform/logwindow.h"
#include "tests/support/headless_fixture.h"

namespace {

// Each test acts on a window that has already been shown and painted, then compares the log with
// the sequence it expects. Describe turns both into text, so a failure shows the whole sequences.
class QueueTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // The timer tests count exact milliseconds, so the clock must not move on by itself between
    // their steps.
    screen().SetTickStep(0);
    hwnd = CreateLogWindow(64, 48);
    Pump(); // the first paint of the new window
    MessageLog().clear();
  }
  HWND hwnd = nullptr;
};

const UINT kCommand = 7;

TEST_F(QueueTest, WindowCreationSendsCreateSizeThenShowsWithOneErasingPaint) {
  MessageLog().clear();
  HWND h = CreateWindowExA(0, "LogWindow", "x", WS_POPUP | WS_VISIBLE, 0, 0, 30, 20, nullptr,
                           nullptr, nullptr, nullptr);
  ASSERT_NE(h, nullptr);
  Pump();
  const MessageSequence expected = MessageSequence{Sent(WM_CREATE), Sent(WM_SIZE, SIZE_RESTORED),
                                                   Sent(WM_ACTIVATE, WA_INACTIVE) /* the first */,
                                                   Sent(WM_ACTIVATE, WA_ACTIVE)} +
                                   kErasingPaint;
  EXPECT_TRUE(LogIs(expected));
}

TEST_F(QueueTest, PostedGoesBeforeEarlierInputAndInputBeforePaintAndPaintBeforeTimer) {
  SetTimer(hwnd, 5, 10, nullptr);
  screen().Advance(10); // the timer is due
  InvalidateRect(hwnd, nullptr, FALSE);
  screen().KeyDown(hwnd, 'A');                 // input arrives first ...
  PostMessageA(hwnd, WM_COMMAND, kCommand, 0); // ... the post after it
  Pump(4);
  EXPECT_TRUE(LogIs({Posted(WM_COMMAND, kCommand), Posted(WM_KEYDOWN, 'A'), Posted(WM_PAINT),
                     Posted(WM_TIMER, 5)}));
}

TEST_F(QueueTest, NoPaintWhileAPostedMessageWaits) {
  InvalidateRect(hwnd, nullptr, FALSE);
  PostMessageA(hwnd, WM_COMMAND, 1, 0);
  PostMessageA(hwnd, WM_COMMAND, 2, 0);
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, UINT(WM_COMMAND));
  // A post made while handling one still goes before the pending paint.
  PostMessageA(hwnd, WM_COMMAND, 3, 0);
  Pump();
  EXPECT_TRUE(LogIs({Posted(WM_COMMAND, 2), Posted(WM_COMMAND, 3), Posted(WM_PAINT)}));
}

TEST_F(QueueTest, InvalidationsMergeIntoOnePaintThatErasesIfAnyAsked) {
  InvalidateRect(hwnd, nullptr, FALSE);
  InvalidateRect(hwnd, nullptr, TRUE);
  RECT part = {1, 1, 5, 5};
  InvalidateRect(hwnd, &part, FALSE);
  Pump();
  EXPECT_TRUE(LogIs(kErasingPaint));
}

TEST_F(QueueTest, InvalidationWithoutEraseGivesAPaintWithoutErase) {
  InvalidateRect(hwnd, nullptr, FALSE);
  Pump();
  EXPECT_TRUE(LogIs({Posted(WM_PAINT)}));
}

TEST_F(QueueTest, TimerTicksOncePerDueTimeAndNeverWhileOtherMessagesWait) {
  ASSERT_EQ(SetTimer(hwnd, 1, 300, nullptr), UINT_PTR(1));
  screen().Advance(299);
  EXPECT_EQ(Pump(), 0);
  screen().Advance(1);
  PostMessageA(hwnd, WM_COMMAND, kCommand, 0);
  InvalidateRect(hwnd, nullptr, FALSE);
  Pump();
  // A long stall does not pile ticks up: one tick, the next a period later.
  screen().Advance(5000);
  Pump();
  screen().Advance(299);
  Pump();
  screen().Advance(1);
  Pump();
  EXPECT_TRUE(LogIs({Posted(WM_COMMAND, kCommand), Posted(WM_PAINT), Posted(WM_TIMER, 1),
                     Posted(WM_TIMER, 1), Posted(WM_TIMER, 1)}));
}

TEST_F(QueueTest, KilledTimerNoLongerTicks) {
  SetTimer(hwnd, 1, 10, nullptr);
  EXPECT_TRUE(KillTimer(hwnd, 1));
  // The second call finds no such timer and says so.
  EXPECT_FALSE(KillTimer(hwnd, 1));
  screen().Advance(100);
  EXPECT_EQ(Pump(), 0);
}

TEST_F(QueueTest, GetMessageWaitsForTheNextTimerInVirtualTime) {
  SetTimer(hwnd, 9, 250, nullptr);
  uint32_t start = screen().Now();
  MSG msg;
  // The queue is empty, so the call has to wait. The backend moves its clock on to the due time,
  // 250 later, and the test spends no real time.
  ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, UINT(WM_TIMER));
  EXPECT_EQ(screen().Now() - start, 250u);
}

TEST_F(QueueTest, InputForADisabledWindowIsDropped) {
  EnableWindow(hwnd, FALSE);
  screen().KeyDown(hwnd, 'A');
  screen().ButtonDown(hwnd, 0);
  screen().Close(hwnd);
  Pump();
  EXPECT_TRUE(LogIs({}));
  EnableWindow(hwnd, TRUE);
  screen().KeyDown(hwnd, 'B');
  Pump();
  EXPECT_TRUE(LogIs({Posted(WM_KEYDOWN, 'B')}));
}

TEST_F(QueueTest, CloseButtonIsTheCloseSystemCommandThatTheDefaultTurnsIntoCloseAndDestroy) {
  screen().Close(hwnd);
  Pump();
  EXPECT_FALSE(IsWindow(hwnd));
  // The close button is input; what the default makes of it is sent from inside its handling.
  EXPECT_TRUE(LogIs({Posted(WM_SYSCOMMAND, SC_CLOSE), Sent(WM_CLOSE), Sent(WM_DESTROY)}));
}

TEST_F(QueueTest, ResizeSendsSizeAndAnErasingPaintWithTheNewSurface) {
  screen().Resize(hwnd, 100, 80);
  Pump();
  RECT rc;
  GetClientRect(hwnd, &rc);
  EXPECT_EQ(rc.right, 100);
  EXPECT_EQ(rc.bottom, 80);
  // The platform sends the size on taking the resize from the queue.
  EXPECT_TRUE(LogIs(MessageSequence{Sent(WM_SIZE, SIZE_RESTORED)} + kErasingPaint));
}

TEST_F(QueueTest, PostToADestroyedWindowIsRefusedAndPendingOnesAreDropped) {
  PostMessageA(hwnd, WM_COMMAND, 1, 0);
  DestroyWindow(hwnd);
  MessageLog().clear();
  EXPECT_FALSE(PostMessageA(hwnd, WM_COMMAND, 2, 0));
  Pump();
  EXPECT_TRUE(LogIs({}));
}

} // namespace
