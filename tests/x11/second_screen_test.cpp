// The program on the second screen of an X server with two (":N.1", of another size than the
// first): the full-screen saver, the application and the preview on the screen the display
// names, as a screen-saver host starts one preview per screen, each with DISPLAY naming its own.
#include <csignal>

#include "tests/x11/ravelon_on_x.h"
#include "tests/x11/settings_file.h"

namespace x11test {
namespace {

class SecondScreen : public RavelonOnX {
protected:
  SecondScreen() { serverOptions_.secondScreen = true; }

  // x_ looks at the second screen; first_ at the first.
  void SetUp() override {
    RavelonOnX::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    first_ = std::move(x_);
    x_ = std::make_unique<XClient>(server_->screenDisplay(1));
    ASSERT_TRUE(x_->ok()) << "cannot connect to " << server_->screenDisplay(1);
    ASSERT_EQ(x_->rootRect(), (Rect{0, 0, XvfbServer::kSecondWidth, XvfbServer::kSecondHeight}));
    ASSERT_NE(x_->root(), first_->root());
    SeedSettings(scratch_.saver(), kFewBallsFile);
    SeedSettings(scratch_.work(), kFewBallsFile);
  }

  std::vector<EnvChange> OnSecondScreen() const { return {{"DISPLAY", server_->screenDisplay(1)}}; }

  // The room shows between the border and fans, with the few balls of the settings.
  void ExpectFewBallsInside(xcb_window_t window, const Rect &area, int x, int y, const Room &room) {
    const std::optional<Image> image = x_->capture(window, area);
    ASSERT_TRUE(image);
    const int lit = LitInsideRoom(*image, x, y, room);
    EXPECT_GE(lit, 1);
    EXPECT_LE(lit, kFewBalls);
  }

  // Nothing of the program shows on the first screen.
  void ExpectFirstScreenBare() {
    for (const xcb_window_t window : first_->children(first_->root()))
      EXPECT_FALSE(first_->viewable(window)) << "a window on the first screen: " << window;
  }

  // A saver and a preview save nothing, so SIGTERM may end them as the signal's default does.
  void ExpectEndAtSigterm(ChildRun &run) {
    ASSERT_TRUE(run.sendSignal(SIGTERM)) << "the program ended early" << Output();
    ASSERT_TRUE(run.waitExit(kWaitMs)) << "the program did not end at SIGTERM" << Output();
    EXPECT_TRUE((run.exited() && run.status() == 0) || run.signal() == SIGTERM)
        << run.describe() << Output();
  }

