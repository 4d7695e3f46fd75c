// Running programs in a setting of their own: another environment, a display or none.
#pragma once

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace qttest {

// An environment variable for the child: this process's value replaced, or unset (null).
struct EnvChange {
  const char *name;
  const char *value;
};

struct ChildResult {
  bool exited = false; // normally, not by a signal
  int status = -1;     // exit status when exited
  bool signalled = false;
  std::string output; // stdout and stderr together
};

ChildResult RunChild(const std::string &program, const std::vector<std::string> &args,
                     const std::vector<EnvChange> &env, int timeoutMs = 60000);

// This test program's own path, for running some of its tests again in another setting.
std::string SelfPath();

// An X server of our own; none when Xvfb is not installed or does not start.
class Xvfb {
public:
  static std::optional<Xvfb> Start();
  Xvfb(Xvfb &&other) noexcept;
  Xvfb(const Xvfb &) = delete;
  ~Xvfb();
  const std::string &display() const { return display_; }

private:
  Xvfb(pid_t pid, std::string display) : pid_(pid), display_(std::move(display)) {}
  pid_t pid_;
  std::string display_;
};

} // namespace qttest
