// Preview mode on a real X server: the program's window lives inside a host window that another
// program made, fills it to the pixel at any scale factor, follows its size, shows the host's
// cursor, and ends with it or at SIGTERM without saving.
#include <csignal>

#include "tests/x11/process_list.h"
#include "tests/x11/ravelon_on_x.h"
#include "tests/x11/settings_file.h"

namespace x11test {
namespace {

class PreviewHost : public RavelonOnX {
protected:
  // The child fills the host and shows the room for that size.
  void ExpectFilling(xcb_window_t host, xcb_window_t child, int width, int height) {
    const Rect whole{0, 0, width, height};
    EXPECT_TRUE(WaitUntil([&] { return x_->geometry(child) == whole; }))
        << "the child is " << x_->geometry(child).value_or(Rect{}) << ", not " << whole;
    EXPECT_EQ(x_->children(host).size(), 1u);
    EXPECT_EQ(WaitForFrame(child, whole, 0, 0, RoomFor(width, height)), "");
    const std::optional<Image> image = x_->capture(child, whole);
    ASSERT_TRUE(image);
    const int lit = LitInsideRoom(*image, 0, 0, RoomFor(width, height));
    EXPECT_GE(lit, 1);
    EXPECT_LE(lit, kFewBalls);
  }
};

struct PreviewCase {
  const char *name;
  // The arguments, the host's decimal id given.
  std::vector<std::string> (*args)(const std::string &id);
  friend void PrintTo(const PreviewCase &c, std::ostream *out) { *out << c.name; }
};

class Preview : public PreviewHost, public ::testing::WithParamInterface<PreviewCase> {};

TEST_P(Preview, FillsTheHostFollowsItsSizeAndEndsWithItUnsaved) {
  // The saver's settings are the preview's: few balls there show that they were read.
  SeedSettings(scratch_.saver(), kFewBallsFile);
  const xcb_window_t host = x_->createWindow({10, 10, 300, 200});
  x_->watchRoot();
  auto run = Launch(GetParam().args(std::to_string(host)));

  const std::optional<xcb_window_t> child = WaitForChild(host);
  ASSERT_TRUE(child) << "no window appeared in the host; the program " << run->describe()
                     << Output();
  ExpectFilling(host, *child, 300, 200);
  // Nothing of the program shows on the desktop outside the host.
  EXPECT_EQ(ViewableTopLevels(), std::vector<xcb_window_t>{host});
  EXPECT_EQ(x_->mappedOnRoot(), std::vector<xcb_window_t>{});

  // A height that is a multiple of 96 and a width over 640 make every fan size step.
  x_->resizeWindow(host, 768, 576);
  ExpectFilling(host, *child, 768, 576);
  x_->resizeWindow(host, 160, 120);
  ExpectFilling(host, *child, 160, 120);

  x_->destroyWindow(host);
  ASSERT_TRUE(run->waitExit(kWaitMs)) << "the program outlived its host" << Output();
  EXPECT_TRUE(run->exited()) << run->describe() << Output();
  EXPECT_EQ(run->status(), 0) << Output();
  EXPECT_EQ(Settings(scratch_.saver()), kFewBallsFile);
  EXPECT_EQ(FilesUnder(scratch_.config()), std::set<std::string>{kSaverSettingsPath});
  EXPECT_EQ(FilesUnder(scratch_.work()), std::set<std::string>{});
}

std::vector<std::string> SlashP(const std::string &id) {
  return {"/p", id};
}
std::vector<std::string> SlashPColon(const std::string &id) {
  return {"/p:" + id};
}
std::vector<std::string> SlashL(const std::string &id) {
  return {"/l", id};
}

INSTANTIATE_TEST_SUITE_P(Switches, Preview,
                         ::testing::Values(PreviewCase{"SlashP", SlashP},
                                           PreviewCase{"SlashPColon", SlashPColon},
                                           PreviewCase{"SlashL", SlashL}),
                         [](const auto &info) { return std::string(info.param.name); });

// Another program's window over part of the host and gone again: what it uncovers (the border
// there, which no frame draws again) comes back through the exposure alone.
TEST_F(PreviewHost, ShowsWhatAWindowOverItUncovers) {
  SeedSettings(scratch_.config(), kFewBallsFile);
  const xcb_window_t host = x_->createWindow({10, 10, 300, 200});
  auto run = Launch({"/p", std::to_string(host)});
  const std::optional<xcb_window_t> child = WaitForChild(host);
  ASSERT_TRUE(child) << "no window appeared in the host; the program " << run->describe()
                     << Output();
  ExpectFilling(host, *child, 300, 200);
  // Once the balls move, the start's full repaint is done: only the exposure repaints now.
  const Rect whole{0, 0, 300, 200};
  const Room room = RoomFor(300, 200);
  const std::optional<Image> first = x_->capture(*child, whole);
  ASSERT_TRUE(first);
  ASSERT_TRUE(WaitUntil([&] {
    const std::optional<Image> later = x_->capture(*child, whole);
    return later && ChangedInsideRoom(*first, *later, room) > 0;
  })) << "the balls do not move";
  const xcb_window_t cover = x_->createWindow({0, 0, 150, 100});
  x_->sync();
  ASSERT_TRUE(WaitUntil([&] { return x_->viewable(cover); }));
  x_->destroyWindow(cover);
  x_->sync();
  EXPECT_EQ(WaitForFrame(*child, whole, 0, 0, room), "")
      << "the uncovered part did not come back; the program " << run->describe() << Output();
  EXPECT_TRUE(run->running()) << run->describe() << Output();
}

// Under XScreenSaver the host is the saver's own window, which blanks the pointer: over our
// child it must stay blank, so the child defines no cursor of its own.
TEST_F(PreviewHost, ShowsTheHostsCursor) {
  SeedSettings(scratch_.saver(), kFewBallsFile);
  const xcb_window_t host = x_->createWindow({10, 10, 300, 200});
  x_->setBlankCursor(host);
  // Over the root the server's own cursor shows: what is read is the cursor in use.
  x_->warpPointer(x_->root(), 700, 500);
  const std::optional<bool> onRoot = x_->cursorShows();
  if (!onRoot)
    GTEST_SKIP() << "the X server has no XFixes extension to read the cursor with";
  ASSERT_TRUE(*onRoot);
  x_->warpPointer(host, 150, 100);
  ASSERT_EQ(x_->cursorShows(), std::optional<bool>(false)) << "the host's cursor is not blank";

  auto run = Launch({"/p", std::to_string(host)});
  const std::optional<xcb_window_t> child = WaitForChild(host);
  ASSERT_TRUE(child) << run->describe() << Output();
  ExpectFilling(host, *child, 300, 200);
  // The pointer enters our window; two rounds of following the host later, the program has
  // long seen it arrive and set whatever it sets.
  x_->warpPointer(*child, 100, 80);
  x_->warpPointer(*child, 120, 90);
  x_->resizeWindow(host, 200, 150);
  ExpectFilling(host, *child, 200, 150);
  x_->resizeWindow(host, 300, 200);
  ExpectFilling(host, *child, 300, 200);
  EXPECT_EQ(x_->cursorShows(), std::optional<bool>(false))
      << "the pointer shows over the preview in a host that hides it" << Output();
}

// The host's size from the X server is in device pixels, and so are our window and its client
// area at every scale factor: odd sizes do not round to the next logical pixel.
struct ScaleCase {
  const char *name;
  const char *factor;
  Rect first, second; // the host's sizes, at the start and after a resize
  friend void PrintTo(const ScaleCase &c, std::ostream *out) { *out << c.name; }
};

class PreviewScaled : public PreviewHost, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(PreviewScaled, FillsTheHostToThePixel) {
  const ScaleCase &c = GetParam();
  SeedSettings(scratch_.saver(), kFewBallsFile);
  const xcb_window_t host = x_->createWindow({5, 5, c.first.width, c.first.height});
  auto run = Launch({"/p", std::to_string(host)}, {{"QT_SCALE_FACTOR", c.factor}});
  const std::optional<xcb_window_t> child = WaitForChild(host);
  ASSERT_TRUE(child) << run->describe() << Output();
  // The room drawn for the size shows that the client area the program got is that size too.
  ExpectFilling(host, *child, c.first.width, c.first.height);
  x_->resizeWindow(host, c.second.width, c.second.height);
  ExpectFilling(host, *child, c.second.width, c.second.height);
}

INSTANTIATE_TEST_SUITE_P(
    Factors, PreviewScaled,
    ::testing::Values(ScaleCase{"One", "1", {0, 0, 321, 241}, {0, 0, 160, 121}},
                      ScaleCase{"OneAndAHalf", "1.5", {0, 0, 321, 241}, {0, 0, 251, 187}},
                      ScaleCase{"Two", "2", {0, 0, 321, 241}, {0, 0, 163, 99}},
                      ScaleCase{"TwoEven", "2", {0, 0, 320, 240}, {0, 0, 401, 301}}),
    [](const auto &info) { return std::string(info.param.name); });

// A screen saver host ends its hack with SIGTERM: the preview goes at once, its window with it,
// and the host stays as it was.
TEST_F(PreviewHost, EndsPromptlyAtSigterm) {
  SeedSettings(scratch_.saver(), kFewBallsFile);
  const xcb_window_t host = x_->createWindow({10, 10, 300, 200});
  auto run = Launch({"/p", std::to_string(host)});
  const std::optional<xcb_window_t> child = WaitForChild(host);
  ASSERT_TRUE(child) << run->describe() << Output();
  ExpectFilling(host, *child, 300, 200);

  ASSERT_TRUE(run->sendSignal(SIGTERM));
  ASSERT_TRUE(run->waitExit(kWaitMs)) << "the preview outlived SIGTERM" << Output();
  EXPECT_TRUE(WaitUntil([&] { return x_->children(host).empty(); }))
      << "the preview's window stayed in its host";
  EXPECT_FALSE(x_->exists(*child));
  EXPECT_TRUE(x_->viewable(host));
  EXPECT_EQ(Settings(scratch_.saver()), kFewBallsFile);
}

// A host that runs its hacks without a session bus (XScreenSaver started from a plain X session)
// runs the preview again and again: none of the runs starts a bus. libdbus would autolaunch one,
// which writes under HOME, opens a window on the display and leaves a dbus-daemon behind.
TEST_F(PreviewHost, StartsNoSessionBusWhereThereIsNone) {
  SeedSettings(scratch_.saver(), kFewBallsFile);
  const auto busProcessesOnOurDisplay = [&] {
    int count = 0;
    for (const char *program : {"/usr/bin/dbus-launch", "/usr/bin/dbus-daemon"})
      for (const RunningProgram &p : ProcessesRunning(program))
        count += p.display == server_->display();
    return count;
  };
  constexpr int kRuns = 20;
  for (int i = 0; i < kRuns; ++i) {
    const xcb_window_t host = x_->createWindow({10, 10, 300, 200});
    auto run = Launch({"/p", std::to_string(host)}, {{"DBUS_SESSION_BUS_ADDRESS", std::nullopt}});
    const std::optional<xcb_window_t> child = WaitForChild(host);
    ASSERT_TRUE(child) << "run " << i << ": " << run->describe() << Output();
    ASSERT_EQ(WaitForFrame(*child, {0, 0, 300, 200}, 0, 0, RoomFor(300, 200)), "") << "run " << i;
    ASSERT_TRUE(run->sendSignal(SIGTERM));
    ASSERT_TRUE(run->waitExit(kWaitMs)) << "run " << i << Output();
    x_->destroyWindow(host);
  }
  EXPECT_EQ(busProcessesOnOurDisplay(), 0) << "a session bus was started for the display";
  EXPECT_EQ(FilesUnder(scratch_.home()), std::set<std::string>{});
  EXPECT_EQ(ViewableTopLevels(), std::vector<xcb_window_t>{});
}

} // namespace
} // namespace x11test
