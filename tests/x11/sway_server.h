// A headless sway of the test's own, run as the unprivileged test user (sway refuses root) in
// that user's folders: outputs of chosen sizes, more made while it runs, and screenshots of
// each output by grim.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/x11/child_run.h"
#include "tests/x11/host_folders.h"
#include "tests/x11/test_user.h"
#include "tests/x11/x_client.h"

namespace x11test {

// An output as the configuration places it, in the compositor's logical space.
struct SwayOutput {
  std::string name; // HEADLESS-1, HEADLESS-2, ... in the order they are made
  int x = 0, y = 0;
  int width = 0, height = 0;
};

class SwayServer {
public:
  static bool Installed();
  // Starts sway with the first of the outputs; the others are configured for when they are
  // made (createOutput). Null, with the reason in *why, when it does not come up.
  static std::unique_ptr<SwayServer> Start(const TestUser &user, const HostFolders &folders,
                                           const std::vector<SwayOutput> &outputs,
                                           std::string *why);
  ~SwayServer();

  // A command run as the test user in sway's session: its display, runtime folder and home.
  ChildCommand asUser(const std::string &program, const std::vector<std::string> &args) const;
  // Makes the next headless output and waits until sway shows it; whether it came.
  bool createOutput();
  // The names of the outputs sway has now.
  std::vector<std::string> activeOutputs();
  // The output's pixels; nullopt when grim made no picture.
  std::optional<Image> screenshot(const std::string &output, bool withCursor = false);
  // A connection to sway that a child inherits, for WAYLAND_SOCKET as hosts hand one over;
  // -1 when none could be made. The caller closes it once the child has started.
  int connection() const;
  // A command of sway's own (swaymsg's words); whether sway took it.
  bool command(const std::vector<std::string> &words);
  // The tree of windows as swaymsg prints it, for what the windows are called.
  std::string tree();
  // Ends sway at once, as a crashed or killed compositor ends.
  void kill();
  // sway's log so far, for failure messages.
  std::string log() const;

private:
  SwayServer(const TestUser &user, const HostFolders &folders) : user_(user), folders_(folders) {}
  std::optional<std::string> swaymsg(const std::vector<std::string> &args);

  const TestUser &user_;
  const HostFolders &folders_;
  std::unique_ptr<ChildRun> run_;
  std::string display_; // the socket's name in the runtime folder
  std::string ipc_;     // the path of sway's IPC socket
  int shots_ = 0;
};

} // namespace x11test
