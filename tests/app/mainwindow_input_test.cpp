// Keys, buttons, mouse moves and system commands in every run mode: any of them closes the
// full-screen saver (the tenth mouse move, not the ninth) and touches nothing else; in the
// other modes L and R hold their fan off, and system keys are consumed.
#include <functional>
#include <string>

#include "res/commandids.h"
#include "sim/runmode.h"
#include "tests/app/app_fixture.h"

namespace {

using Send = std::function<void(backend::HeadlessBackend &, HWND)>;

// One input that must end the saver by itself; `name` becomes the test's suffix.
struct SaverInputCase {
  const char *name;
  Send send;
};

class SaverClosesOnInput : public AppTest, public ::testing::WithParamInterface<SaverInputCase> {};

TEST_P(SaverClosesOnInput, AtOnceAndWithoutTouchingTheFans) {
  KeptMainWindow *w = MakeKept(RunMode::Saver);
  HWND h = w->m_hWnd;
  // Both fans must start on, or the same checks after closing could not show that L and R left
  // them alone.
  ASSERT_EQ(w->iLeftFanOn, 1);
  ASSERT_EQ(w->iRightFanOn, 1);
  GetParam().send(screen(), h);
  EXPECT_TRUE(PumpToQuit()) << "the program did not end";
  EXPECT_TRUE(w->bGone);
  EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(App().m_pMainWnd, nullptr);
  EXPECT_EQ(w->iLeftFanOn, 1);
  EXPECT_EQ(w->iRightFanOn, 1);
  EXPECT_EQ(SettingsBytes(), std::nullopt) << "the saver wrote its settings";
}

// L and R are here because in the other modes they switch a fan off; the system keys because they
// arrive as a different message. Buttons are numbered 0 left, 1 right, 2 middle.
INSTANTIATE_TEST_SUITE_P(
    MainWindow, SaverClosesOnInput,
    ::testing::Values(
        SaverInputCase{"KeyL", [](auto &s, HWND h) { s.KeyDown(h, 'L'); }},
        SaverInputCase{"KeyR", [](auto &s, HWND h) { s.KeyDown(h, 'R'); }},
        SaverInputCase{"KeySpace", [](auto &s, HWND h) { s.KeyDown(h, VK_SPACE); }},
        SaverInputCase{"SysKeyL", [](auto &s, HWND h) { s.SysKeyDown(h, 'L'); }},
        SaverInputCase{"SysKeyF10", [](auto &s, HWND h) { s.SysKeyDown(h, VK_F10); }},
        SaverInputCase{"LeftButton", [](auto &s, HWND h) { s.ButtonDown(h, 0, 10, 10); }},
        SaverInputCase{"RightButton", [](auto &s, HWND h) { s.ButtonDown(h, 1, 10, 10); }},
        SaverInputCase{"MiddleButton", [](auto &s, HWND h) { s.ButtonDown(h, 2, 10, 10); }}),
    [](const auto &info) { return std::string(info.param.name); });

using SaverInput = AppTest;

TEST_F(SaverInput, NineMouseMovesAreToleratedAndTheTenthCloses) {
  KeptMainWindow *w = MakeKept(RunMode::Saver);
  HWND h = w->m_hWnd;
  for (int i = 1; i <= 9; ++i) {
    screen().MouseMove(h, i, i);
    // The first wait also carries the saver past its start-up tick, which the bStop check below
    // relies on.
    RunFor(500); // however far apart they come
    ASSERT_TRUE(IsWindow(h)) << "closed at mouse move " << i;
    // The count starts at 10 and drops by one per move: 9 after the first, 1 after the ninth.
    // Waiting does not refill it.
    EXPECT_EQ(w->uiWaitMouseSettle, UINT(10 - i));
  }
  EXPECT_FALSE(w->bStop); // the saver ran on meanwhile
  screen().MouseMove(h, 10, 10);
  EXPECT_TRUE(PumpToQuit());
  EXPECT_TRUE(w->bGone);
  EXPECT_EQ(w->iLeftFanOn, 1);
  EXPECT_EQ(w->iRightFanOn, 1);
  EXPECT_EQ(SettingsBytes(), std::nullopt);
}

TEST_F(SaverInput, AKeyReleaseSwitchesTheFanOnAndClosesNothing) {
  KeptMainWindow *w = MakeKept(RunMode::Saver);
  // Switched off by hand, because pressing L or R would close the saver before a release could be
  // tried.
  w->iLeftFanOn = 0;
  w->iRightFanOn = 0;
  screen().KeyUp(w->m_hWnd, 'L');
  Pump();
  EXPECT_TRUE(IsWindow(w->m_hWnd));
  EXPECT_EQ(w->iLeftFanOn, 1);
  EXPECT_EQ(w->iRightFanOn, 0);
  screen().KeyUp(w->m_hWnd, 'R');
  Pump();
  EXPECT_EQ(w->iRightFanOn, 1);
}

// One step of an input sequence and the fan switches after it.
struct FanStep {
  const char *what;
  Send send;
  // The expected iLeftFanOn and iRightFanOn after the step, 1 for on and 0 for off.
  int left, right;
};

class FanKeys : public AppTest, public ::testing::WithParamInterface<RunMode> {};

// Runs one window through the whole table, so each step starts from the fan state the step before
// it left.
TEST_P(FanKeys, HoldTheirFanOffWhilePressed) {
  const RunMode mode = GetParam();
  KeptMainWindow *w = MakeKept(mode);
  HWND h = w->m_hWnd;
  // A preview window has no menu, so there are no check marks to compare.
  const bool bMenu = mode != RunMode::Preview;

  // Order matters: a row's expected values include keys still held from earlier rows. "R down with
  // L held" expects 0, 0 because L went down two rows before, and "L up" then gives 1, 0. Rows
  // that should change nothing come while both fans are on, where a wrongly handled L or R would
  // show.
  const FanStep steps[] = {
      {"L down", [](auto &s, HWND h) { s.KeyDown(h, 'L'); }, 0, 1},
      {"L repeats",
       [](auto &s, HWND h) {
         // The last argument marks an auto-repeat; a held key must keep its fan off, not toggle
         // it.
         s.KeyDown(h, 'L', true);
         s.KeyDown(h, 'L', true);
       },
       0, 1},
      {"R down with L held", [](auto &s, HWND h) { s.KeyDown(h, 'R'); }, 0, 0},
      {"R repeats", [](auto &s, HWND h) { s.KeyDown(h, 'R', true); }, 0, 0},
      {"L up", [](auto &s, HWND h) { s.KeyUp(h, 'L'); }, 1, 0},
      {"R up", [](auto &s, HWND h) { s.KeyUp(h, 'R'); }, 1, 1},
      {"other keys",
       [](auto &s, HWND h) {
         s.KeyDown(h, 'A');
         s.KeyUp(h, 'A');
         s.KeyDown(h, VK_SPACE);
       },
       1, 1},
      {"R alone", [](auto &s, HWND h) { s.KeyDown(h, 'R'); }, 1, 0},
      {"R released", [](auto &s, HWND h) { s.KeyUp(h, 'R'); }, 1, 1},
      {"system keys",
       [](auto &s, HWND h) {
         // With Alt held, L and R come as system keys and must not reach the fan switches.
         s.SysKeyDown(h, 'L');
         s.SysKeyDown(h, 'R');
       },
       1, 1},
      {"Alt+F4", [](auto &s, HWND h) { s.SysKeyDown(h, VK_F4); }, 1, 1},
      {"F10", [](auto &s, HWND h) { s.SysKeyDown(h, VK_F10); }, 1, 1},
      {"buttons",
       [](auto &s, HWND h) {
         s.ButtonDown(h, 0, 5, 5);
         s.ButtonDown(h, 1, 5, 5);
         s.ButtonDown(h, 2, 5, 5);
       },
       1, 1},
      {"twenty mouse moves",
       [](auto &s, HWND h) {
         // Twice the number of moves that would close the saver.
         for (int i = 0; i < 20; ++i)
           s.MouseMove(h, i, i);
       },
       1, 1},
  };
  for (const FanStep &step : steps) {
    step.send(screen(), h);
    // Lets the step's messages be handled before the switches and the menu are read.
    Pump();
    // Stops at the first step that closes the window, since later steps would send input to a
    // window that is gone.
    ASSERT_TRUE(IsWindow(h)) << step.what << " closed the window";
    EXPECT_EQ(w->iLeftFanOn, step.left) << step.what;
    EXPECT_EQ(w->iRightFanOn, step.right) << step.what;
    if (bMenu) {
      // The menu's check marks must follow the keys as well, not only the menu's own commands.
      EXPECT_EQ(Checked(h, ID_FANS_LEFT), step.left == 1) << step.what;
      EXPECT_EQ(Checked(h, ID_FANS_RIGHT), step.right == 1) << step.what;
    }
  }
  // Still at its starting value after twenty moves: only the saver counts them down.
  EXPECT_EQ(w->uiWaitMouseSettle, 10u);
  EXPECT_EQ(SettingsBytes(), std::nullopt) << "input wrote the settings";
}

// A release sets the switch to 1 instead of restoring the state before the press, so a fan that
// was already off comes on. The other fan keeps its 0 until its own key is released.
TEST_P(FanKeys, ReleasingSwitchesTheFanOnWhateverItWasBefore) {
  KeptMainWindow *w = MakeKept(GetParam());
  HWND h = w->m_hWnd;
  w->iLeftFanOn = 0; // as the menu's switch would leave it
  w->iRightFanOn = 0;
  screen().KeyDown(h, 'L');
  screen().KeyUp(h, 'L');
  Pump();
  EXPECT_EQ(w->iLeftFanOn, 1);
  EXPECT_EQ(w->iRightFanOn, 0);
  screen().KeyDown(h, 'R');
  screen().KeyUp(h, 'R');
  Pump();
  EXPECT_EQ(w->iRightFanOn, 1);
}

// The saver is left out because its first key press closes it.
INSTANTIATE_TEST_SUITE_P(MainWindow, FanKeys,
                         ::testing::Values(RunMode::Application, RunMode::Configuration,
                                           RunMode::Preview),
                         [](const auto &info) { return std::string(RunModeName(info.param)); });

// `closes` and `saves` are separate because a window can close without writing its settings.
struct SysCommandCase {
  RunMode mode;
  UINT nID;
  bool closes;
  bool saves;
};

// Test names must be unique within the suite, so low bits added to SC_CLOSE show up as a number:
// SC_CLOSE gives "SaverClose" and SC_CLOSE | 2 gives "SaverClose2".
std::string SysCommandName(const SysCommandCase &c) {
  std::string id = c.nID == SC_SCREENSAVE ? "ScreenSave"
                   : c.nID == SC_CLOSE    ? "Close"
                                          : "Close" + std::to_string(c.nID - SC_CLOSE);
  return std::string(RunModeName(c.mode)) + id;
}

class SystemCommands : public AppTest, public ::testing::WithParamInterface<SysCommandCase> {};

TEST_P(SystemCommands, AreIgnoredInTheSaverOnly) {
  const SysCommandCase &c = GetParam();
  KeptMainWindow *w = MakeKept(c.mode);
  HWND h = w->m_hWnd;
  // Posted straight to the window, so the exact nID arrives, low bits included.
  PostMessageA(h, WM_SYSCOMMAND, c.nID, 0);
  Pump();
  EXPECT_EQ(!IsWindow(h), c.closes);
  EXPECT_EQ(w->bGone, c.closes);
  // The file's existence is enough here, as no file was there before; its contents are not
  // compared.
  EXPECT_EQ(SettingsBytes().has_value(), c.saves);
}

// SC_CLOSE saves and closes in the three other modes, while the saver swallows it. The saver's
// SC_CLOSE | 2 row is the one that closes without saving.
INSTANTIATE_TEST_SUITE_P(
    MainWindow, SystemCommands,
    ::testing::Values(SysCommandCase{RunMode::Saver, SC_SCREENSAVE, false, false},
                      SysCommandCase{RunMode::Saver, SC_CLOSE, false, false},
                      // Compared whole: with its low bits set it is not the close command here,
                      // and the default handling closes the window.
                      SysCommandCase{RunMode::Saver, SC_CLOSE | 2, true, false},
                      SysCommandCase{RunMode::Application, SC_SCREENSAVE, false, false},
                      SysCommandCase{RunMode::Application, SC_CLOSE, true, true},
                      SysCommandCase{RunMode::Configuration, SC_CLOSE, true, true},
                      SysCommandCase{RunMode::Preview, SC_CLOSE, true, true}),
    [](const auto &info) { return SysCommandName(info.param); });

} // namespace
