// The installed saver under the real XScreenSaver: one line of its `programs` list naming the
// wrapper, and it blanks the screen with the room and its moving balls, the pointer hidden, until
// XScreenSaver hears of user activity.
#include <gtest/gtest.h>

#include <charconv>
#include <memory>
#include <optional>
#include <unistd.h>

#include "tests/x11/host_folders.h"
#include "tests/x11/install_prefix.h"
#include "tests/x11/process_list.h"
#include "tests/x11/ravelon_on_x.h"
#include "tests/x11/room_frame.h"
#include "tests/x11/test_user.h"
#include "tests/x11/x_client.h"
#include "tests/x11/xscreensaver_host.h"
#include "tests/x11/xvfb_server.h"

namespace x11test {
namespace {

// The entry of XScreenSaver's `programs` list that runs the wrapper installed under the prefix,
// as the README gives it.
std::string ProgramsEntry(const std::string &prefix) {
  return "\"Ravelon\"  " + prefix + "/libexec/xscreensaver/ravelon-saver  \\n\\";
}

// The user's home is fresh, so the saver runs on its default settings: this many balls, each
// one pixel on the room's black.
constexpr int kDefaultBallCount = 1800;

// XScreenSaver starts a display mode a moment after it is told to, and ends it a moment after.
constexpr int kHostWaitMs = 15000;

// How many pixels inside the room differ between two screenshots.
int ChangedInsideRoom(const Image &a, const Image &b, const Room &room) {
  int changed = 0;
  for (int y = room.top; y <= room.bottom; ++y) {
    for (int x = room.left; x <= room.right; ++x)
      changed += a.at(x, y) != b.at(x, y);
  }
  return changed;
}

std::optional<xcb_window_t> WindowId(const std::string &text) {
  xcb_window_t id = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
  if (error != std::errc() || end != text.data() + text.size() || id == 0)
    return std::nullopt;
  return id;
}

class XScreenSaverOnX : public ::testing::Test {
protected:
  void SetUp() override {
    if (XScreenSaverHost::Program().empty())
      GTEST_SKIP() << "XScreenSaver is not installed (apt install xscreensaver)";
    std::string why;
    user_ = UnprivilegedUser(&why);
    if (!user_)
      GTEST_SKIP() << "XScreenSaver refuses to run as root, and " << why;
    folders_ = std::make_unique<HostFolders>(*user_);
    ASSERT_TRUE(folders_->ok()) << "cannot make the test's folders under /tmp";
    ASSERT_TRUE(InstallInto(folders_->prefix(), folders_->logs() + "/install"))
        << "cmake --install failed:\n"
        << ReadFile(folders_->logs() + "/install").value_or("")
        << ReadFile(folders_->logs() + "/install.err").value_or("");
    for (const char *file : {"/bin/ravelon", "/libexec/xscreensaver/ravelon-saver"}) {
      ASSERT_EQ(::access((folders_->prefix() + file).c_str(), X_OK), 0)
          << "the install holds no program " << file;
    }
    server_ = XvfbServer::Start(&why, serverOptions_);
    if (!server_ && XvfbServer::Program().empty())
      GTEST_SKIP() << why << ": this test needs an X server of its own (apt install xvfb)";
    ASSERT_TRUE(server_) << why;
    // With no authorization file the server lets any local user connect. Our connection stays
    // open to the end; XScreenSaver's would too, so the server never resets under the test.
    x_ = std::make_unique<XClient>(server_->display());
    ASSERT_TRUE(x_->ok()) << "cannot connect to Xvfb at " << server_->display();
    host_ = std::make_unique<XScreenSaverHost>(*user_, *folders_, server_->display(),
                                               ProgramsEntry(folders_->prefix()));
    ASSERT_TRUE(host_->started()) << "cannot start XScreenSaver" << host_->log();
  }

  std::string Program() const { return folders_->prefix() + "/bin/ravelon"; }

  // Blanks the screen now and waits for the installed program on XScreenSaver's window.
  void Activate() {
    ASSERT_TRUE(host_->commandOnceReady("activate"))
        << "XScreenSaver does not take -activate" << host_->log();
    std::vector<RunningProgram> runs;
    WaitUntil(
        [&] {
          runs = ProcessesRunning(Program());
          return !runs.empty();
        },
        kHostWaitMs);
    ASSERT_EQ(runs.size(), 1u) << "the program from the test's prefix does not run once"
                               << host_->log();
    pid_ = runs[0].pid;
    ASSERT_EQ(runs[0].args.size(), 2u) << host_->log();
    EXPECT_EQ(runs[0].args[0], "/p");
    const std::optional<xcb_window_t> window = WindowId(runs[0].args[1]);
    ASSERT_TRUE(window) << "not a decimal window id: " << runs[0].args[1];
    host_window_ = *window;
    EXPECT_EQ(x_->geometry(host_window_), x_->rootRect())
        << "the program's host is not XScreenSaver's window over the screen";
  }

