// A headless sway of the test's own, run as the unprivileged test user (sway refuses root) in
// the folders of a HostFolders, its runtime directory private to that user: two outputs side by
// side from a configuration of ours, its IPC through swaymsg, each output's pixels through grim.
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

struct SwayOutput {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const SwayOutput &) const = default;
};

class SwaySession {
public:
  // The outputs the session starts with, as the configuration lays them out.
  static const std::vector<SwayOutput> &StartOutputs();
  // The output addOutput makes.
  static const SwayOutput &AddedOutput();

  // The programs the session needs that are not installed, for the failure message; empty when
  // all are there.
  static std::string Missing();
  // Starts sway and waits for its sockets and its outputs; null with the reason in *why.
  static std::unique_ptr<SwaySession> Start(const TestUser &user, const HostFolders &folders,
                                            std::string *why);
  ~SwaySession();
  SwaySession(const SwaySession &) = delete;
  SwaySession &operator=(const SwaySession &) = delete;

  // A command that runs the program as the user, a client of this session, in the user's home.
  ChildCommand asUser(const std::string &program, const std::vector<std::string> &args) const;
  // Runs swaymsg with these arguments; whether sway took the command, its reply in *reply.
  bool msg(const std::vector<std::string> &args, std::string *reply = nullptr) const;
  // The active outputs, as sway lays them out now.
  std::vector<SwayOutput> outputs() const;
  // The output's pixels as grim reads them, the cursor drawn in or not.
  std::optional<Image> shot(const std::string &output, bool withCursor) const;
  // Types a key through a virtual keyboard (wtype); whether it was sent.
  bool typeKey(const std::string &key) const;
  // Makes AddedOutput and waits until sway shows it where it belongs; the reason in *why if not.
  bool addOutput(std::string *why);
  // A connection to sway that a child inherits, for WAYLAND_SOCKET as hosts hand one over;
  // -1 when none could be made. The caller closes it once the child has started.
  int connection() const;
  // Kills sway at once, as a compositor that crashes goes.
  void kill();
  // Sway's log so far, for failure messages.
  std::string log() const;

private:
  SwaySession(const TestUser &user, const HostFolders &folders) : user_(user), folders_(folders) {}
  std::vector<EnvChange> environment() const;

  TestUser user_;
  const HostFolders &folders_;
  std::unique_ptr<ChildRun> run_;
  std::string waylandDisplay_;
  std::string swaySocket_;
  mutable int runs_ = 0;
};

} // namespace x11test
