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
  // The new window uses the same class and so the same log, which is why the deactivation of the
  // fixture's window shows up among its messages. The erase stands after the paint because it is
  // sent while the paint is being handled.
  std::vector<LoggedMessage> expected = {{WM_CREATE, 0},
                                         {WM_SIZE, SIZE_RESTORED},
                                         {WM_ACTIVATE, WA_INACTIVE} /* to the first */,
                                         {WM_ACTIVATE, WA_ACTIVE},
                                         {WM_PAINT, 0},
                                         {WM_ERASEBKGND, 0}};
  EXPECT_EQ(Describe(MessageLog()), Describe(expected));
}

TEST_F(QueueTest, PostedGoesBeforeEarlierInputAndInputBeforePaintAndPaintBeforeTimer) {
  // All four kinds are made ready before anything is pumped, and in nearly the reverse of the
  // expected order, so the result can't come from the order of arrival.
  SetTimer(hwnd, 5, 10, nullptr);
  screen().Advance(10); // the timer is due
  InvalidateRect(hwnd, nullptr, FALSE);
  screen().KeyDown(hwnd, 'A');                 // input arrives first ...
  PostMessageA(hwnd, WM_COMMAND, kCommand, 0); // ... the post after it
  Pump(4);
  std::vector<LoggedMessage> expected = {
      {WM_COMMAND, kCommand}, {WM_KEYDOWN, 'A'}, {WM_PAINT, 0}, {WM_TIMER, 5}};
  EXPECT_EQ(Describe(MessageLog()), Describe(expected));
}

TEST_F(QueueTest, NoPaintWhileAPostedMessageWaits) {
  InvalidateRect(hwnd, nullptr, FALSE);
  PostMessageA(hwnd, WM_COMMAND, 1, 0);
  PostMessageA(hwnd, WM_COMMAND, 2, 0);
  MSG msg;
  // Takes the first command out without dispatching it. It never reaches the window procedure, so
  // the expected log starts with command 2.
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, UINT(WM_COMMAND));
  // A post made while handling one still goes before the pending paint.
  PostMessageA(hwnd, WM_COMMAND, 3, 0);
  Pump();
  std::vector<LoggedMessage> expected = {{WM_COMMAND, 2}, {WM_COMMAND, 3}, {WM_PAINT, 0}};
  EXPECT_EQ(Describe(MessageLog()), Describe(expected));
}

TEST_F(QueueTest, InvalidationsMergeIntoOnePaintThatErasesIfAnyAsked) {
  InvalidateRect(hwnd, nullptr, FALSE);
  // Only the middle call asks for an erase. The later one without it must not cancel the request,
  // nor may its small area replace the larger one's paint.
  InvalidateRect(hwnd, nullptr, TRUE);
  RECT part = {1, 1, 5, 5};
  InvalidateRect(hwnd, &part, FALSE);
  Pump();
  std::vector<LoggedMessage> expected = {{WM_PAINT, 0}, {WM_ERASEBKGND, 0}};
  EXPECT_EQ(Describe(MessageLog()), Describe(expected));
}

TEST_F(QueueTest, InvalidationWithoutEraseGivesAPaintWithoutErase) {
  InvalidateRect(hwnd, nullptr, FALSE);
  Pump();
  EXPECT_EQ(Describe(MessageLog()), Describe({{WM_PAINT, 0}}));
}

TEST_F(QueueTest, TimerTicksOncePerDueTimeAndNeverWhileOtherMessagesWait) {
  ASSERT_EQ(SetTimer(hwnd, 1, 300, nullptr), UINT_PTR(1));
  screen().Advance(299);
  // One millisecond before the due time nothing may come. The single step after it makes the timer
  // due, and its tick must then wait for the command and the paint.
  EXPECT_EQ(Pump(), 0);
  screen().Advance(1);
  PostMessageA(hwnd, WM_COMMAND, kCommand, 0);
  InvalidateRect(hwnd, nullptr, FALSE);
  Pump();
  // A long stall does not pile ticks up: one tick, the next a period later.
  screen().Advance(5000);
  Pump();
  // The stall covered 16 whole periods of 300 but gives one tick. The next is due 300 after that
  // tick, so 299 brings nothing and one more brings the third and last WM_TIMER.
  screen().Advance(299);
  Pump();
  screen().Advance(1);
  Pump();
  std::vector<LoggedMessage> expected = {
      {WM_COMMAND, kCommand}, {WM_PAINT, 0}, {WM_TIMER, 1}, {WM_TIMER, 1}, {WM_TIMER, 1}};
  EXPECT_EQ(Describe(MessageLog()), Describe(expected));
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
  // The close box counts as input as well, so a disabled window can't be closed with it.
  screen().Close(hwnd);
  Pump();
  EXPECT_TRUE(MessageLog().empty()) << Describe(MessageLog());
  EnableWindow(hwnd, TRUE);
  // Only this key may arrive. If 'A' had been held back instead of dropped, it would come out
  // first now that the window is enabled.
  screen().KeyDown(hwnd, 'B');
  Pump();
  EXPECT_EQ(Describe(MessageLog()), Describe({{WM_KEYDOWN, 'B'}}));
}

TEST_F(QueueTest, CloseButtonIsTheCloseSystemCommandThatTheDefaultTurnsIntoCloseAndDestroy) {
  screen().Close(hwnd);
  Pump();
  EXPECT_FALSE(IsWindow(hwnd));
  // One click becomes three messages: the default processing of the system command sends the
  // close, and that of the close destroys the window.
  std::vector<LoggedMessage> expected = {{WM_SYSCOMMAND, SC_CLOSE}, {WM_CLOSE, 0}, {WM_DESTROY, 0}};
  EXPECT_EQ(Describe(MessageLog()), Describe(expected));
}

TEST_F(QueueTest, ResizeSendsSizeAndAnErasingPaintWithTheNewSurface) {
  screen().Resize(hwnd, 100, 80);
  Pump();
  RECT rc;
  GetClientRect(hwnd, &rc);
  EXPECT_EQ(rc.right, 100);
  EXPECT_EQ(rc.bottom, 80);
  // The size comes first, so a window can adapt to the 100 x 80 area before it paints.
  std::vector<LoggedMessage> expected = {
      {WM_SIZE, SIZE_RESTORED}, {WM_PAINT, 0}, {WM_ERASEBKGND, 0}};
  EXPECT_EQ(Describe(MessageLog()), Describe(expected));
}

TEST_F(QueueTest, PostToADestroyedWindowIsRefusedAndPendingOnesAreDropped) {
  PostMessageA(hwnd, WM_COMMAND, 1, 0);
  DestroyWindow(hwnd);
  // Removes what the destruction itself logged. Anything that appears after this would be the
  // command posted before it, which must have gone with the window.
  MessageLog().clear();
  EXPECT_FALSE(PostMessageA(hwnd, WM_COMMAND, 2, 0));
  Pump();
  EXPECT_TRUE(MessageLog().empty()) << Describe(MessageLog());
}

} // namespace
