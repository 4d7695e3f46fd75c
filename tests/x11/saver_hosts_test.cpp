// The installed saver under the real screen-saver hosts, XScreenSaver and MATE's screen saver,
// each set up as its user would: one line of XScreenSaver's `programs` list naming the wrapper,
// or MATE's theme for the wrapper's desktop entry. Each blanks the screen with the room and its
// moving balls, the pointer hidden, in the host's window, and the program ends with the host's
// saver: on the host's deactivate command, or when the host dies.
#include <gtest/gtest.h>

#include <charconv>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <unistd.h>

#include "tests/x11/host_folders.h"
#include "tests/x11/install_prefix.h"
#include "tests/x11/mate_screensaver_host.h"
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

// MATE's screen saver runs a hack only from the folders it knows, /usr/libexec/xscreensaver
// among them, whatever path the desktop entry gives: only a system install can run under it.
constexpr char kSystemPrefix[] = "/usr";

struct HostCase {
  const char *name;
  std::function<std::string()> program; // the installed host, or empty
  const char *missing;                  // what to install when it is missing
  bool systemOnly;                      // runs only a saver installed under /usr
  std::function<std::unique_ptr<SaverHost>(const TestUser &, const HostFolders &,
                                           const std::string &display, const std::string &prefix)>
      start;
  friend void PrintTo(const HostCase &c, std::ostream *out) { *out << c.name; }
};

const HostCase kHosts[] = {
    {"XScreenSaver", XScreenSaverHost::Program, "apt install xscreensaver", false,
     [](const TestUser &user, const HostFolders &folders, const std::string &display,
        const std::string &prefix) -> std::unique_ptr<SaverHost> {
       return std::make_unique<XScreenSaverHost>(user, folders, display, ProgramsEntry(prefix));
     }},
    {"MateScreenSaver", MateScreenSaverHost::Program, "apt install mate-screensaver dbus-daemon",
     true,
     [](const TestUser &user, const HostFolders &folders, const std::string &display,
        const std::string &) -> std::unique_ptr<SaverHost> {
       // The entry installed as applications/screensavers/ravelon.desktop.
       return std::make_unique<MateScreenSaverHost>(user, folders, display, "screensavers-ravelon");
     }},
};

// The user's home is fresh, so the saver runs on its default settings: this many balls, each
// one pixel on the room's black.
constexpr int kDefaultBallCount = 1800;

// A host starts its saver a moment after it is told to, and ends it a moment after.
constexpr int kHostWaitMs = 15000;

std::optional<xcb_window_t> WindowId(const std::string &text) {
  xcb_window_t id = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
  if (error != std::errc() || end != text.data() + text.size() || id == 0)
    return std::nullopt;
  return id;
}

// "pid 12 (parent 7): /p 4194311", one run a line, for failure messages.
std::string Describe(const std::vector<RunningProgram> &runs) {
  std::string out;
  for (const RunningProgram &run : runs) {
    out += "\n  pid " + std::to_string(run.pid) + " (parent " + std::to_string(run.parent) + "):";
    for (const std::string &arg : run.args)
      out += " " + arg;
  }
  return out;
}

class SaverHostOnX : public ::testing::TestWithParam<HostCase> {
protected:
  void SetUp() override {
    const HostCase &host = GetParam();
    if (host.program().empty())
      GTEST_SKIP() << host.name << " is not installed (" << host.missing << ")";
    const std::optional<std::string> installed = InstalledPrefix();
    if (host.systemOnly && installed != kSystemPrefix)
      GTEST_SKIP() << host.name << " runs savers only from /usr/libexec/xscreensaver: this test "
                   << "runs against the installed package (RAVELON_INSTALLED_PREFIX=/usr, set by "
                   << "tests/deb/package_test.sh)";
    std::string why;
    user_ = UnprivilegedUser(&why);
    if (!user_)
      GTEST_SKIP() << host.name << " refuses to run as root, and " << why;
    folders_ = std::make_unique<HostFolders>(*user_);
    ASSERT_TRUE(folders_->ok()) << "cannot make the test's folders under /tmp";
    prefix_ = installed.value_or(folders_->prefix());
    if (!installed) {
      ASSERT_TRUE(InstallInto(prefix_, folders_->logs() + "/install"))
          << "cmake --install failed:\n"
          << ReadFile(folders_->logs() + "/install").value_or("")
          << ReadFile(folders_->logs() + "/install.err").value_or("");
    }
    for (const char *file : {"/bin/ravelon", "/libexec/xscreensaver/ravelon-saver"}) {
      ASSERT_EQ(::access((prefix_ + file).c_str(), X_OK), 0)
          << "the install under " << prefix_ << " holds no program " << file;
    }
    server_ = XvfbServer::Start(&why, serverOptions_);
    if (!server_ && XvfbServer::Program().empty())
      GTEST_SKIP() << why << ": this test needs an X server of its own (apt install xvfb)";
    ASSERT_TRUE(server_) << why;
    // With no authorization file the server lets any local user connect. Our connection stays
    // open to the end; the host's would too, so the server never resets under the test.
    x_ = std::make_unique<XClient>(server_->display());
    ASSERT_TRUE(x_->ok()) << "cannot connect to Xvfb at " << server_->display();
    host_ = host.start(*user_, *folders_, server_->display(), prefix_);
    ASSERT_TRUE(host_->started()) << "cannot start " << host.name << host_->log();
  }

  std::string Program() const { return prefix_ + "/bin/ravelon"; }