  // Polls screenshots until one shows the room's border and fans around its inside.
  std::optional<Image> WaitForRoom() { return WaitForRoomOn(*x_); }
  std::optional<Image> WaitForRoomOn(XClient &x) {
    const Room room = RoomFor(x.rootRect().width, x.rootRect().height);
    std::optional<Image> image;
    std::string mismatch = "no image of the screen";
    WaitUntil(
        [&] {
          image = x.capture(x.root(), x.rootRect());
          mismatch = image ? FrameMismatch(*image, 0, 0, room) : "no image of the screen";
          return mismatch.empty();
        },
        kHostWaitMs);
    EXPECT_EQ(mismatch, "") << "the screen does not show the room" << host_->log();
    return mismatch.empty() ? image : std::nullopt;
  }

  XvfbOptions serverOptions_; // set before SetUp
  std::optional<TestUser> user_;
  std::unique_ptr<HostFolders> folders_;
  std::unique_ptr<XvfbServer> server_;
  std::unique_ptr<XClient> x_;
  std::unique_ptr<XScreenSaverHost> host_;
  pid_t pid_ = 0;
  xcb_window_t host_window_ = 0;
};

TEST_F(XScreenSaverOnX, BlanksTheScreenWithTheRoomItsMovingBallsAndNoPointer) {
  ASSERT_NO_FATAL_FAILURE(Activate());
  const Room room = RoomFor(x_->rootRect().width, x_->rootRect().height);
  const std::optional<Image> first = WaitForRoom();
  ASSERT_TRUE(first);
  const int lit = LitInsideRoom(*first, 0, 0, room);
  EXPECT_GT(lit, 0) << "no ball shows in the room";
  EXPECT_LE(lit, kDefaultBallCount) << "the room is not black around its balls";

  int changed = 0;
  std::string mismatch;
  WaitUntil([&] {
    const std::optional<Image> later = x_->capture(x_->root(), x_->rootRect());
    mismatch = later ? FrameMismatch(*later, 0, 0, room) : "no image of the screen";
    changed = mismatch.empty() ? ChangedInsideRoom(*first, *later, room) : 0;
    return changed > 0;
  });
  EXPECT_GT(changed, 0) << "the balls do not move; " << mismatch;

  // The pointer lies over XScreenSaver's window, which covers the screen.
  std::optional<bool> shows;
  WaitUntil([&] {
    shows = x_->cursorShows();
    return shows == false;
  });
  ASSERT_TRUE(shows.has_value()) << "the server cannot show its cursor (no XFixes)";
  EXPECT_FALSE(*shows) << "the pointer shows over the saver";

  // Still the one run that XScreenSaver started: it was not ended and started again.
  const std::vector<RunningProgram> runs = ProcessesRunning(Program());
  ASSERT_EQ(runs.size(), 1u) << host_->log();
  EXPECT_EQ(runs[0].pid, pid_);
}

TEST_F(XScreenSaverOnX, DeactivateEndsTheSaver) {
  ASSERT_NO_FATAL_FAILURE(Activate());
  ASSERT_TRUE(WaitForRoom());
  ASSERT_TRUE(host_->command("deactivate")) << host_->log();
  EXPECT_TRUE(WaitUntil([&] { return ProcessesRunning(Program()).empty(); }, kHostWaitMs))
      << "the program still runs after -deactivate" << host_->log();
  EXPECT_TRUE(WaitUntil([&] { return !x_->viewable(host_window_); }, kHostWaitMs))
      << "XScreenSaver's window still shows after -deactivate" << host_->log();
}

// With two screens XScreenSaver blanks each with a window of its own and starts one program in
// each, with DISPLAY naming that window's screen: the room shows on both, each at its size.
class XScreenSaverOnTwoScreens : public XScreenSaverOnX {
protected:
  XScreenSaverOnTwoScreens() { serverOptions_.secondScreen = true; }
};

TEST_F(XScreenSaverOnTwoScreens, BlanksEachScreenWithTheRoom) {
  ASSERT_TRUE(host_->commandOnceReady("activate"))
      << "XScreenSaver does not take -activate" << host_->log();
  std::vector<RunningProgram> runs;
  WaitUntil(
      [&] {
        runs = ProcessesRunning(Program());
        return runs.size() >= 2;
      },
      kHostWaitMs);
  ASSERT_EQ(runs.size(), 2u) << "not one program per screen" << host_->log();
  for (const int screen : {0, 1}) {
    SCOPED_TRACE(server_->screenDisplay(screen));
    XClient x(server_->screenDisplay(screen));
    ASSERT_TRUE(x.ok());
    const std::optional<Image> image = WaitForRoomOn(x);
    ASSERT_TRUE(image);
    const Room room = RoomFor(x.rootRect().width, x.rootRect().height);
    const int lit = LitInsideRoom(*image, 0, 0, room);
    EXPECT_GT(lit, 0) << "no ball shows in the room";
    EXPECT_LE(lit, kDefaultBallCount) << "the room is not black around its balls";
  }
}

} // namespace
} // namespace x11test
