// The setting commands from the menu: the dialog each one opens, the numbers it takes and the
// ones it refuses with a beep, the pause around the dialog, restarts, and the on/off toggles.
#include <cfloat>
#include <functional>
#include <string>

#include "res/commandids.h"
#include "tests/ui/command_fixture.h"

namespace {

using DialogCommands = CommandTest;

TEST_F(DialogCommands, EachOpensItsDialogWithItsTitleAndTheCurrentValues) {
  const struct {
    UINT command;
    UINT dialog;
    const char *title;
    const char *text, *text2;
  } cases[] = {
      {ID_DELAY, IDD_DELAY, "Ravelon Frame Display Hold Time", "10", ""},
      {ID_FANS_LEFT_RANGE, IDD_LEFT_RANGE, "Ravelon Left Fan Blow Range", "9", "2"},
      {ID_FANS_RIGHT_RANGE, IDD_RIGHT_RANGE, "Ravelon Right Fan Blow Range", "7", "4"},
      {ID_BALLS, IDD_BALLS, "Ravelon Ball Count", "1800", ""},
      {ID_COLOUR, IDD_COLOUR, "Ravelon Ball Colours", "3", ""},
      {ID_GRAVITY, IDD_GRAVITY, "Ravelon Gravitation Factor", "9.810000", ""},
      {ID_AUTO, IDD_AUTO, "Ravelon Auto Change Time", "10", ""},
  };
  w->iLeftFanBlowRangeFwd = 9;
  w->iLeftFanBlowRangeRev = 2;
  w->iRightFanBlowRangeFwd = 7;
  w->iRightFanBlowRangeRev = 4;
  w->iColour = 3;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.title);
    ASSERT_TRUE(Pick(c.command, [&](HWND d) { screen().ClickButton(d, IDCANCEL); }));
    EXPECT_EQ(shown.dialog, platform::FindDialogResource(c.dialog));
    EXPECT_EQ(shown.title, c.title); // never the template's caption
    EXPECT_EQ(shown.text, c.text);
    EXPECT_EQ(shown.text2, c.text2);
    EXPECT_EQ(shown.focus, IDCANCEL);
  }
  EXPECT_EQ(screen().UnscriptedDialogs(), 0);
  EXPECT_EQ(screen().Beeps(), 0);
}

// One number typed into a one-field dialog and judged by the command.
struct IntCase {
  const char *name;
  UINT command;
  const char *typed;
  int CMainWindow::*setting;
  int after;
  int beeps;
  bool restarts;
};

TEST_F(DialogCommands, OneNumberCommandsTakeOrRefuseTheNumber) {
  const IntCase cases[] = {
      {"Balls 0", ID_BALLS, "0", &CMainWindow::iNumBalls, 1800, 1, false},
      {"Balls 10001", ID_BALLS, "10001", &CMainWindow::iNumBalls, 1800, 1, false},
      {"Balls abc", ID_BALLS, "abc", &CMainWindow::iNumBalls, 1800, 1, false},
      {"Balls current count", ID_BALLS, "1800", &CMainWindow::iNumBalls, 1800, 0, false},
      {"Balls 10000", ID_BALLS, "10000", &CMainWindow::iNumBalls, 10000, 0, true},
      {"Balls 1", ID_BALLS, "1", &CMainWindow::iNumBalls, 1, 0, true},
      {"Colour 8", ID_COLOUR, "8", &CMainWindow::iColour, 1, 1, false},
      {"Colour 0", ID_COLOUR, "0", &CMainWindow::iColour, 1, 1, false},
      {"Colour current", ID_COLOUR, "1", &CMainWindow::iColour, 1, 0, false},
      {"Colour 7", ID_COLOUR, "7", &CMainWindow::iColour, 7, 0, true},
      {"Hold Time 2000", ID_DELAY, "2000", &CMainWindow::iDelay, 2000, 0, false},
      {"Hold Time 10000", ID_DELAY, "10000", &CMainWindow::iDelay, 10000, 0, false},
      {"Hold Time 0", ID_DELAY, "0", &CMainWindow::iDelay, 0, 0, false},
      {"Hold Time abc", ID_DELAY, "abc", &CMainWindow::iDelay, 0, 0, false},
      {"Hold Time -1", ID_DELAY, "-1", &CMainWindow::iDelay, 10, 1, false},
      {"Hold Time 10001", ID_DELAY, "10001", &CMainWindow::iDelay, 10, 1, false},
  };
  for (const IntCase &c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp(); // a fresh window with the defaults, halted
    const int beepsBefore = screen().Beeps();
    ASSERT_TRUE(PickAndType(c.command, c.typed));
    EXPECT_TRUE(shown.stopped);
    EXPECT_EQ(w->*c.setting, c.after);
    EXPECT_EQ(screen().Beeps() - beepsBefore, c.beeps);
    EXPECT_EQ(w->bInit, c.restarts);  // a new layout is pending
    EXPECT_EQ(w->bStop, !c.restarts); // halted before; a restart leaves it running
  }
}

