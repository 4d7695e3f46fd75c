// A test of the saver on a headless sway of its own, everything run as the unprivileged test
// user: the program and the wrapper copied where that user can run them, a settings file of a
// few balls in its home, and the test's Wayland clients (a window, a layer surface, a virtual
// pointer) beside it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/x11/child_run.h"
#include "tests/x11/host_folders.h"
#include "tests/x11/sway_session.h"
#include "tests/x11/test_user.h"

namespace x11test {

// The colours of the test's clients, none of them the room's black or white.
inline constexpr char kWindowColour[] = "FF00FF";
inline constexpr char kTopLayerColour[] = "00FFFF";
inline constexpr char kLockerColour[] = "0000FF";

class SaverOnSway : public ::testing::Test {
protected:
  void SetUp() override;
  // Kills whatever still runs one of the test's copies of our programs, started by the test or
  // by sway or swayidle for it: a failed test leaves nothing behind.
  void TearDown() override;

  std::string Program() const { return folders_->prefix() + "/bin/ravelon"; }
  std::string Wrapper() const { return folders_->prefix() + "/bin/ravelon-saver"; }
  std::string Client() const { return folders_->prefix() + "/bin/ravelon-wayland-test-client"; }
  std::string PidFile() const { return folders_->runtime() + "/ravelon-saver.pid"; }

  // Starts a program as the user, its output in logs/NAME.out and logs/NAME.err.
  std::unique_ptr<ChildRun> RunAsUser(const std::string &program,
                                      const std::vector<std::string> &args, const std::string &name,
                                      bool stdinPipe = false);
  // Runs a short command as the user to its end; its exit status, or nullopt.
  std::optional<int> RunToEndAsUser(const std::string &program,
                                    const std::vector<std::string> &args, const std::string &name);
  std::string LogOf(const std::string &name) const;

  // Starts `ravelon /s` and waits until every output shows its part of the room.
  void StartSaver();
  // Empty when every output shows its part of one room over the outputs' bounding box, with no
  // more lit pixels inside it than the few balls; otherwise what differs.
  std::string CoverMismatch() const;
  // Waits until CoverMismatch is empty; the last difference seen otherwise.
  std::string WaitCovered() const;
  // Waits for two new frames of the saver: the first may have been under way already, the
  // second was drawn after the program took what waited for it, as input goes before paints.
  // Empty then, otherwise what went wrong (the saver's end among it).
  std::string WaitForTwoNewFrames() const;
  // Expects the saver to end by itself, normally, within the bound, having said nothing and
  // saved nothing.
  void ExpectSaverEnded();
  // Expects the saver's standard error empty and its settings as they were.
  void ExpectQuietAndUnsaved();

  // A client of ours showing something (a window, a layer surface), once it says it is shown.
  std::unique_ptr<ChildRun> ShowClient(const std::vector<std::string> &args,
                                       const std::string &name);
  // The virtual pointer, and one line sent to it, waited for until it is done.
  void StartPointer();
  bool Pointer(const std::string &line);
  // Puts the pointer at (x, y) of the layout the session starts with.
  bool PointerTo(int x, int y);

  std::optional<TestUser> user_;
  std::unique_ptr<HostFolders> folders_;
  std::unique_ptr<SwaySession> sway_;
  std::unique_ptr<ChildRun> saver_;
  std::unique_ptr<ChildRun> pointer_;
  int pointerLines_ = 0;
};

// The processes running the program as the saver (its /s), whoever started them.
int SaversRunning(const std::string &program);

} // namespace x11test
