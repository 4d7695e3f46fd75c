// A test of the Windows build under Wine: the session's X server and prefix, fresh folders for
// the program's working directory and output, and the program's windows as X shows them.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/windows/wine_session.h"
#include "tests/x11/child_run.h"
#include "tests/x11/room_frame.h"
#include "tests/x11/scratch.h"

namespace winetest {

// Long enough for Wine's start of a program on a loaded two-core machine.
inline constexpr int kStartMs = 30000;
// For the end of a program, a window or a picture that is due.
inline constexpr int kWaitMs = 10000;

bool WaitUntil(const std::function<bool()> &condition, int timeoutMs = kWaitMs);

class WineTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  WineSession &session() { return WineSession::Get(); }
  x11test::XClient &x() { return session().x(); }

  // Runs a Windows program under wine (or `loader`) in the working folder, with these
  // arguments; the run is killed at the end of the test if it is still going.
  x11test::ChildRun &Launch(const std::string &program, const std::vector<std::string> &args,
                            const std::string &loader = "");
  // The last run's output, for failure messages.
  std::string Output() const;
  // Runs a Windows program to its end: its standard output, or nullopt (with a failure) when
  // it did not end in time or ended with another status than 0.
  std::optional<std::string> RunForOutput(const std::string &program,
                                          const std::vector<std::string> &args);

  // The program's viewable top-level windows (Wine names their X class after the file).
  std::vector<xcb_window_t> ProgramWindows();
  // The first of them to show, waiting for Wine's start.
  std::optional<xcb_window_t> WaitForProgramWindow();
  // A window of the program mapped since `since` was taken and still viewable, other than those.
  std::optional<xcb_window_t> WaitForNewWindow(const std::vector<xcb_window_t> &since);
  // Key presses through the X server's test extension, as a user's would come, e.g. "alt+f".
  void Keys(const std::vector<std::string> &keys);
  // Presses a key that opens a window of the program (a menu, a dialog): the window, once it
  // shows, so that the next key goes to it.
  std::optional<xcb_window_t> KeyOpens(const std::string &key);

  // Where file virtualisation put the Windows directory's files for the user.
  static std::string VirtualStore();

  // The saver's room fills the screen, drawn in full: its border and fans where a client area
  // the size of the screen has them.
  void ExpectTheRoomFillsTheScreen();

  // The settings file in a folder, or nullopt.
  static std::optional<std::string> Settings(const std::string &dir);
  // The names in a folder that are the settings file's but for case: the Windows file systems
  // ignore case, so a program may make it under another spelling that Wine keeps on disk.
  static std::set<std::string> SettingsNames(const std::string &dir);

  x11test::Scratch scratch_;
  // What Launch gives every Wine process: the session's, unless a test changes it.
  std::vector<x11test::EnvChange> environment_;

private:
  std::vector<std::unique_ptr<x11test::ChildRun>> runs_;
};

} // namespace winetest