TEST_F(DialogCommands, BlowRangesJudgeEachNumberOnItsOwn) {
  const struct {
    UINT command;
    const char *fwd, *rev;
    int fwdAfter, revAfter, beeps;
    int CMainWindow::*fwdSetting;
    int CMainWindow::*revSetting;
  } cases[] = {
      {ID_FANS_LEFT_RANGE, "11", "3", 5, 3, 1, &CMainWindow::iLeftFanBlowRangeFwd,
       &CMainWindow::iLeftFanBlowRangeRev},
      {ID_FANS_LEFT_RANGE, "4", "-1", 4, 0, 1, &CMainWindow::iLeftFanBlowRangeFwd,
       &CMainWindow::iLeftFanBlowRangeRev},
      {ID_FANS_LEFT_RANGE, "-1", "11", 5, 0, 2, &CMainWindow::iLeftFanBlowRangeFwd,
       &CMainWindow::iLeftFanBlowRangeRev},
      {ID_FANS_LEFT_RANGE, "10", "abc", 10, 0, 0, &CMainWindow::iLeftFanBlowRangeFwd,
       &CMainWindow::iLeftFanBlowRangeRev},
      {ID_FANS_RIGHT_RANGE, "11", "3", 5, 3, 1, &CMainWindow::iRightFanBlowRangeFwd,
       &CMainWindow::iRightFanBlowRangeRev},
      {ID_FANS_RIGHT_RANGE, "0", "10", 0, 10, 0, &CMainWindow::iRightFanBlowRangeFwd,
       &CMainWindow::iRightFanBlowRangeRev},
      {ID_FANS_RIGHT_RANGE, "12", "-3", 5, 0, 2, &CMainWindow::iRightFanBlowRangeFwd,
       &CMainWindow::iRightFanBlowRangeRev},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.fwd) + " " + c.rev);
    w->iLeftFanBlowRangeFwd = w->iRightFanBlowRangeFwd = 5;
    w->iLeftFanBlowRangeRev = w->iRightFanBlowRangeRev = 0;
    const int beepsBefore = screen().Beeps();
    ASSERT_TRUE(PickAndType(c.command, c.fwd, c.rev));
    EXPECT_EQ(w->*c.fwdSetting, c.fwdAfter);
    EXPECT_EQ(w->*c.revSetting, c.revAfter);
    EXPECT_EQ(screen().Beeps() - beepsBefore, c.beeps);
    EXPECT_FALSE(w->bInit);
    EXPECT_TRUE(w->bStop);
  }
  // The other fan is never touched.
  w->iLeftFanBlowRangeFwd = 1;
  ASSERT_TRUE(PickAndType(ID_FANS_RIGHT_RANGE, "2", "3"));
  EXPECT_EQ(w->iLeftFanBlowRangeFwd, 1);
  EXPECT_EQ(w->iLeftFanBlowRangeRev, 0);
}

