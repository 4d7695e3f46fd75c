// A test of the real program on an X server of the test's own: the server, fresh folders for
// the program's working directory, home and configuration, and the test's own X connection.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/x11/child_run.h"
#include "tests/x11/room_frame.h"
#include "tests/x11/scratch.h"
#include "tests/x11/window_manager.h"
#include "tests/x11/x_client.h"
#include "tests/x11/xvfb_server.h"

namespace x11test {

// Long enough for a loaded machine; windows normally come in a fraction of it.
inline constexpr int kWaitMs = 5000;

// Polls until the condition holds or timeoutMs pass; whether it came to hold.
bool WaitUntil(const std::function<bool()> &condition, int timeoutMs = kWaitMs);

// The program's environment in the scratch folders, on the given display or on none.
std::vector<EnvChange> ProgramEnvironment(const Scratch &scratch,
                                          const std::optional<std::string> &display);

class RavelonOnX : public ::testing::Test {
protected:
  void SetUp() override;

  // Starts the program on our server, in the scratch folders, with these arguments and these
  // changes to its environment on top.
  std::unique_ptr<ChildRun> Launch(const std::vector<std::string> &args,
                                   const std::vector<EnvChange> &env = {});
  // The last run's standard output and error, for failure messages.
  std::string Output() const;

  // The program's window on the desktop: a viewable child of the root, once there is one.
  std::optional<xcb_window_t> WaitForTopLevel();
  // The one child of a host window, once it is shown.
  std::optional<xcb_window_t> WaitForChild(xcb_window_t host);
  // Has openbox manage the desktop (wm_): skips the test where it is not installed, fails it
  // where it does not start. Callers check IsSkipped() and HasFatalFailure() after it.
  void ManageDesktop();
  // The viewable children of the root, lowest first.
  std::vector<xcb_window_t> ViewableTopLevels();
  // Polls the pixels of `area` of the window until the client area at (x, y) in it shows the
  // border and fans of `room`; empty then, otherwise the last difference seen.
  std::string WaitForFrame(xcb_window_t window, const Rect &area, int x, int y, const Room &room);
  // The client area of a window with a menu bar lies below the bar and fills the rest of the
  // window: the offset at which the room for what is left of the window shows, once it does.
  std::optional<int> WaitForClientTop(xcb_window_t window, const Rect &outer);

  // Input through the X server's test extension, as a user's would come.
  bool Xdotool(const std::vector<std::string> &args);
  static bool HaveXdotool();

  void SeedSettings(const std::string &dir, const std::string &bytes);
  // The bytes of the settings file in the folder, or nullopt.
  std::optional<std::string> Settings(const std::string &dir) const;

  std::string program_ = RAVELON_PROGRAM; // the program that Launch starts
  Scratch scratch_;
  XvfbOptions serverOptions_; // set before SetUp
  std::unique_ptr<XvfbServer> server_;
  std::unique_ptr<XClient> x_;
  std::unique_ptr<WindowManager> wm_;

private:
  int runs_ = 0;
};

// A test that types and clicks through xdotool: skipped where it is not installed.
class RavelonOnXWithXdotool : public RavelonOnX {
protected:
  void SetUp() override;
};

} // namespace x11test
