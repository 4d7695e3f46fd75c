// The full-screen saver on a compositor with a layer shell (a headless sway): every output
// shows its part of one room over all of them, at any scale, an output made while it runs
// included; SIGTERM ends it at once, the compositor's loss with a line; it says nothing and
// saves nothing. Started from a connection handed over, it runs the same. (Its input and the
// clients it hides: sway_saver_test.cpp.)
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "tests/x11/child_run.h"
#include "tests/x11/host_folders.h"
#include "tests/x11/ravelon_on_x.h"
#include "tests/x11/room_frame.h"
#include "tests/x11/scratch.h"
#include "tests/x11/sway_session.h"
#include "tests/x11/test_user.h"

namespace x11test {
namespace {

// The session's two outputs side by side, then the third it makes below the first: the room
// grows from 1440x600 to 1440x840.
std::vector<SwayOutput> Outputs() {
  std::vector<SwayOutput> outputs = SwaySession::StartOutputs();
  outputs.push_back(SwaySession::AddedOutput());
  return outputs;
}

class LayerShellSaverTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string why;
    user_ = UnprivilegedUser(&why);
    ASSERT_TRUE(user_) << why;
    folders_ = std::make_unique<HostFolders>(*user_);
    ASSERT_TRUE(folders_->ok());
    // The build tree may be closed to the test user: the program goes where it can run it.
    program_ = folders_->prefix() + "/ravelon";
    std::error_code ec;
    ASSERT_TRUE(std::filesystem::copy_file(RAVELON_PROGRAM, program_, ec)) << ec.message();
    sway_ = SwaySession::Start(*user_, *folders_, &why);
    ASSERT_TRUE(sway_) << why;
  }

  std::unique_ptr<ChildRun> LaunchSaver() {
    ChildCommand command = sway_->asUser(program_, {"/s"});
    command.stderrPath = StderrPath();
    return std::make_unique<ChildRun>(command);
  }
  // The program with these arguments, reaching sway by a connection handed over alone, in
  // WAYLAND_SOCKET, with no display named; null when no connection could be made.
  std::unique_ptr<ChildRun> LaunchHandedOver(const std::vector<std::string> &args,
                                             const std::vector<EnvChange> &env = {}) {
    const int fd = sway_->connection();
    if (fd < 0)
      return nullptr;
    ChildCommand command = sway_->asUser(program_, args);
    std::erase_if(command.env, [](const EnvChange &e) {
      return e.name == "WAYLAND_DISPLAY" || e.name == "WAYLAND_SOCKET";
    });
    command.env.push_back({"WAYLAND_DISPLAY", std::nullopt});
    command.env.push_back({"WAYLAND_SOCKET", std::to_string(fd)});
    command.env.insert(command.env.end(), env.begin(), env.end());
    command.stderrPath = StderrPath();
    auto run = std::make_unique<ChildRun>(command);
    ::close(fd); // the child's now
    return run;
  }
  std::string StderrPath() const { return folders_->logs() + "/stderr"; }
  std::string Stderr() const { return ReadFile(StderrPath()).value_or(""); }

  // Where an output's picture lies in the room, in device pixels, and its size.
  struct Part {
    std::string output;
    int x, y, width, height;
  };
  // The first `count` outputs at scale 1: their parts are their places.
  static std::vector<Part> Places(size_t count) {
    std::vector<Part> parts;
    for (const SwayOutput &o : Outputs()) {
      if (parts.size() < count)
        parts.push_back({o.name, o.x, o.y, o.width, o.height});
    }
    return parts;
  }

  // Polls the outputs until each shows its part of a room of width by height; empty then,
  // otherwise the last difference seen. Counts the balls seen meanwhile.
  std::string WaitForRoom(const std::vector<Part> &parts, int width, int height, int *lit) {
    const Room room = RoomFor(width, height);
    std::string last;
    const bool shown = WaitUntil(
        [&] {
          int balls = 0;
          for (const Part &p : parts) {
            const std::optional<Image> shot = sway_->shot(p.output, false);
            if (!shot || shot->width != p.width || shot->height != p.height) {
              last = p.output + ": no screenshot of its size";
              return false;
            }
            if (std::string mismatch = PartMismatch(*shot, p.x, p.y, room); !mismatch.empty()) {
              last = p.output + ": " + mismatch;
              return false;
            }
            balls += LitInsidePart(*shot, p.x, p.y, room);
          }
          *lit = std::max(*lit, balls);
          return true;
        },
        3 * kWaitMs);
    return shown ? "" : last;
  }

