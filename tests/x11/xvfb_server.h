// An X server of the test's own: Xvfb on a display number nobody else uses, stopped after.
#pragma once

#include <memory>
#include <string>
#include <sys/types.h>

namespace x11test {

class XvfbServer {
public:
  static constexpr int kWidth = 800;
  static constexpr int kHeight = 600;

  // The installed Xvfb, or empty.
  static std::string Program();
  // A running server, or null with the reason in *why. With endWithLastClient the server ends
  // when its last client leaves, where it would otherwise reset itself.
  static std::unique_ptr<XvfbServer> Start(std::string *why, bool endWithLastClient = false);
  ~XvfbServer();
  XvfbServer(const XvfbServer &) = delete;
  XvfbServer &operator=(const XvfbServer &) = delete;

  const std::string &display() const { return display_; }

private:
  XvfbServer(pid_t pid, std::string display) : pid_(pid), display_(std::move(display)) {}
  pid_t pid_;
  std::string display_;
};

} // namespace x11test
