#include "tests/x11/child_run.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char **environ;

namespace x11test {
namespace {

// Copies this process's entries except the changed names, then adds those that have a value. The
// "=" is part of the comparison, so a change to HOME leaves HOMEPAGE alone.
std::vector<std::string> Environment(const std::vector<EnvChange> &changes) {
  std::vector<std::string> result;
  for (char **entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    const bool changed = std::any_of(changes.begin(), changes.end(), [&](const EnvChange &c) {
      return text.compare(0, c.name.size() + 1, c.name + "=") == 0;
    });
    if (!changed)
      result.push_back(text);
  }
  for (const EnvChange &change : changes) {
    if (change.value)
      result.push_back(change.name + "=" + *change.value);
  }
  return result;
}

int OpenOutput(const std::string &path) {
  // Close-on-exec applies to this descriptor but not to the copies dup2 makes, so the program gets
  // the files only as its standard output and error.
  return ::open(path.empty() ? "/dev/null" : path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC,
                0600);
}

} // namespace

ChildRun::ChildRun(const ChildCommand &command) {
  std::vector<std::string> environment = Environment(command.env);
  std::vector<std::string> arguments{command.program};
  arguments.insert(arguments.end(), command.args.begin(), command.args.end());
  std::vector<char *> envp, argv;
  for (std::string &text : environment)
    envp.push_back(text.data());
  envp.push_back(nullptr);
  for (std::string &text : arguments)
    argv.push_back(text.data());
  argv.push_back(nullptr);
  const int out = OpenOutput(command.stdoutPath);
  const int err = OpenOutput(command.stderrPath);
  int input[2] = {-1, -1};
  if (command.stdinPipe) {
    // A socket, so that writing to a child that has gone fails rather than raising SIGPIPE.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, input) != 0)
      input[0] = input[1] = -1;
  } else {
    input[0] = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  }
  // Tells the parent why the child could not start: errno, or nothing when exec succeeded.
  int report[2];
  if (out < 0 || err < 0 || input[0] < 0 || ::pipe2(report, O_CLOEXEC) != 0) {
    error_ = std::string("cannot prepare the child: ") + std::strerror(errno);
    for (const int fd : {out, err, input[0], input[1]}) {
      if (fd >= 0)
        ::close(fd);
    }
    return;
  }
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Only async-signal-safe calls from here to exec.
    int why = 0;
    if (!command.cwd.empty() && ::chdir(command.cwd.c_str()) != 0)
      why = errno;
    if (!why && (::dup2(input[0], STDIN_FILENO) < 0 || ::dup2(out, STDOUT_FILENO) < 0 ||
                 ::dup2(err, STDERR_FILENO) < 0))
      why = errno;
    if (!why) {
      ::execve(argv[0], argv.data(), envp.data());
      why = errno;
    }
    (void)!::write(report[1], &why, sizeof why);
    ::_exit(127);
  }
  ::close(out);
  ::close(err);
  ::close(input[0]);
  stdin_ = input[1];
  ::close(report[1]);
  if (pid < 0) {
    error_ = std::string("cannot fork: ") + std::strerror(errno);
    ::close(report[0]);
    return;
  }
  pid_ = pid;
  int why = 0;
  ssize_t n;
  while ((n = ::read(report[0], &why, sizeof why)) < 0 && errno == EINTR) {
  }
  ::close(report[0]);
  if (n == sizeof why) {
    error_ = "cannot start " + command.program + ": " + std::strerror(why);
    reap(true);
    pid_ = -1;
  }
}

ChildRun::~ChildRun() {
  if (stdin_ >= 0)
    ::close(stdin_);
  if (pid_ > 0 && !ended_) {
    ::kill(pid_, SIGKILL);
    reap(true);
  }
}

bool ChildRun::reap(bool block) {
  // A child can be waited for only once; later calls answer from the stored result.
  if (ended_)
    return true;
  int status = 0;
  pid_t got;
  while ((got = ::waitpid(pid_, &status, block ? 0 : WNOHANG)) < 0 && errno == EINTR) {
  }
  // Without blocking, waitpid gives 0 while the child runs.
  if (got != pid_)
    return false;
  ended_ = true;
  exited_ = WIFEXITED(status);
  status_ = exited_ ? WEXITSTATUS(status) : -1;
  signal_ = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return true;
}

bool ChildRun::running() {
  return pid_ > 0 && !reap(false);
}

bool ChildRun::write(const std::string &bytes) {
  size_t done = 0;
  while (stdin_ >= 0 && done < bytes.size()) {
    const ssize_t n = ::send(stdin_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return false;
    done += size_t(n);
  }
  return stdin_ >= 0;
}

bool ChildRun::sendSignal(int sig) {
  // running() comes first: a child not yet reaped keeps its pid, so the signal cannot reach
  // another process.
  return running() && ::kill(pid_, sig) == 0;
}

bool ChildRun::waitExit(int timeoutMs) {
  if (pid_ <= 0)
    return false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  // The child is checked before the clock, so even a timeout of 0 notices one that has ended.
  while (!reap(false)) {
    if (std::chrono::steady_clock::now() >= deadline)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// Reports what was last reaped without asking again, so call running() or waitExit() first for a
// current answer.
std::string ChildRun::describe() const {
  if (pid_ <= 0)
    return error_.empty() ? "not started" : error_;
  if (!ended_)
    return "still running";
  if (exited_)
    return "exited with status " + std::to_string(status_);
  return "ended by signal " + std::to_string(signal_) + " (" + strsignal(signal_) + ")";
}

std::optional<int> RunToEnd(const ChildCommand &command, int timeoutMs) {
  ChildRun run(command);
  // On a timeout the return destroys run, which kills the helper.
  if (!run.started() || !run.waitExit(timeoutMs) || !run.exited())
    return std::nullopt;
  return run.status();
}

} // namespace x11test