  // Ends the saver by SIGTERM, which it must obey at once, saying nothing and saving nothing.
  void EndBySignal(ChildRun &saver) {
    ASSERT_TRUE(saver.sendSignal(SIGTERM));
    ASSERT_TRUE(saver.waitExit(kWaitMs)) << "the saver outlived SIGTERM";
    EXPECT_EQ(saver.signal(), SIGTERM) << saver.describe();
    EXPECT_EQ(Stderr(), "");
    EXPECT_TRUE(FilesUnder(folders_->home() + "/.config").empty())
        << "the saver saved its settings";
  }

  // The saver started on the first two outputs, once both show their parts of its room, with
  // the balls seen in *lit; null, the test failed, when it does not come.
  std::unique_ptr<ChildRun> SaverOnTwoOutputs(int *lit) {
    auto saver = LaunchSaver();
    if (!saver->started()) {
      ADD_FAILURE() << saver->error();
      return nullptr;
    }
    if (const std::string mismatch = WaitForRoom(Places(2), 1440, 600, lit); !mismatch.empty()) {
      ADD_FAILURE() << mismatch << "\n" << Stderr();
      return nullptr;
    }
    return saver;
  }

  std::optional<TestUser> user_;
  std::unique_ptr<HostFolders> folders_;
  std::unique_ptr<SwaySession> sway_;
  std::string program_;
};

TEST_F(LayerShellSaverTest, EveryOutputShowsItsPartOfOneRoom) {
  if (IsSkipped() || HasFatalFailure())
    return;
  int lit = 0;
  auto saver = SaverOnTwoOutputs(&lit);
  ASSERT_TRUE(saver);
  EXPECT_GT(lit, 0) << "no ball showed on any output";

  // A third output while it runs: covered too, the room now over all three.
  std::string why;
  ASSERT_TRUE(sway_->addOutput(&why)) << why;
  EXPECT_EQ(WaitForRoom(Places(3), 1440, 840, &lit), "") << Stderr();

  EndBySignal(*saver);
}

// A ball is one device pixel on an output of scale 2 as on one of scale 1: positions in the
// room are the logical ones times 2, the scale-1 output keeping its own pixels; and the scale
// may change while the saver runs.
TEST_F(LayerShellSaverTest, AScaledOutputShowsTheRoomInDevicePixels) {
  if (IsSkipped() || HasFatalFailure())
    return;
  ASSERT_TRUE(sway_->msg({"output", "HEADLESS-2", "scale", "2"}));
  auto saver = LaunchSaver();
  ASSERT_TRUE(saver->started()) << saver->error();
  // HEADLESS-2: 800x600 pixels, 400x300 logical at (640, 0), so at (1280, 0) in the room.
  int lit = 0;
  EXPECT_EQ(WaitForRoom({{"HEADLESS-1", 0, 0, 640, 480}, {"HEADLESS-2", 1280, 0, 800, 600}}, 2080,
                        600, &lit),
            "")
      << Stderr();
  // Back to scale 1 while it runs: new buffers, and the room as at scale 1.
  ASSERT_TRUE(sway_->msg({"output", "HEADLESS-2", "scale", "1"}));
  EXPECT_EQ(WaitForRoom(Places(2), 1440, 600, &lit), "") << Stderr();
  EndBySignal(*saver);
}

