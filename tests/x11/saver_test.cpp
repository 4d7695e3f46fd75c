// Full-screen saver mode on a real X server: a window over the whole screen and above the
// others, holding keyboard and pointer, closed by any key or button or the tenth mouse move, and
// never writing the settings.
#include <gmock/gmock.h>

#include "tests/x11/ravelon_on_x.h"
#include "tests/x11/settings_file.h"

namespace x11test {
namespace {

class SaverOnX : public RavelonOnXWithXdotool {
protected:
  // Starts the saver over a window of another program and waits until it covers the screen,
  // shows the room and holds the input.
  void StartSaver() {
    SeedSettings(scratch_.saver(), kFewBallsFile);
    other_ = x_->createWindow({100, 100, 200, 150});
    x_->watchRoot();
    run_ = Launch({"/s"});
    const Rect screen = x_->rootRect();
    const Room room = RoomFor(screen.width, screen.height);
    std::string mismatch = "no window appeared";
    WaitUntil([&] {
      for (const xcb_window_t window : ViewableTopLevels()) {
        if (window == other_)
          continue;
        const std::optional<Image> image = x_->capture(window, screen);
        mismatch = image ? FrameMismatch(*image, 0, 0, room) : "no image of the window";
        if (mismatch.empty())
          saver_ = window;
      }
      return saver_ != 0;
    });
    ASSERT_NE(saver_, 0u) << mismatch << "; the program " << run_->describe() << Output();
    const std::optional<Image> image = x_->capture(saver_, screen);
    ASSERT_TRUE(image);
    EXPECT_LE(LitInsideRoom(*image, 0, 0, room), kFewBalls);
    ASSERT_TRUE(WaitUntil([&] { return x_->inputHeldByOthers(); }))
        << "the saver does not hold the keyboard and the pointer";
  }

  // Waits for two new frames of the saver: the first may have been under way already, the
  // second was drawn after the program took what waited for it, as input goes before paints.
  // Empty then, otherwise what went wrong.
  std::string WaitForTwoNewFrames() {
    const Rect screen = x_->rootRect();
    for (int frame = 0; frame < 2; ++frame) {
      const std::optional<Image> before = x_->capture(saver_, screen);
      if (!before)
        return "the saver's window is gone";
      std::optional<Image> now;
      if (!WaitUntil([&] {
            now = x_->capture(saver_, screen);
            return !now || now->pixels != before->pixels;
          }))
        return "the saver drew no new frame in " + std::to_string(kWaitMs) + " ms";
      if (!now)
        return "the saver's window went";
    }
    return "";
  }

  void ExpectEndedUnsaved() {
    ASSERT_TRUE(run_->waitExit(kWaitMs)) << "the saver did not close" << Output();
    EXPECT_TRUE(run_->exited()) << run_->describe() << Output();
    EXPECT_EQ(run_->status(), 0) << Output();
    EXPECT_EQ(Settings(scratch_.saver()), kFewBallsFile);
    EXPECT_EQ(FilesUnder(scratch_.config()), std::set<std::string>{kSaverSettingsPath});
    EXPECT_EQ(FilesUnder(scratch_.work()), std::set<std::string>{});
  }

