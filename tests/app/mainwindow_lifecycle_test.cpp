// The main window's life: what construction sets, the window made for each run mode, the first
// frame held until the start-up timer's one tick, restarts on every size change, activation
// repainting, and a halted window stepping once per paint.
#include <string>

#include "res/commandids.h"
#include "sim/runmode.h"
#include "tests/app/app_fixture.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);

using MainWindowLife = AppTest;

TEST_F(MainWindowLife, ConstructionSetsTheFixedValuesAndMakesTheWindowHalted) {
  KeptMainWindow *w = MakeKept(RunMode::Application, 640, 480, /*pump=*/false);
  EXPECT_EQ(w->uiWaitMouseSettle, 10u);
  EXPECT_EQ(std::string(w->csIniFileName), SettingsPath());
  EXPECT_TRUE(w->bInit);
  EXPECT_TRUE(w->bStop);
  EXPECT_EQ(w->crBackGroundColor, kBlack);
  EXPECT_EQ(w->crBorderColor, kWhite);
  EXPECT_NE(w->cbClearBackground, nullptr);
  EXPECT_EQ(w->fXAccel, 0.0f);
  EXPECT_EQ(w->fYAccel, 0.0f);
  EXPECT_EQ(w->iIteration, 0);
  EXPECT_EQ(w->fTime, 0.05f);
  EXPECT_EQ(w->fTimeSqr, 0.05f * 0.05f);
  EXPECT_EQ(w->iNumBalls, 1800); // the settings were loaded: no file, so the defaults
  ASSERT_TRUE(IsWindow(w->m_hWnd));
  EXPECT_TRUE(screen().Find(w->m_hWnd)->shown); // created visible, nothing shows it later
}

TEST_F(MainWindowLife, FirstFrameThenStillUntilTheTimerThenRunning) {
  const uint32_t t0 = screen().Now();
  KeptMainWindow *w = MakeKept(RunMode::Application, 640, 480, /*pump=*/false);
  const uint32_t tCreated = screen().Now();
  HWND h = w->m_hWnd;

  // The first paint: the erase lays out the pattern, the paint draws it, one step follows.
  Pump();
  EXPECT_FALSE(w->bInit);
  EXPECT_TRUE(w->bStop);
  EXPECT_EQ(w->iIteration, 1);
  EXPECT_EQ(screen().ScreenPixel(h, 4, 4), kWhite); // the border is on the screen
  EXPECT_EQ(Caption(h, ID_STOP), "&Start");
  EXPECT_EQ(Pump(), 0); // no next frame asked for

  // Still, until the tick about 300 ms after the creation.
  while (w->bStop) {
    ASSERT_EQ(w->iIteration, 1) << "moved before the start-up tick, at " << screen().Now() - t0;
    ASSERT_LT(screen().Now(), tCreated + 400) << "the start-up timer never ticked";
    RunFor(1);
  }
  const uint32_t tTick = screen().Now();
  EXPECT_GE(tTick, t0 + 300);
  EXPECT_LE(tTick, tCreated + 302);
  EXPECT_EQ(Caption(h, ID_STOP), "&Stop");

  // From then on the cycle keeps itself going.
  const int iAtTick = w->iIteration;
  RunFor(200);
  EXPECT_GT(w->iIteration, iAtTick + 5);
  EXPECT_FALSE(w->bStop);
}

TEST_F(MainWindowLife, TheStartUpTimerTicksOnceOnly) {
  KeptMainWindow *w = MakeKept(RunMode::Application);
  RunFor(400);
  ASSERT_FALSE(w->bStop);
  screen().PickMenu(w->m_hWnd, ID_STOP);
  ASSERT_TRUE(PumpUntil([&] { return w->bStop; }));
  RunFor(2000); // a second tick would set it going again
  EXPECT_TRUE(w->bStop);
  const int iStopped = w->iIteration;
  RunFor(500);
  EXPECT_EQ(w->iIteration, iStopped);
}