TEST_F(DialogCommands, AutoShowsWholeMinutesAndStoresMillisecondsWithAFreshCountdown) {
  const struct {
    const char *name;
    DWORD before;
    const char *shown;
    const char *typed;
    DWORD after;
    int beeps;
  } cases[] = {
      {"90000 shows 1, 1 stores 60000", 90000, "1", "1", 60000, 0},
      {"0 turns it off", 600000, "10", "0", 0, 0},
      {"abc reads 0", 600000, "10", "abc", 0, 0},
      {"the most that fits", 0, "0", "71582", 71582u * 60000u, 0},
      {"negative refused", 600000, "10", "-1", 600000, 1},
      {"too long refused", 600000, "10", "71583", 600000, 1},
      {"the largest stored value", 0xFFFFFFFFu, "71582", "2", 120000, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    w->dwAutoChangeTime = c.before;
    w->dwStartTime = 7;
    screen().SetTickCount(500000);
    const int beepsBefore = screen().Beeps();
    ASSERT_TRUE(PickAndType(ID_AUTO, c.typed));
    EXPECT_EQ(shown.text, c.shown);
    EXPECT_EQ(w->dwAutoChangeTime, c.after);
    EXPECT_EQ(screen().Beeps() - beepsBefore, c.beeps);
    if (c.beeps == 0) {
      EXPECT_GE(w->dwStartTime, 500000u); // stamped while the command ran
      EXPECT_LE(w->dwStartTime, screen().Now());
    } else {
      EXPECT_EQ(w->dwStartTime, 7u); // a refusal changes nothing
    }
    EXPECT_FALSE(w->bInit);
  }
}

TEST_F(DialogCommands, GravityTakesAnyNumber) {
  const struct {
    float before;
    const char *shown;
    const char *typed; // null: OK with the text as shown
    float after;
  } cases[] = {
      {9.81f, "9.810000", "-9.81", -9.81f}, {-2.5f, "-2.500000", "abc", 0.0f},
      {0.0f, "0.000000", "1e3", 1000.0f},   {FLT_MAX, "3.4028235e+38", nullptr, FLT_MAX},
      {-3e30f, "-3e+30", nullptr, -3e30f},  {1.0f, "1.000000", "1e39", FLT_MAX},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.shown);
    w->fGravity = c.before;
    ASSERT_TRUE(Pick(ID_GRAVITY, [&](HWND d) {
      if (c.typed)
        screen().TypeText(d, IDC_NUMBER, c.typed);
      screen().ClickButton(d, IDOK);
    }));
    EXPECT_EQ(shown.text, c.shown);
    EXPECT_EQ(w->fGravity, c.after);
    EXPECT_FALSE(w->bInit);
  }
  EXPECT_EQ(screen().Beeps(), 0);
}

// Every way out of every dialog command but OK: only the pause flag is touched, and it is put
// back, whether the simulation ran or stood still before.
TEST_F(DialogCommands, CancellingChangesNothingAndRestoresThePause) {
  const UINT commands[] = {
      ID_DELAY, ID_FANS_LEFT_RANGE, ID_FANS_RIGHT_RANGE, ID_BALLS, ID_COLOUR, ID_GRAVITY, ID_AUTO,
      ID_ABOUT};
  const struct {
    const char *name;
    std::function<void(backend::HeadlessBackend &, HWND)> dismiss;
  } answers[] = {
      {"Cancel", [](auto &s, HWND d) { s.ClickButton(d, IDCANCEL); }},
      {"Escape", [](auto &s, HWND d) { s.KeyDown(d, VK_ESCAPE); }},
      {"close box", [](auto &s, HWND d) { s.Close(d); }},
  };
  for (bool running : {false, true}) {
    for (UINT command : commands) {
      for (const auto &a : answers) {
        SCOPED_TRACE(std::string(running ? "running, " : "halted, ") + a.name + ", command " +
                     std::to_string(command));
        if (running)
          StartRunning();
        const auto before = Settings(*w);
        ASSERT_TRUE(Pick(command, [&](HWND d) {
          screen().TypeText(d, IDC_NUMBER, "3");
          screen().TypeText(d, IDC_NUMBER2, "3");
          a.dismiss(screen(), d);
        }));
        EXPECT_TRUE(shown.stopped);
        EXPECT_EQ(w->bStop, !running);
        EXPECT_EQ(Settings(*w), before);
        EXPECT_FALSE(w->bInit);
        if (running) {
          // The repaint on the window's reactivation brings the frame cycle back.
          const int iteration = w->iIteration;
          Pump(50);
          EXPECT_GT(w->iIteration, iteration + 5);
          w->OnStop();
        }
        EXPECT_TRUE(ComesToRest());
      }
    }
  }
  EXPECT_EQ(screen().Beeps(), 0);
  EXPECT_EQ(screen().UnscriptedDialogs(), 0);
}

TEST_F(DialogCommands, OkWithoutARestartPutsThePauseBack) {
  const UINT commands[] = {
      ID_DELAY, ID_FANS_LEFT_RANGE, ID_FANS_RIGHT_RANGE, ID_BALLS, ID_COLOUR, ID_GRAVITY, ID_AUTO,
      ID_ABOUT};
  StartRunning();
  for (UINT command : commands) {
    SCOPED_TRACE(command);
    ASSERT_TRUE(Pick(command, [&](HWND d) { screen().ClickButton(d, IDOK); }));
    EXPECT_TRUE(shown.stopped);
    EXPECT_FALSE(w->bStop);
    EXPECT_FALSE(w->bInit);
  }
}