  std::unique_ptr<XClient> first_;
};

TEST_F(SecondScreen, TheSaverCoversTheScreenTheDisplayNames) {
  auto run = Launch({"/s"}, OnSecondScreen());
  const Rect screen = x_->rootRect();
  const Room room = RoomFor(screen.width, screen.height);
  xcb_window_t saver = 0;
  std::string mismatch = "no window appeared on the second screen";
  WaitUntil([&] {
    for (const xcb_window_t window : ViewableTopLevels()) {
      if (x_->geometry(window) != screen)
        continue;
      const std::optional<Image> image = x_->capture(window, screen);
      mismatch = image ? FrameMismatch(*image, 0, 0, room) : "no image of the window";
      if (mismatch.empty())
        saver = window;
    }
    return saver != 0;
  });
  ASSERT_NE(saver, 0u) << mismatch << "; the program " << run->describe() << Output();
  ExpectFewBallsInside(saver, screen, 0, 0, room);
  ExpectFirstScreenBare();
  EXPECT_TRUE(WaitUntil([&] { return x_->inputHeldByOthers(); }))
      << "the saver does not hold the keyboard and the pointer";
  ExpectEndAtSigterm(*run);
  EXPECT_EQ(Settings(scratch_.saver()), kFewBallsFile);
}

// XScreenSaver starts the preview of each screen with DISPLAY naming that screen.
TEST_F(SecondScreen, ThePreviewFillsAHostThere) {
  const xcb_window_t host = x_->createWindow({20, 30, 300, 200});
  auto run = Launch({"/p", std::to_string(host)}, OnSecondScreen());
  const std::optional<xcb_window_t> child = WaitForChild(host);
  ASSERT_TRUE(child) << "no window appeared in the host; the program " << run->describe()
                     << Output();
  const Rect whole{0, 0, 300, 200};
  EXPECT_TRUE(WaitUntil([&] { return x_->geometry(*child) == whole; }))
      << "the child is " << x_->geometry(*child).value_or(Rect{}) << ", not " << whole;
  EXPECT_EQ(WaitForFrame(*child, whole, 0, 0, RoomFor(300, 200)), "") << Output();
  ExpectFewBallsInside(*child, whole, 0, 0, RoomFor(300, 200));
  // It follows the host's size there too.
  x_->resizeWindow(host, 400, 240);
  const Rect larger{0, 0, 400, 240};
  EXPECT_TRUE(WaitUntil([&] { return x_->geometry(*child) == larger; }));
  EXPECT_EQ(WaitForFrame(*child, larger, 0, 0, RoomFor(400, 240)), "") << Output();
  ExpectFirstScreenBare();
  x_->destroyWindow(host);
  ASSERT_TRUE(run->waitExit(kWaitMs)) << "the program outlived its host" << Output();
  EXPECT_TRUE(run->exited()) << run->describe() << Output();
  EXPECT_EQ(run->status(), 0) << Output();
}

// With DISPLAY naming another screen than the host's, no window of the program can show in the
// host: it says so and ends, as for a window that does not exist, instead of showing nothing.
TEST_F(SecondScreen, APreviewOfAHostOnAnotherScreenSaysWhyAndEnds) {
  const xcb_window_t host = x_->createWindow({20, 30, 300, 200});
  auto run = Launch({"/p", std::to_string(host)}, {{"DISPLAY", server_->screenDisplay(0)}});
  ASSERT_TRUE(run->waitExit(kWaitMs)) << "the program did not end" << Output();
  EXPECT_TRUE(run->exited()) << run->describe() << Output();
  EXPECT_EQ(run->status(), 0) << Output();
  EXPECT_NE(Output().find("another X screen than DISPLAY names"), std::string::npos) << Output();
  EXPECT_EQ(x_->children(host), std::vector<xcb_window_t>{});
  ExpectFirstScreenBare();
}

TEST_F(SecondScreen, TheApplicationDrawsTheRoomOnTheScreenTheDisplayNames) {
  auto run = Launch({}, OnSecondScreen());
  const std::optional<xcb_window_t> window = WaitForTopLevel();
  ASSERT_TRUE(window) << "no window appeared on the second screen; the program " << run->describe()
                      << Output();
  const std::optional<Rect> outer = x_->geometry(*window);
  ASSERT_TRUE(outer);
  // Sized from this screen, not from the first.
  EXPECT_EQ(outer->x, 0);
  EXPECT_EQ(outer->y, 0);
  EXPECT_EQ(outer->width, XvfbServer::kSecondWidth);
  EXPECT_LT(outer->height, XvfbServer::kSecondHeight);
  const std::optional<int> top = WaitForClientTop(*window, *outer);
  ASSERT_TRUE(top) << "the border and fans never showed below the menu bar" << Output();
  EXPECT_GT(*top, 0) << "no menu bar above the client area";
  ExpectFewBallsInside(*window, {0, 0, outer->width, outer->height}, 0, *top,
                       RoomFor(outer->width, outer->height - *top));
  ExpectFirstScreenBare();
  x_->sendDeleteWindow(*window);
  ASSERT_TRUE(run->waitExit(kWaitMs)) << "the program did not end on WM_DELETE_WINDOW" << Output();
  EXPECT_TRUE(run->exited()) << run->describe() << Output();
  EXPECT_EQ(run->status(), 0) << Output();
}

} // namespace
} // namespace x11test