  std::unique_ptr<ChildRun> run_;
  xcb_window_t other_ = 0; // another program's window, there before the saver
  xcb_window_t saver_ = 0;
};

struct InputCase {
  const char *name;
  std::vector<std::string> xdotool;
  friend void PrintTo(const InputCase &c, std::ostream *out) { *out << c.name; }
};

class SaverInput : public SaverOnX, public ::testing::WithParamInterface<InputCase> {};

TEST_P(SaverInput, ClosesTheSaverAtOnce) {
  ASSERT_NO_FATAL_FAILURE(StartSaver());
  ASSERT_TRUE(Xdotool(GetParam().xdotool));
  ExpectEndedUnsaved();
}

INSTANTIATE_TEST_SUITE_P(
    AnyKeyOrButton, SaverInput,
    ::testing::Values(InputCase{"Letter", {"key", "x"}},
                      // L holds a fan off in the other modes; here it closes like any key.
                      InputCase{"FanKey", {"key", "l"}}, InputCase{"Space", {"key", "space"}},
                      InputCase{"AltX", {"key", "alt+x"}}, InputCase{"F10", {"key", "F10"}},
                      // Keys without a letter or a usual virtual-key code close it too.
                      InputCase{"MuteKey", {"key", "XF86AudioMute"}},
                      InputCase{"VolumeUpKey", {"key", "XF86AudioRaiseVolume"}},
                      InputCase{"CalculatorKey", {"key", "XF86Calculator"}},
                      InputCase{"UnmappedKey", {"key", "XF86Launch5"}},
                      InputCase{"LeftButton", {"click", "1"}},
                      InputCase{"MiddleButton", {"click", "2"}},
                      InputCase{"RightButton", {"click", "3"}}),
    [](const auto &info) { return std::string(info.param.name); });

// One window over the whole screen and above the others, from start to end: none shown first
// and then replaced. A window manager would keep it full-screen, above and without a frame.
TEST_F(SaverOnX, CoversTheScreenAsOneFramelessWindowAboveTheOthers) {
  ASSERT_NO_FATAL_FAILURE(StartSaver());
  EXPECT_EQ(x_->geometry(saver_), x_->rootRect());
  EXPECT_EQ(ViewableTopLevels(), (std::vector<xcb_window_t>{other_, saver_}));
  EXPECT_EQ(x_->mappedOnRoot(), std::vector<xcb_window_t>{saver_})
      << "windows mapped on the root since the start; the saver's is the last";
  const std::vector<std::string> state = x_->atomNames(saver_, "_NET_WM_STATE");
  EXPECT_THAT(state, ::testing::IsSupersetOf({"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_FULLSCREEN"}));
  // Motif hints: the decorations are given (flag 2), and there are none.
  const std::vector<uint32_t> motif = x_->values(saver_, "_MOTIF_WM_HINTS");
  ASSERT_GE(motif.size(), 3u);
  EXPECT_TRUE(motif[0] & 2);
  EXPECT_EQ(motif[2], 0u);
  ASSERT_TRUE(Xdotool({"key", "x"}));
  ExpectEndedUnsaved();
}

// A window manager's close is the close system command, which the saver ignores. Two new
// frames after the request show that the program has read its input since.
TEST_F(SaverOnX, AWindowManagersCloseLeavesItRunning) {
  ASSERT_NO_FATAL_FAILURE(StartSaver());
  x_->sendDeleteWindow(saver_);
  x_->sync();
  ASSERT_EQ(WaitForTwoNewFrames(), "") << "after the close request" << Output();
  EXPECT_TRUE(run_->running()) << "the saver closed on WM_DELETE_WINDOW: " << run_->describe();
  EXPECT_TRUE(x_->viewable(saver_));
  ASSERT_TRUE(Xdotool({"key", "x"}));
  ExpectEndedUnsaved();
}

TEST_F(SaverOnX, NineMouseMovesLeaveItTheTenthClosesIt) {
  ASSERT_NO_FATAL_FAILURE(StartSaver());
  // Each move apart from the next.
  const auto moveTo = [&](int i) {
    return Xdotool({"mousemove", std::to_string(50 + 30 * i), std::to_string(40 + 20 * i)});
  };
  // Each taken by the program before the next comes, so that none is folded into another
  // on the way.
  for (int i = 1; i <= 9; ++i) {
    ASSERT_TRUE(moveTo(i));
    ASSERT_EQ(WaitForTwoNewFrames(), "")
        << "after move " << i << ": " << run_->describe() << Output();
  }
  EXPECT_TRUE(run_->running()) << "the saver closed before the tenth move: " << run_->describe();
  EXPECT_TRUE(x_->viewable(saver_));
  ASSERT_TRUE(moveTo(10));
  ExpectEndedUnsaved();
}

} // namespace
} // namespace x11test
