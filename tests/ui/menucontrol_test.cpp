// The menu bar as loaded, its check marks and Start/Stop caption following the state, and New
// and Stop/Start.
#include <string>

#include "res/commandids.h"
#include "sim/runmode.h"
#include "tests/support/program_fixture.h"

namespace {

// Looks the item up by command id rather than position, so the same helper reads items on the bar
// and items inside popups. The buffer starts empty, so the comparison has a defined text even if
// nothing is copied into it.
std::string Caption(HWND hwnd, UINT id) {
  char text[64] = "";
  GetMenuStringA(GetMenu(hwnd), id, text, sizeof text, MF_BYCOMMAND);
  return text;
}

bool Checked(HWND hwnd, UINT id) {
  return (GetMenuState(GetMenu(hwnd), id, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

using MenuControlTest = ProgramTest;

TEST_F(MenuControlTest, TheMenuBarIsMenu128) {
  CMainWindow *w = MakeWindow();
  const auto *native = screen().Find(w->m_hWnd);
  ASSERT_NE(native, nullptr);
  std::string bar;
  // Joining the captions lets one comparison check their number, order and text together.
  for (const auto &item : native->menuBar)
    bar += item.caption + "|";
  EXPECT_EQ(bar, "&File|&New|&Start|&Display|F&ans|&Balls|&Colour|&Gravity|A&uto|D&efaults|&Help|");
  const auto &fans = native->menuBar[4];
  ASSERT_TRUE(fans.popup);
  ASSERT_EQ(fans.children.size(), 5u);
  EXPECT_EQ(fans.children[1].caption, "R&ight Fan On/Off ");
  EXPECT_TRUE(fans.children[2].separator);
  EXPECT_EQ(native->menuBar[0].children[3].caption, "E&xit");
  EXPECT_EQ(native->menuBar[0].children[3].id, UINT(ID_EXIT));
  struct {
    UINT id;
    const char *caption;
  } items[] = {{ID_FILE_LOAD, "L&oad Settings..."},
               {ID_FILE_SAVE, "&Save Settings..."},
               {ID_DELAY, "&Hold Time..."},
               {ID_TRAILS, "&Trails On/Off"},
               {ID_BORDER, "&Border"},
               {ID_FANS_LEFT, "L&eft Fan On/Off"},
               {ID_FANS_LEFT_RANGE, "Le&ft Fan Blow Range..."},
               {ID_FANS_RIGHT_RANGE, "Rig&ht Fan Blow Range..."},
               {ID_ABOUT, "&About Ravelon..."},
               {ID_DEFAULTS, "D&efaults"}};
  for (const auto &item : items)
    EXPECT_EQ(Caption(w->m_hWnd, item.id), item.caption);
}

TEST_F(MenuControlTest, CheckMarksFollowTheStateAtTheFirstErase) {
  screen().SetScreen(640, 480, 640, 480);
  // Made directly here so that the flags below can be set before Pump delivers the first erase.
  auto *w = new CMainWindow(SettingsPath().c_str());
  HWND h = w->m_hWnd;
  EXPECT_TRUE(Checked(h, ID_BORDER)); // as in the resource, before any refresh
  EXPECT_FALSE(Checked(h, ID_TRAILS));
  w->bTrails = true;
  w->iLeftFanOn = 0;
  Pump(); // the first erase refreshes them
  EXPECT_TRUE(Checked(h, ID_TRAILS));
  EXPECT_FALSE(Checked(h, ID_FANS_LEFT));
  EXPECT_TRUE(Checked(h, ID_FANS_RIGHT));
  EXPECT_TRUE(Checked(h, ID_BORDER));
}

TEST_F(MenuControlTest, StopStartTogglesTheCaptionAndTheFlag) {
  CMainWindow *w = MakeWindow();
  HWND h = w->m_hWnd;
  EXPECT_EQ(Caption(h, ID_STOP), "&Start"); // made halted
  screen().PickMenu(h, ID_STOP);
  Pump(20);
  EXPECT_FALSE(w->bStop);
  EXPECT_EQ(Caption(h, ID_STOP), "&Stop");
  EXPECT_EQ(screen().Find(h)->menuBar[2].caption, "&Stop"); // shown on the bar at once
  screen().PickMenu(h, ID_STOP);
  Pump(20);
  EXPECT_TRUE(w->bStop);
  EXPECT_EQ(Caption(h, ID_STOP), "&Start");
}

TEST_F(MenuControlTest, StoppingLeavesOneMoreStepThatTheNextPaintShows) {
  CMainWindow *w = MakeWindow();
  w->OnStop(); // running
  Pump(30);
  w->OnStop(); // halted again
  // Read after the halt but before any message is pumped, so the single step counted below is one
  // that runs although the simulation is already stopped. The second Pump then shows that this
  // step queues no successor.
  int before = w->iIteration;
  Pump();
  EXPECT_EQ(w->iIteration, before + 1); // the paint after the command posts one last step
  EXPECT_EQ(Pump(), 0);
}

TEST_F(MenuControlTest, NewWhileHaltedLaysOutAndStaysHalted) {
  CMainWindow *w = MakeWindow();
  w->sObj[2].fXpos = 7; // a layout rewrites it
  // OnNew only marks a layout as pending through bInit; the positions change when the pumped paint
  // carries it out.
  w->OnNew();
  EXPECT_TRUE(w->bInit);
  Pump();
  EXPECT_FALSE(w->bInit);
  EXPECT_TRUE(w->bStop);
  EXPECT_NE(w->sObj[2].fXpos, 7);
  EXPECT_EQ(Pump(), 0); // no frame follows
}

TEST_F(MenuControlTest, SeveralNewsBeforeAPaintGiveOneLayout) {
  // Layouts are counted by the random numbers they draw. One New gives the reference amount, and
  // three in a row must draw that same amount, not three times as much. The check that the
  // reference is above zero keeps the final comparison from passing as 0 == 0.
  ScriptedRand rand({}, 0);
  CMainWindow *w = MakeWindow();
  size_t start = rand.Drawn();
  w->OnNew();
  Pump();
  size_t oneLayout = rand.Drawn() - start;
  ASSERT_GT(oneLayout, 0u);
  start = rand.Drawn();
  w->OnNew();
  w->OnNew();
  w->OnNew();
  Pump();
  EXPECT_EQ(rand.Drawn() - start, oneLayout);
}

TEST_F(MenuControlTest, SaverAndPreviewModesTouchNoMenu) {
  CMainWindow *w = MakeWindow();
  HWND h = w->m_hWnd;
  for (bool *mode : {&bScreenSaverMode, &bPreviewMode}) {
    *mode = true;
    // With the fan off, a refresh would clear its check mark, so a mark that is still set shows
    // that the call left the menu alone. The caption check works the same way: a running state
    // would turn it into "&Stop".
    w->iLeftFanOn = 0;
    w->UpdateCheckBoxes();
    EXPECT_TRUE(Checked(h, ID_FANS_LEFT));
    w->bStop = false;
    w->UpdateMenus();
    EXPECT_EQ(Caption(h, ID_STOP), "&Start");
    // The commands still do their part.
    w->OnStop();
    EXPECT_TRUE(w->bStop);
    w->OnNew();
    EXPECT_TRUE(w->bInit);
    Pump();
    EXPECT_FALSE(w->bInit);
    // Both the fan and the mode flag are put back, so the second mode is tried alone and from the
    // same start as the first.
    w->iLeftFanOn = 1;
    *mode = false;
  }
}

} // namespace
