// Application and configuration modes on a real X server: the overlapped window with its
// caption and menu bar at the top left, sized from the screen, the room drawn at the exact
// pixels of its client area, and the settings read from and written to the mode's own file.
#include <gmock/gmock.h>

#include "tests/x11/install_prefix.h"
#include "tests/x11/ravelon_on_x.h"
#include "tests/x11/settings_file.h"

namespace x11test {
namespace {

struct WindowedCase {
  const char *name;
  std::vector<std::string> args;
  bool configuration; // settings in the saver's folder, not in the working directory
  friend void PrintTo(const WindowedCase &c, std::ostream *out) { *out << c.name; }
};

class MainWindowOnX : public RavelonOnX {
protected:
  // Closes the window as a window manager's close button would, and waits for the end.
  void CloseAndExpectEnd(xcb_window_t window, ChildRun &run) {
    x_->sendDeleteWindow(window);
    ASSERT_TRUE(run.waitExit(kWaitMs)) << "the program did not end on WM_DELETE_WINDOW" << Output();
    EXPECT_TRUE(run.exited()) << run.describe() << Output();
    EXPECT_EQ(run.status(), 0) << Output();
  }
};

class Windowed : public MainWindowOnX, public ::testing::WithParamInterface<WindowedCase> {};

TEST_P(Windowed, OpensAtTheTopLeftDrawsTheRoomAndSavesOnClose) {
  const WindowedCase &c = GetParam();
  const std::string own = c.configuration ? scratch_.saver() : scratch_.work();
  const std::string other = c.configuration ? scratch_.work() : scratch_.saver();
  // Few balls in the mode's own file, so the room shows whether it was read; many in the other.
  const std::string otherFile = "[CurrentSettings]\r\nBallCount=5000\r\n";
  SeedSettings(own, kFewBallsFile);
  SeedSettings(other, otherFile);

  x_->watchRoot();
  auto run = Launch(c.args);
  const std::optional<xcb_window_t> window = WaitForTopLevel();
  ASSERT_TRUE(window) << "no window appeared; the program " << run->describe() << Output();
  EXPECT_EQ(x_->textProperty(*window, "WM_NAME"), "Ravelon");
  EXPECT_EQ(x_->textProperty(*window, "_NET_WM_NAME"), "Ravelon");
  // What a window manager frames it with: all decorations unless the Motif hints name some
  // (flag 2), and then border, sizing, caption, system menu, minimise and maximise boxes
  // (2, 4, 8, 16, 32, 64); and no request to stay on top.
  const std::vector<uint32_t> motif = x_->values(*window, "_MOTIF_WM_HINTS");
  EXPECT_TRUE(motif.size() < 3 || !(motif[0] & 2) || (motif[2] & 0x7E) == 0x7E)
      << "decorations asked for: " << (motif.size() < 3 ? 0 : motif[2]);
  EXPECT_THAT(x_->atomNames(*window, "_NET_WM_STATE"),
              ::testing::Not(::testing::Contains("_NET_WM_STATE_ABOVE")));

  const std::optional<Rect> outer = x_->geometry(*window);
  ASSERT_TRUE(outer);
  EXPECT_EQ(outer->x, 0);
  EXPECT_EQ(outer->y, 0);
  EXPECT_EQ(outer->width, XvfbServer::kWidth);
  const std::optional<int> top = WaitForClientTop(*window, *outer);
  ASSERT_TRUE(top) << "the border and fans never showed for any client height below a menu bar";
  // Without a window manager there is no frame: the window is the size a full-screen window's
  // client area has, which is the screen less a caption and the menu bar.
  EXPECT_GT(*top, 0) << "no menu bar above the client area";
  const int caption = XvfbServer::kHeight - outer->height - *top;
  EXPECT_GT(caption, 0);
  EXPECT_LE(caption, 64);
  const std::optional<Image> image = x_->capture(*window, {0, 0, outer->width, outer->height});
  ASSERT_TRUE(image);
  const int lit = LitInsideRoom(*image, 0, *top, RoomFor(outer->width, outer->height - *top));
  EXPECT_GE(lit, 1);
  EXPECT_LE(lit, kFewBalls);

  CloseAndExpectEnd(*window, *run);
  // One window from start to end: none shown first and then replaced.
  EXPECT_EQ(x_->mappedOnRoot(), std::vector<xcb_window_t>{*window});
  EXPECT_EQ(FilesUnder(own), std::set<std::string>{kSettingsName});
  const std::optional<std::map<std::string, std::string>> saved =
      ParseSettings(Settings(own).value_or(""));
  ASSERT_TRUE(saved) << Settings(own).value_or("(no file)");
  std::map<std::string, std::string> expected = *ParseSettings(kDefaultFile);
  expected["BallCount"] = std::to_string(kFewBalls);
  EXPECT_EQ(*saved, expected);
  EXPECT_EQ(Settings(other), otherFile);
  EXPECT_EQ(FilesUnder(other), std::set<std::string>{kSettingsName});
}

INSTANTIATE_TEST_SUITE_P(
    Modes, Windowed,
    ::testing::Values(WindowedCase{"Application", {}, false},
                      WindowedCase{"ApplicationForASwitchInCapitals", {"/S"}, false},
                      WindowedCase{"Configuration", {"/c"}, true},
                      WindowedCase{"ConfigurationColonForm", {"/c:1234"}, true}),
    [](const auto &info) { return std::string(info.param.name); });

// Where no settings file was, closing writes the defaults, byte for byte.
TEST_F(MainWindowOnX, ApplicationWithoutSettingsWritesTheDefaultsOnClose) {
  auto run = Launch({});
  const std::optional<xcb_window_t> window = WaitForTopLevel();
  ASSERT_TRUE(window) << "no window appeared; the program " << run->describe() << Output();
  const std::optional<Rect> outer = x_->geometry(*window);
  ASSERT_TRUE(outer);
  // Closed once the room is on the screen, so the window has lived through its start.
  ASSERT_TRUE(WaitForClientTop(*window, *outer)) << "the room never showed";
  CloseAndExpectEnd(*window, *run);
  EXPECT_EQ(Settings(scratch_.work()), kDefaultFile);
  EXPECT_EQ(FilesUnder(scratch_.work()), std::set<std::string>{kSettingsName});
  EXPECT_EQ(FilesUnder(scratch_.config()), std::set<std::string>{});
}

// The installed program, where the package test names a system install (tests/deb/), started
// as a user starts it: its window shows the room with balls in it, and it closes cleanly.
class InstalledProgramOnX : public MainWindowOnX {
protected:
  void SetUp() override {
    const std::optional<std::string> prefix = InstalledPrefix();
    if (!prefix)
      GTEST_SKIP() << "no installed Ravelon to run: RAVELON_INSTALLED_PREFIX is unset (the "
                   << "package test, tests/deb/package_test.sh, sets it)";
    program_ = *prefix + "/bin/ravelon";
    MainWindowOnX::SetUp();
  }
};

TEST_F(InstalledProgramOnX, OpensItsWindowDrawsTheRoomAndClosesCleanly) {
  auto run = Launch({});
  const std::optional<xcb_window_t> window = WaitForTopLevel();
  ASSERT_TRUE(window) << "no window appeared; " << program_ << " " << run->describe() << Output();
  EXPECT_EQ(x_->textProperty(*window, "WM_NAME"), "Ravelon");
  const std::optional<Rect> outer = x_->geometry(*window);
  ASSERT_TRUE(outer);
  const std::optional<int> top = WaitForClientTop(*window, *outer);
  ASSERT_TRUE(top) << "the room never showed" << Output();
  const std::optional<Image> image = x_->capture(*window, {0, 0, outer->width, outer->height});
  ASSERT_TRUE(image);
  EXPECT_GE(LitInsideRoom(*image, 0, *top, RoomFor(outer->width, outer->height - *top)), 1)
      << "no ball shows in the room";
  CloseAndExpectEnd(*window, *run);
}

} // namespace
} // namespace x11test