  // The runs of the installed program on our server, on any of its screens. Where the prefix is
  // the system's, the program file is shared with other tests' runs, and with the previous
  // test's run while it ends.
  std::vector<RunningProgram> Runs() const {
    std::vector<RunningProgram> runs = ProcessesRunning(Program());
    const std::string &ours = server_->display();
    std::erase_if(runs, [&](const RunningProgram &run) {
      return run.display != ours && !run.display.starts_with(ours + ".");
    });
    return runs;
  }

  // Blanks the screen now; `runs`, the runs of the installed program once there are `count` of
  // them or the host's time is up.
  void ActivateForRuns(size_t count, std::vector<RunningProgram> &runs) {
    ASSERT_TRUE(host_->commandOnceReady("activate"))
        << GetParam().name << " does not take activate" << host_->log();
    WaitUntil(
        [&] {
          runs = Runs();
          return runs.size() >= count;
        },
        kHostWaitMs);
  }

  // Blanks the screen now and waits for the installed program on the host's window.
  void Activate() {
    std::vector<RunningProgram> runs;
    ASSERT_NO_FATAL_FAILURE(ActivateForRuns(1, runs));
    ASSERT_EQ(runs.size(), 1u) << "the program from " << prefix_ << " does not run once"
                               << Describe(runs) << host_->log();
    pid_ = runs[0].pid;
    ASSERT_EQ(runs[0].args.size(), 2u) << host_->log();
    EXPECT_EQ(runs[0].args[0], "/p");
    const std::optional<xcb_window_t> window = WindowId(runs[0].args[1]);
    ASSERT_TRUE(window) << "not a decimal window id: " << runs[0].args[1];
    host_window_ = *window;
    const std::optional<Rect> place = x_->geometry(host_window_);
    ASSERT_TRUE(place) << "the program's host window is gone" << host_->log();
    EXPECT_EQ(place->width, x_->rootRect().width) << "the host's window is not the screen's width";
    EXPECT_EQ(place->height, x_->rootRect().height)
        << "the host's window is not the screen's height";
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

  // The program and the host's window are gone, within the host's time.
  void ExpectSaverEnded(const char *after) {
    EXPECT_TRUE(WaitUntil([&] { return Runs().empty(); }, kHostWaitMs))
        << "the program still runs after " << after << host_->log();
    EXPECT_TRUE(WaitUntil([&] { return !x_->viewable(host_window_); }, kHostWaitMs))
        << "the host's window still shows after " << after << host_->log();
  }

  XvfbOptions serverOptions_; // set before SetUp
  std::optional<TestUser> user_;
  std::unique_ptr<HostFolders> folders_;
  std::string prefix_;
  std::unique_ptr<XvfbServer> server_;
  std::unique_ptr<XClient> x_;
  std::unique_ptr<SaverHost> host_;
  pid_t pid_ = 0;
  xcb_window_t host_window_ = 0;
};

TEST_P(SaverHostOnX, BlanksTheScreenWithTheRoomItsMovingBallsAndNoPointer) {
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

  // The pointer lies over the host's window, which covers the screen.
  std::optional<bool> shows;
  WaitUntil([&] {
    shows = x_->cursorShows();
    return shows == false;
  });
  ASSERT_TRUE(shows.has_value()) << "the server cannot show its cursor (no XFixes)";
  EXPECT_FALSE(*shows) << "the pointer shows over the saver";

  // Still the one run that the host started: it was not ended and started again.
  const std::vector<RunningProgram> runs = Runs();
  ASSERT_EQ(runs.size(), 1u) << Describe(runs) << host_->log();
  EXPECT_EQ(runs[0].pid, pid_);
}

TEST_P(SaverHostOnX, DeactivateEndsTheSaver) {
  ASSERT_NO_FATAL_FAILURE(Activate());
  ASSERT_TRUE(WaitForRoom());
  ASSERT_TRUE(host_->command("deactivate")) << host_->log();
  ExpectSaverEnded("deactivate");
}

TEST_P(SaverHostOnX, TheSaverEndsWhenTheHostDies) {
  ASSERT_NO_FATAL_FAILURE(Activate());
  ASSERT_TRUE(WaitForRoom());
  ASSERT_TRUE(host_->kill()) << "cannot kill " << GetParam().name << host_->log();
  ExpectSaverEnded("the host was killed");
}

std::string HostName(const ::testing::TestParamInfo<HostCase> &info) {
  return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Hosts, SaverHostOnX, ::testing::ValuesIn(kHosts), HostName);

// With two screens XScreenSaver blanks each with a window of its own and starts one program in
// each, with DISPLAY naming that window's screen: the room shows on both, each at its size.
class SaverHostOnTwoScreens : public SaverHostOnX {
protected:
  SaverHostOnTwoScreens() { serverOptions_.secondScreen = true; }
};

TEST_P(SaverHostOnTwoScreens, BlanksEachScreenWithTheRoom) {
  std::vector<RunningProgram> runs;
  ASSERT_NO_FATAL_FAILURE(ActivateForRuns(2, runs));
  ASSERT_EQ(runs.size(), 2u) << "not one program per screen" << Describe(runs) << host_->log();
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

// XScreenSaver's alone: MATE's screen saver is not tried on two screens.
INSTANTIATE_TEST_SUITE_P(Hosts, SaverHostOnTwoScreens, ::testing::Values(kHosts[0]), HostName);

} // namespace
} // namespace x11test
