#include "tests/x11/xvfb_server.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace x11test {
namespace {

constexpr int kStartTimeoutMs = 10000;

void Stop(pid_t pid) {
  ::kill(pid, SIGTERM);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  int status = 0;
  for (;;) {
    const pid_t got = ::waitpid(pid, &status, WNOHANG);
    // WNOHANG gives 0 while the child still runs. An error other than EINTR means there is no
    // child left to wait for.
    if (got == pid || (got < 0 && errno != EINTR))
      return;
    if (std::chrono::steady_clock::now() >= deadline) {
      ::kill(pid, SIGKILL);
      // SIGKILL cannot be ignored, so this wait may block; it is repeated only when a signal
      // interrupts it.
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

} // namespace

std::string XvfbServer::Program() {
  for (const char *candidate : {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"}) {
    if (::access(candidate, X_OK) == 0)
      return candidate;
  }
  return "";
}

std::unique_ptr<XvfbServer> XvfbServer::Start(std::string *why, const XvfbOptions &options) {
  const std::string program = Program();
  if (program.empty()) {
    *why = "Xvfb is not installed";
    return nullptr;
  }
  // With -displayfd the server takes a free display number itself and writes it to that
  // descriptor once it accepts clients.
  int fds[2];
  if (::pipe(fds) != 0) {
    *why = "cannot make a pipe for Xvfb";
    return nullptr;
  }
  ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  const std::string mode = std::to_string(kWidth) + "x" + std::to_string(kHeight) + "x24";
  const std::string secondMode =
      std::to_string(kSecondWidth) + "x" + std::to_string(kSecondHeight) + "x24";
  const std::string fd = std::to_string(fds[1]);
  std::vector<const char *> argv = {"Xvfb", "-displayfd", fd.c_str(),  "-screen",
                                    "0",    mode.c_str(), "-nolisten", "tcp"};
  if (options.secondScreen)
    argv.insert(argv.end(), {"-screen", "1", secondMode.c_str()});
  if (options.endWithLastClient)
    argv.push_back("-terminate");
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, STDIN_FILENO);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    ::execve(program.c_str(), const_cast<char **>(argv.data()), environ);
    ::_exit(127);
  }
  ::close(fds[1]);
  if (pid < 0) {
    ::close(fds[0]);
    *why = "cannot fork for Xvfb";
    return nullptr;
  }
  std::string number;
  pollfd reader{fds[0], POLLIN, 0};
  char c = 0;
  while (::poll(&reader, 1, kStartTimeoutMs) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n')
    number += c;
  ::close(fds[0]);
  if (number.empty() || c != '\n') {
    Stop(pid);
    *why = "Xvfb did not start";
    return nullptr;
  }
  return std::unique_ptr<XvfbServer>(new XvfbServer(pid, ":" + number));
}

XvfbServer::~XvfbServer() {
  Stop(pid_);
}

} // namespace x11test