TEST_F(MainWindowLife, OtherTimerIdentifiersAreIgnored) {
  KeptMainWindow *w = MakeKept(RunMode::Application);
  ASSERT_EQ(SetTimer(w->m_hWnd, 7, 50, nullptr), 7u);
  RunFor(250); // timer 7 ticks several times before the start-up timer's tick
  EXPECT_TRUE(w->bStop);
  EXPECT_EQ(w->iIteration, 1); // and asked for no paint
  KillTimer(w->m_hWnd, 7);
  RunFor(100);
  EXPECT_FALSE(w->bStop); // the start-up timer still ran
}

struct CreationCase {
  RunMode mode;
  LONG style;
  backend::WindowKind kind;
  int width, height; // outer size
  bool menu;
  bool cursorVisible;
};

class WindowPerRunMode : public AppTest, public ::testing::WithParamInterface<CreationCase> {};

TEST_P(WindowPerRunMode, FitsTheWindowToTheMode) {
  const CreationCase &c = GetParam();
  SetMode(c.mode, 200, 150); // the preview host: 200 x 150
  screen().SetScreen(800, 600, 780, 540);
  kept_ = std::make_unique<KeptMainWindow>(SettingsPath().c_str());
  App().m_pMainWnd = kept_.get();
  Pump();
  HWND h = kept_->m_hWnd;
  ASSERT_TRUE(IsWindow(h));

  EXPECT_EQ(GetWindowStyle(h), c.style);
  const auto *native = screen().Find(h);
  ASSERT_NE(native, nullptr);
  EXPECT_EQ(native->kind, c.kind);
  EXPECT_EQ(native->x, 0);
  EXPECT_EQ(native->y, 0);
  EXPECT_EQ(native->width, c.width);
  EXPECT_EQ(native->height, c.height);
  EXPECT_TRUE(native->shown);
  EXPECT_EQ(!native->menuBar.empty(), c.menu);
  EXPECT_EQ(GetMenu(h) != nullptr, c.menu);
  if (c.kind == backend::WindowKind::ForeignChild) {
    EXPECT_EQ(native->foreignParent, kHost);
  }
  if (c.kind == backend::WindowKind::TopLevel) {
    EXPECT_EQ(native->title, "Ravelon"); // no document title added
  }
  EXPECT_EQ(screen().CursorVisible(), c.cursorVisible);
  // The first layout fills the client area.
  EXPECT_EQ(kept_->xmax, c.width);
  EXPECT_EQ(kept_->ymax, c.height);
}

INSTANTIATE_TEST_SUITE_P(
    MainWindow, WindowPerRunMode,
    ::testing::Values(CreationCase{RunMode::Application, LONG(0x10CF0000),
                                   backend::WindowKind::TopLevel, 780, 540, true, true},
                      CreationCase{RunMode::Configuration, LONG(0x10CF0000),
                                   backend::WindowKind::TopLevel, 780, 540, true, true},
                      CreationCase{RunMode::Preview, LONG(0x50000000),
                                   backend::WindowKind::ForeignChild, 200, 150, false, true},
                      CreationCase{RunMode::Saver, LONG(0x90000000), backend::WindowKind::Popup,
                                   800, 600, false, false}),
    [](const auto &info) { return std::string(RunModeName(info.param.mode)); });

struct ResizeCase {
  const char *name;
  int width, height;
};

class ResizeRestarts : public AppTest, public ::testing::WithParamInterface<ResizeCase> {};

TEST_P(ResizeRestarts, WithANewLayoutFittedToTheNewRoom) {
  const ResizeCase &c = GetParam();
  KeptMainWindow *w = MakeKept(RunMode::Application, 640, 480);
  RunFor(400); // running
  ASSERT_FALSE(w->bStop);
  const DWORD dwFirstLayout = w->dwStartTime;

  screen().SetScreen(800, 600, 800, 600); // room for the larger window: none is larger
  screen().Resize(w->m_hWnd, c.width, c.height);
  // The size change is handled as the queue takes it in; the erase that follows lays out.
  ASSERT_TRUE(PumpUntil([&] { return w->dwStartTime != dwFirstLayout; }, 20))
      << "no new simulation";
  EXPECT_FALSE(w->bInit);
  EXPECT_EQ(w->xmax, c.width);
  EXPECT_EQ(w->ymax, c.height);
  EXPECT_FALSE(w->bStop);
  const int iAfter = w->iIteration;
  RunFor(100);
  EXPECT_GT(w->iIteration, iAfter); // and it runs on
}

