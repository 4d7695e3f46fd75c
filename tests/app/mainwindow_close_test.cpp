// Closing: Exit, the close button and the system menu's Close save the settings to the file
// named at construction and end the program; the full-screen saver and a preview destroyed with
// its host save nothing.
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "res/commandids.h"
#include "sim/runmode.h"
#include "tests/app/app_fixture.h"

namespace {

// One way to close the window: `close` only starts it, through the backend or a posted message,
// and the test then pumps until the program ends.
struct CloseCase {
  const char *name;
  RunMode mode;
  std::function<void(backend::HeadlessBackend &, HWND)> close;
  bool saves;
};

class Closing : public AppTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(Closing, SavesExceptInTheSaverAndEndsTheProgram) {
  const CloseCase &c = GetParam();
  KeptMainWindow *w = MakeKept(c.mode);
  HWND h = w->m_hWnd;
  // The start-up timer ticks about 300 ms after creation, so 400 ms is enough to get past it.
  RunFor(400); // running
  // Changed after loading, so a file that matches kChangedFile must have been written from the
  // window's present values.
  ChangeThreeSettings(w);

  c.close(screen(), h);
  EXPECT_TRUE(PumpToQuit()) << "the program did not end";
  // The object can still be read here because KeptMainWindow does not delete itself with its
  // window.
  EXPECT_TRUE(w->bGone);
  EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(App().m_pMainWnd, nullptr);
  // No settings file exists beforehand, so nullopt proves that nothing was written.
  if (c.saves)
    EXPECT_EQ(SettingsBytes(), kChangedFile);
  else
    EXPECT_EQ(SettingsBytes(), std::nullopt);
}

// A preview saves when it gets WM_CLOSE but not when its host is destroyed under it. The saver has
// no menu to pick from, so its Exit case posts the command directly.
INSTANTIATE_TEST_SUITE_P(
    MainWindow, Closing,
    ::testing::Values(CloseCase{"ApplicationExit", RunMode::Application,
                                [](auto &s, HWND h) { s.PickMenu(h, ID_EXIT); }, true},
                      CloseCase{"ApplicationCloseButton", RunMode::Application,
                                [](auto &s, HWND h) { s.Close(h); }, true},
                      CloseCase{"ApplicationSystemMenuClose", RunMode::Application,
                                [](auto &, HWND h) { PostMessageA(h, WM_SYSCOMMAND, SC_CLOSE, 0); },
                                true},
                      CloseCase{"ConfigurationExit", RunMode::Configuration,
                                [](auto &s, HWND h) { s.PickMenu(h, ID_EXIT); }, true},
                      CloseCase{"ConfigurationCloseButton", RunMode::Configuration,
                                [](auto &s, HWND h) { s.Close(h); }, true},
                      CloseCase{"PreviewClosed", RunMode::Preview,
                                [](auto &, HWND h) { PostMessageA(h, WM_CLOSE, 0, 0); }, true},
                      CloseCase{"PreviewHostDestroyed", RunMode::Preview,
                                [](auto &s, HWND) { s.RemoveHostWindow(AppTest::kHost); }, false},
                      CloseCase{"SaverKey", RunMode::Saver,
                                [](auto &s, HWND h) { s.KeyDown(h, VK_SPACE); }, false},
                      CloseCase{"SaverExitCommand", RunMode::Saver,
                                [](auto &, HWND h) { PostMessageA(h, WM_COMMAND, ID_EXIT, 0); },
                                false}),
    [](const auto &info) { return std::string(info.param.name); });

// The window system's close request is the close system command, which the saver ignores.
using ClosingSaver = AppTest;

TEST_F(ClosingSaver, TheWindowSystemsCloseRequestLeavesItAndAKeyStillEndsIt) {
  KeptMainWindow *w = MakeKept(RunMode::Saver);
  HWND h = w->m_hWnd;
  RunFor(400);
  screen().Close(h);
  // Gives the close request time to be handled; without it the window would still exist simply
  // because nothing had been dispatched.
  RunFor(100);
  EXPECT_TRUE(IsWindow(h)) << "the saver closed on the window system's close request";
  EXPECT_FALSE(w->bGone);
  screen().KeyDown(h, VK_SPACE);
  EXPECT_TRUE(PumpToQuit()) << "the program did not end";
  EXPECT_EQ(SettingsBytes(), std::nullopt);
}

using ClosingFile = AppTest;

TEST_F(ClosingFile, IsTheOneNamedAtConstructionAndOnlyThatOne) {
  screen().SetScreen(640, 480, 640, 480);
  // A backslash in the path is a separator where the file is opened.
  const std::string name = Folder() + "\\mine.ini";
  // A plain CMainWindow deletes itself with its window, so w must not be used once PumpToQuit has
  // run. kept_ stays empty, which leaves TearDown nothing to destroy.
  auto *w = new CMainWindow(name.c_str());
  App().m_pMainWnd = w;
  EXPECT_EQ(std::string(w->csIniFileName), name);
  ChangeThreeSettings(w);
  screen().PickMenu(w->m_hWnd, ID_EXIT);
  EXPECT_TRUE(PumpToQuit());

  std::ifstream in(Folder() + "/mine.ini", std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  EXPECT_EQ(bytes.str(), kChangedFile);
  int entries = 0;
  // The name check and the count work together: each entry must be mine.ini, and there must be
  // exactly one, so an empty folder fails too.
  for (const auto &e : std::filesystem::directory_iterator(Folder())) {
    EXPECT_EQ(e.path().filename(), "mine.ini");
    ++entries;
  }
  EXPECT_EQ(entries, 1);
}

TEST_F(ClosingFile, ALoadedFileIsWrittenBackWithTheRunsChanges) {
  {
    // The inner block closes the stream, so the text is on disk before the window's constructor
    // loads it.
    std::ofstream out(SettingsPath(), std::ios::binary);
    out << "[CurrentSettings]\r\nBallCount=4321\r\nDisplay=25\r\n";
  }
  KeptMainWindow *w = MakeKept(RunMode::Application);
  EXPECT_EQ(w->iNumBalls, 4321);
  EXPECT_EQ(w->iDelay, 25);
  // Holding L sets iLeftFanOn to 0, and no release follows to set it back to 1. Exit therefore
  // saves LeftFan=0, although the loaded file never mentioned that fan.
  screen().KeyDown(w->m_hWnd, 'L'); // held while the window closes
  screen().PickMenu(w->m_hWnd, ID_EXIT);
  EXPECT_TRUE(PumpToQuit());
  const auto bytes = SettingsBytes();
  ASSERT_TRUE(bytes.has_value());
  // Searched for line by line rather than compared whole, since only the two loaded values and the
  // held fan matter here.
  EXPECT_NE(bytes->find("BallCount=4321\r\n"), std::string::npos);
  EXPECT_NE(bytes->find("Display=25\r\n"), std::string::npos);
  EXPECT_NE(bytes->find("LeftFan=0\r\n"), std::string::npos);
}

} // namespace