// As hosts that draw a program behind their prompt start it: no display named, no X server,
// only a connection handed over in WAYLAND_SOCKET.
TEST_F(LayerShellSaverTest, AConnectionHandedOverIsADisplay) {
  if (IsSkipped() || HasFatalFailure())
    return;
  auto saver = LaunchHandedOver({"/s"});
  ASSERT_TRUE(saver && saver->started()) << saver->error();
  int lit = 0;
  EXPECT_EQ(WaitForRoom(Places(2), 1440, 600, &lit), "") << Stderr();
  EndBySignal(*saver);
}

// The application on the same compositor, also from a connection handed over: an ordinary
// window that keeps its desktop entry's app_id, where the saver's layer surfaces have theirs.
TEST_F(LayerShellSaverTest, TheApplicationKeepsItsOwnAppId) {
  if (IsSkipped() || HasFatalFailure())
    return;
  auto app = LaunchHandedOver({});
  ASSERT_TRUE(app && app->started()) << app->error();
  std::string tree;
  EXPECT_TRUE(WaitUntil([&] {
    sway_->msg({"--raw", "-t", "get_tree"}, &tree);
    return tree.find("\"app_id\": \"org.ravelon.Ravelon\"") != std::string::npos;
  })) << tree
      << Stderr();
  ASSERT_TRUE(app->sendSignal(SIGTERM));
  ASSERT_TRUE(app->waitExit(kWaitMs)) << "the application outlived SIGTERM";
}

// The compositor gone: the saver ends with one line and a failure status, as on X11.
TEST_F(LayerShellSaverTest, LosingTheCompositorEndsIt) {
  if (IsSkipped() || HasFatalFailure())
    return;
  int lit = 0;
  auto saver = SaverOnTwoOutputs(&lit);
  ASSERT_TRUE(saver);
  sway_->kill();
  ASSERT_TRUE(saver->waitExit(kWaitMs)) << "the saver outlived its compositor";
  EXPECT_TRUE(saver->exited() && saver->status() == 1) << saver->describe();
  EXPECT_EQ(Stderr(), "ravelon: the connection to the Wayland compositor was lost\n");
}

// For a lock-screen host that draws a program behind its prompt: started from its connection
// with RAVELON_SAVER_LAYER=background, the saver lies under every window, takes no key, and
// ends, quietly and well, when the host closes the connection.
TEST_F(LayerShellSaverTest, InTheBackgroundItTakesNoInputAndEndsWithItsConnection) {
  if (IsSkipped() || HasFatalFailure())
    return;
  auto saver = LaunchHandedOver({"/s"}, {{"RAVELON_SAVER_LAYER", "background"}});
  ASSERT_TRUE(saver && saver->started());
  int lit = 0;
  ASSERT_EQ(WaitForRoom(Places(2), 1440, 600, &lit), "") << Stderr();

  ASSERT_TRUE(sway_->typeKey("x"));
  // Still there, drawing, once the key has come and gone.
  EXPECT_EQ(WaitForRoom(Places(2), 1440, 600, &lit), "") << Stderr();
  EXPECT_TRUE(saver->running()) << "a key ended the background saver: " << saver->describe();

  // A window opens above it: the first output shows that window, not the room. New windows go
  // to the focused output, and which one sway focuses at its start differs between versions
  // (sway 1.10 starts on HEADLESS-2): the first output is focused first.
  ASSERT_TRUE(sway_->msg({"focus", "output", "HEADLESS-1"}));
  auto app = LaunchHandedOver({});
  ASSERT_TRUE(app && app->started());
  const Room room = RoomFor(1440, 600);
  EXPECT_TRUE(WaitUntil([&] {
    const std::optional<Image> shot = sway_->shot("HEADLESS-1", false);
    return shot && !PartMismatch(*shot, 0, 0, room).empty();
  })) << "the window did not show above the background saver";
  ASSERT_TRUE(app->sendSignal(SIGTERM));
  ASSERT_TRUE(app->waitExit(kWaitMs));

  sway_->kill();
  ASSERT_TRUE(saver->waitExit(kWaitMs)) << "the saver outlived its connection";
  EXPECT_TRUE(saver->exited() && saver->status() == 0) << saver->describe();
  EXPECT_EQ(Stderr(), "");
}

} // namespace
} // namespace x11test
