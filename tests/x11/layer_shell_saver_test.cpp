// The full-screen saver on a compositor with a layer shell (a headless sway): every output
// shows its part of one room over all of them, an output made while it runs included; a key
// ends it, SIGTERM at once; it says nothing and saves nothing.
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
#include "tests/x11/sway_server.h"
#include "tests/x11/test_user.h"

namespace x11test {
namespace {

// Two outputs side by side, then a third below the first: the room grows from 1440x600 to
// 1440x840.
const std::vector<SwayOutput> kOutputs = {
    {"HEADLESS-1", 0, 0, 640, 480},
    {"HEADLESS-2", 640, 0, 800, 600},
    {"HEADLESS-3", 0, 480, 480, 360},
};

class LayerShellSaverTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (!SwayServer::Installed())
      GTEST_SKIP() << "sway or grim is not installed (apt install sway grim)";
    std::string why;
    user_ = UnprivilegedUser(&why);
    ASSERT_TRUE(user_) << why;
    folders_ = std::make_unique<HostFolders>(*user_);
    ASSERT_TRUE(folders_->ok());
    // The build tree may be closed to the test user: the program goes where it can run it.
    program_ = folders_->prefix() + "/ravelon";
    std::error_code ec;
    ASSERT_TRUE(std::filesystem::copy_file(RAVELON_PROGRAM, program_, ec)) << ec.message();
    sway_ = SwayServer::Start(*user_, *folders_, kOutputs, &why);
    ASSERT_TRUE(sway_) << why;
    ASSERT_TRUE(sway_->createOutput()) << sway_->log();
  }

  std::unique_ptr<ChildRun> LaunchSaver() {
    ChildCommand command = sway_->asUser(program_, {"/s"});
    command.stderrPath = StderrPath();
    return std::make_unique<ChildRun>(command);
  }
  std::string StderrPath() const { return folders_->logs() + "/stderr"; }
  std::string Stderr() const { return ReadFile(StderrPath()).value_or(""); }

  // Polls the first `count` outputs until each shows its part of the room over them; empty
  // then, otherwise the last difference seen. Counts the balls seen meanwhile.
  std::string WaitForRoom(size_t count, int width, int height, int *lit) {
    const Room room = RoomFor(width, height);
    std::string last;
    const bool shown = WaitUntil(
        [&] {
          int balls = 0;
          for (size_t i = 0; i < count; ++i) {
            const SwayOutput &o = kOutputs[i];
            const std::optional<Image> shot = sway_->screenshot(o.name);
            if (!shot || shot->width != o.width || shot->height != o.height) {
              last = o.name + ": no screenshot of its size";
              return false;
            }
            // Every output here sits at the room's corner or right of or below it, at scale 1.
            if (std::string mismatch = PartMismatch(*shot, o.x, o.y, room); !mismatch.empty()) {
              last = o.name + ": " + mismatch;
              return false;
            }
            balls += LitInsidePart(*shot, o.x, o.y, room);
          }
          *lit = std::max(*lit, balls);
          return true;
        },
        3 * kWaitMs);
    return shown ? "" : last;
  }

  std::optional<TestUser> user_;
  std::unique_ptr<HostFolders> folders_;
  std::unique_ptr<SwayServer> sway_;
  std::string program_;
};

TEST_F(LayerShellSaverTest, EveryOutputShowsItsPartOfOneRoom) {
  if (IsSkipped() || HasFatalFailure())
    return;
  auto saver = LaunchSaver();
  ASSERT_TRUE(saver->started()) << saver->error();
  int lit = 0;
  EXPECT_EQ(WaitForRoom(2, 1440, 600, &lit), "") << Stderr();
  EXPECT_GT(lit, 0) << "no ball showed on any output";

  // A third output while it runs: covered too, the room now over all three.
  ASSERT_TRUE(sway_->createOutput()) << sway_->log();
  EXPECT_EQ(WaitForRoom(3, 1440, 840, &lit), "") << Stderr();

  ASSERT_TRUE(saver->sendSignal(SIGTERM));
  ASSERT_TRUE(saver->waitExit(kWaitMs)) << "the saver outlived SIGTERM";
  EXPECT_EQ(saver->signal(), SIGTERM) << saver->describe();
  EXPECT_EQ(Stderr(), "");
  EXPECT_TRUE(FilesUnder(folders_->home() + "/.config").empty()) << "the saver saved its settings";
}

TEST_F(LayerShellSaverTest, AKeyEndsIt) {
  if (IsSkipped() || HasFatalFailure())
    return;
  auto saver = LaunchSaver();
  ASSERT_TRUE(saver->started()) << saver->error();
  int lit = 0;
  ASSERT_EQ(WaitForRoom(2, 1440, 600, &lit), "") << Stderr();
  // A seat without devices has no keyboard until wtype makes one: it waits a little before
  // the key, so that the saver has its keyboard when the key comes.
  if (::access("/usr/bin/wtype", X_OK) != 0)
    GTEST_SKIP() << "wtype is not installed (apt install wtype)";
  ChildCommand type = sway_->asUser("/usr/bin/wtype", {"-s", "300", "x"});
  type.stderrPath = folders_->logs() + "/wtype";
  ASSERT_EQ(RunToEnd(type, kWaitMs), 0) << ReadFile(type.stderrPath).value_or("");
  ASSERT_TRUE(saver->waitExit(kWaitMs)) << "the saver outlived a key";
  EXPECT_TRUE(saver->exited() && saver->status() == 0) << saver->describe();
  EXPECT_EQ(Stderr(), "");
}

} // namespace
} // namespace x11test
