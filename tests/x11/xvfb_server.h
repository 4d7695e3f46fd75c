// An X server of the test's own: Xvfb on a display number nobody else uses, stopped after.
#pragma once

#include <memory>
#include <string>
#include <sys/types.h>

namespace x11test {

struct XvfbOptions {
  // The server ends when its last client leaves, where it would otherwise reset itself.
  bool endWithLastClient = false;
  // A second screen, display :N.1, of another size than the first.
  bool secondScreen = false;
};

class XvfbServer {
public:
  static constexpr int kWidth = 800;
  static constexpr int kHeight = 600;
  static constexpr int kSecondWidth = 640;
  static constexpr int kSecondHeight = 480;

  // The installed Xvfb, or empty.
  static std::string Program();
  // A running server, or null with the reason in *why.
  static std::unique_ptr<XvfbServer> Start(std::string *why, const XvfbOptions &options = {});
  ~XvfbServer();
  XvfbServer(const XvfbServer &) = delete;
  XvfbServer &operator=(const XvfbServer &) = delete;

  // The display, whose default screen is the first.
  const std::string &display() const { return display_; }
  // The display naming one screen: :N.0, :N.1.
  std::string screenDisplay(int screen) const { return display_ + "." + std::to_string(screen); }

private:
  XvfbServer(pid_t pid, std::string display) : pid_(pid), display_(std::move(display)) {}
  pid_t pid_;
  std::string display_;
};

} // namespace x11test
