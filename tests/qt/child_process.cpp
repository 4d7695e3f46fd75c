#include "child_process.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/backend/qt/monotonic_clock.h"

extern char **environ;

namespace qttest {

ChildResult RunChild(const std::string &program, const std::vector<std::string> &args,
                     const std::vector<EnvChange> &env, int timeoutMs) {
  std::vector<std::string> environment;
  for (char **entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    const bool changed = std::any_of(env.begin(), env.end(), [&](const EnvChange &change) {
      return text.compare(0, std::strlen(change.name) + 1, std::string(change.name) + "=") == 0;
    });
    if (!changed)
      environment.push_back(text);
  }
  for (const EnvChange &change : env) {
    if (change.value)
      environment.push_back(std::string(change.name) + "=" + change.value);
  }
  std::vector<char *> envp, argv;
  for (std::string &text : environment)
    envp.push_back(text.data());
  envp.push_back(nullptr);
  std::vector<std::string> argStrings{program};
  argStrings.insert(argStrings.end(), args.begin(), args.end());
  for (std::string &arg : argStrings)
    argv.push_back(arg.data());
  argv.push_back(nullptr);

  ChildResult result;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0)
    return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
  pid_t pid = -1;
  const int spawned =
      posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (spawned != 0) {
    close(fds[0]);
    result.output = std::string("cannot start ") + program + ": " + std::strerror(spawned);
    return result;
  }
  const int64_t deadline = qtbackend::MonotonicMs() + timeoutMs;
  bool killed = false;
  char buffer[4096];
  for (;;) {
    const int64_t left = deadline - qtbackend::MonotonicMs();
    if (left <= 0) {
      kill(pid, SIGKILL);
      killed = true;
      result.output += "\n[killed: no end within the time allowed]";
      break;
    }
    pollfd reader{fds[0], POLLIN, 0};
    if (poll(&reader, 1, static_cast<int>(left)) <= 0)
      continue;
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n <= 0)
      break;
    result.output.append(buffer, static_cast<size_t>(n));
  }
  close(fds[0]);
  // Its output may end before it does: the end has the rest of the time too.
  int status = 0;
  for (;;) {
    const pid_t got = waitpid(pid, &status, WNOHANG);
    if (got == pid || (got < 0 && errno != EINTR))
      break;
    if (!killed && qtbackend::MonotonicMs() >= deadline) {
      kill(pid, SIGKILL);
      killed = true;
      result.output += "\n[killed: no end within the time allowed]";
    }
    if (killed) {
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      break;
    }
    poll(nullptr, 0, 5);
  }
  result.exited = WIFEXITED(status);
  result.status = result.exited ? WEXITSTATUS(status) : -1;
  result.signalled = WIFSIGNALED(status);
  return result;
}

std::string SelfPath() {
  char path[4096];
  // readlink adds no terminating zero, so the string is built from the returned length; on failure
  // the path is empty.
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
}

std::optional<Xvfb> Xvfb::Start() {
  const char *const candidates[] = {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"};
  const char *program = nullptr;
  // The search does not stop at the first hit: when both exist, /usr/local/bin wins.
  for (const char *candidate : candidates) {
    if (access(candidate, X_OK) == 0)
      program = candidate;
  }
  if (!program)
    return std::nullopt;
  // The server picks a free display and writes its number to fd 3 once it accepts clients.
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0)
    return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // A descriptor made by dup2 is not close-on-exec, so the server keeps 3 while the pipe's own
  // ends close.
  posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  char name[] = "Xvfb", displayfd[] = "-displayfd", three[] = "3", screen[] = "-screen",
       zero[] = "0", mode[] = "1024x768x24", nolisten[] = "-nolisten", tcp[] = "tcp";
  char *argv[] = {name, displayfd, three, screen, zero, mode, nolisten, tcp, nullptr};
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  std::string number;
  if (spawned == 0) {
    char c;
    pollfd reader{fds[0], POLLIN, 0};
    // The ten seconds apply to each byte. "99" and a newline give the display ":99"; a timeout or
    // end of file ends the number early.
    while (poll(&reader, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
      number += c;
  }
  close(fds[0]);
  if (spawned != 0)
    return std::nullopt;
  Xvfb server(pid, ":" + number);
  if (number.empty())
    return std::nullopt; // the destructor ends it
  return server;
}

Xvfb::Xvfb(Xvfb &&other) noexcept : pid_(other.pid_), display_(std::move(other.display_)) {
  // Only one object may own the process; otherwise the moved-from one would stop the server on its
  // destruction.
  other.pid_ = -1;
}

Xvfb::~Xvfb() {
  if (pid_ <= 0)
    return;
  kill(pid_, SIGTERM);
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
}

} // namespace qttest