TEST_F(DialogCommands, ANewCountRestartsAStoppedSimulationAndLeavesItRunning) {
  for (UINT command : {ID_BALLS, ID_COLOUR}) {
    SCOPED_TRACE(command);
    ASSERT_TRUE(w->bStop);
    ASSERT_TRUE(PickAndType(command, command == ID_BALLS ? "500" : "4"));
    EXPECT_FALSE(w->bStop);
    char caption[16] = "";
    GetMenuStringA(GetMenu(w->m_hWnd), ID_STOP, caption, sizeof caption, MF_BYCOMMAND);
    EXPECT_STREQ(caption, "&Stop");
    const int iteration = w->iIteration;
    Pump(200);
    EXPECT_FALSE(w->bInit); // laid out
    EXPECT_GT(w->iIteration, iteration + 20);
    EXPECT_FALSE(w->bStop);
    w->OnStop();
    ASSERT_TRUE(ComesToRest());
  }
  EXPECT_EQ(w->iNumBalls, 500);
  EXPECT_EQ(w->iColour, 4);
}

TEST_F(DialogCommands, AboutPausesAndRestoresWhateverItsAnswer) {
  for (bool running : {false, true}) {
    for (auto answer : {+[](backend::HeadlessBackend &s, HWND d) { s.ClickButton(d, IDOK); },
                        +[](backend::HeadlessBackend &s, HWND d) { s.KeyDown(d, VK_RETURN); },
                        +[](backend::HeadlessBackend &s, HWND d) { s.KeyDown(d, VK_ESCAPE); },
                        +[](backend::HeadlessBackend &s, HWND d) { s.Close(d); }}) {
      if (running)
        StartRunning();
      ASSERT_TRUE(Pick(ID_ABOUT, [&](HWND d) { answer(screen(), d); }));
      EXPECT_EQ(shown.title, "About Ravelon");
      EXPECT_EQ(shown.focus, IDOK); // "Return"
      EXPECT_TRUE(shown.stopped);
      EXPECT_EQ(w->bStop, !running);
      w->bStop = true;
      ASSERT_TRUE(ComesToRest());
    }
  }
}

bool Checked(HWND hwnd, UINT id) {
  return (GetMenuState(GetMenu(hwnd), id, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

TEST_F(DialogCommands, TogglesFlipTheirFlagAndCheckMarkWithNoDialogOrRestart) {
  const struct {
    UINT command;
    std::function<bool(const CMainWindow &)> on;
  } toggles[] = {
      {ID_TRAILS, [](const CMainWindow &m) { return m.bTrails; }},
      {ID_BORDER, [](const CMainWindow &m) { return m.bBorder; }},
      {ID_FANS_LEFT, [](const CMainWindow &m) { return m.iLeftFanOn == 1; }},
      {ID_FANS_RIGHT, [](const CMainWindow &m) { return m.iRightFanOn == 1; }},
  };
  for (const auto &t : toggles) {
    SCOPED_TRACE(t.command);
    const bool start = t.on(*w);
    for (bool expected : {!start, start}) {
      screen().PickMenu(w->m_hWnd, t.command);
      ASSERT_TRUE(ComesToRest());
      EXPECT_EQ(t.on(*w), expected);
      EXPECT_EQ(Checked(w->m_hWnd, t.command), expected);
      EXPECT_FALSE(w->bInit);
      EXPECT_TRUE(w->bStop);
    }
  }
  w->iLeftFanOn = 7; // anything but 0 is on; the toggle turns it off
  screen().PickMenu(w->m_hWnd, ID_FANS_LEFT);
  Pump();
  EXPECT_EQ(w->iLeftFanOn, 0);
  EXPECT_EQ(screen().UnscriptedDialogs(), 0);
  EXPECT_EQ(screen().Beeps(), 0);
}

TEST_F(DialogCommands, BorderRedrawsAtOnceWhileTrailsWaitForTheNextPaint) {
  HWND h = w->m_hWnd;
  const int x = w->iLeft - 1, y = w->iTop - 1; // the border's top-left pixel
  ASSERT_EQ(screen().ScreenPixel(h, x, y), RGB(255, 255, 255));
  screen().PickMenu(h, ID_BORDER);
  ASSERT_TRUE(ComesToRest());
  EXPECT_EQ(screen().ScreenPixel(h, x, y), RGB(0, 0, 0));
  screen().PickMenu(h, ID_BORDER);
  ASSERT_TRUE(ComesToRest());
  EXPECT_EQ(screen().ScreenPixel(h, x, y), RGB(255, 255, 255));

  const int presents = screen().Find(h)->presents;
  screen().PickMenu(h, ID_TRAILS);
  EXPECT_EQ(Pump(), 1); // the command alone: no paint follows while halted
  EXPECT_EQ(screen().Find(h)->presents, presents);
  EXPECT_TRUE(w->bTrails);
}

} // namespace