INSTANTIATE_TEST_SUITE_P(MainWindow, ResizeRestarts,
                         ::testing::Values(ResizeCase{"Larger", 800, 600},
                                           ResizeCase{"Smaller", 320, 240},
                                           ResizeCase{"SameSize", 640, 480}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(MainWindowLife, MinimiseAndRestoreRestart) {
  // The size type and the size are not looked at.
  KeptMainWindow *w = MakeKept(RunMode::Application, 640, 480);
  HWND h = w->m_hWnd;
  DWORD dwLayout = w->dwStartTime;
  for (UINT nType : {UINT(SIZE_MINIMIZED), UINT(SIZE_RESTORED), UINT(SIZE_MAXIMIZED)}) {
    screen().Advance(50);
    SendMessageA(h, WM_SIZE, nType, MAKELPARAM(640, 480));
    EXPECT_TRUE(w->bInit) << "size type " << nType;
    Pump();
    EXPECT_FALSE(w->bInit) << "size type " << nType;
    EXPECT_GT(w->dwStartTime, dwLayout) << "size type " << nType;
    dwLayout = w->dwStartTime;
  }
}

// A mark outside the room that only an erase paints over.
void MarkMargin(HWND h) {
  HDC dc = GetDC(h);
  SetPixelV(dc, 1, 1, kRed);
  ReleaseDC(h, dc);
}

TEST_F(MainWindowLife, ActivationRepaintsWithEraseButNotByAClick) {
  KeptMainWindow *w = MakeKept(RunMode::Application); // halted before the start-up tick
  HWND h = w->m_hWnd;
  screen().FocusOut(h);
  EXPECT_EQ(Pump(), 1); // deactivation asks for nothing
  MarkMargin(h);
  ASSERT_EQ(screen().ScreenPixel(h, 1, 1), kRed);

  screen().ButtonDown(h, 0, 20, 20); // activates by the click
  Pump();
  EXPECT_EQ(screen().ScreenPixel(h, 1, 1), kRed);
  EXPECT_EQ(w->iIteration, 1); // no paint came

  screen().FocusOut(h);
  Pump();
  screen().FocusIn(h);
  Pump();
  EXPECT_EQ(screen().ScreenPixel(h, 1, 1), kBlack); // erased
  EXPECT_EQ(screen().ScreenPixel(h, 4, 4), kWhite); // border redrawn
  EXPECT_EQ(w->iIteration, 2);                      // the paint posted its step
  EXPECT_FALSE(w->bInit);                           // a repaint, not a restart
}

TEST_F(MainWindowLife, AHaltedWindowStepsOncePerPaint) {
  KeptMainWindow *w = MakeKept(RunMode::Application);
  RunFor(400);
  screen().PickMenu(w->m_hWnd, ID_STOP);
  ASSERT_TRUE(PumpUntil([&] { return w->bStop; }));
  Pump(); // the frame under way ends with its step
  for (int k = 1; k <= 3; ++k) {
    const int iBefore = w->iIteration;
    // The last ball is drawn last, so its pixel shows its colour whatever shares it.
    const Obj_Struct &last = w->sObj[w->iNumBalls - 1];
    const float fX = last.fXpos, fY = last.fYpos;
    screen().Expose(w->m_hWnd, RECT{0, 0, 640, 480});
    Pump();
    EXPECT_EQ(w->iIteration, iBefore + 1) << "paint " << k;
    // The paint showed the state before its step.
    EXPECT_NE(last.fXpos + last.fYpos * 1000, fX + fY * 1000) << "the step moved it";
    EXPECT_EQ(screen().ScreenPixel(w->m_hWnd, int(fX), int(fY)), last.crCol);
    EXPECT_EQ(Pump(), 0);
  }
}

} // namespace
