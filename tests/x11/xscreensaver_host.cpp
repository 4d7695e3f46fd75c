#include "tests/x11/xscreensaver_host.h"

#include <csignal>
#include <unistd.h>

#include "tests/x11/process_list.h"
#include "tests/x11/ravelon_on_x.h"
#include "tests/x11/scratch.h"

namespace x11test {
namespace {

constexpr char kDaemon[] = "/usr/bin/xscreensaver";
constexpr char kCommand[] = "/usr/bin/xscreensaver-command";
// The daemon's child that makes the windows and runs the savers.
constexpr char kGraphics[] = "/usr/libexec/xscreensaver/xscreensaver-gfx";

} // namespace

std::string XScreenSaverHost::Program() {
  // Both programs must be executable, since a daemon without its command tool could not be driven;
  // if either is missing the result is empty.
  return ::access(kDaemon, X_OK) == 0 && ::access(kCommand, X_OK) == 0 ? kDaemon : "";
}

std::string XScreenSaverHost::Settings(const std::string &programs) {
  // The literals join first and `programs` is appended to them. The backslash that ends the last
  // literal continues the resource onto the entry's line, and the blank line after the entry ends
  // it.
  return "timeout:\t0:30:00\n"
         "cycle:\t\t0:00:00\n"
         "lock:\t\tFalse\n"
         "splash:\t\tFalse\n"
         "fade:\t\tFalse\n"
         "unfade:\t\tFalse\n"
         "mode:\t\tone\n"
         "selected:\t0\n"
         "programs:\t\t\t\t\t\t\t\t\t      \\\n" +
         programs + "\n\n";
}

XScreenSaverHost::XScreenSaverHost(const TestUser &user, const HostFolders &folders,
                                   const std::string &display, const std::string &programs)
    : SaverHost(user, folders, display) {
  const std::string path = folders_.home() + "/.xscreensaver";
  if (!WriteFile(path, Settings(programs)) ||
      (user_.switched && ::chown(path.c_str(), user_.uid, user_.gid) != 0))
    return;
  ChildCommand daemon = asUser(kDaemon, {"--no-splash", "--verbose"});
  daemon.stdoutPath = folders_.logs() + "/xscreensaver.out";
  daemon.stderrPath = folders_.logs() + "/xscreensaver";
  run_ = std::make_unique<ChildRun>(daemon);
}

XScreenSaverHost::~XScreenSaverHost() {
  if (!started())
    return;
  // The wait is worthwhile only if the daemon took the command; otherwise run_ is released at
  // once.
  if (run_->running() && command("exit"))
    run_->waitExit(kWaitMs);
}

bool XScreenSaverHost::command(const std::string &what) {
  return runCommand(asUser(kCommand, {"-" + what}));
}

bool XScreenSaverHost::kill() {
  if (!started() || !run_->running())
    return false;
  // The whole host: the windows are the graphics child's, which outlives the daemon. The
  // daemon goes first, so that it cannot start another.
  std::vector<pid_t> graphics;
  for (const RunningProgram &run : ProcessesRunning(kGraphics)) {
    if (run.parent == run_->pid())
      graphics.push_back(run.pid);
  }
  const bool killed = run_->sendSignal(SIGKILL) && run_->waitExit(kWaitMs);
  for (const pid_t pid : graphics)
    ::kill(pid, SIGKILL);
  return killed;
}

std::string XScreenSaverHost::log() const {
  return "\n--- xscreensaver ---\n" + ReadFile(folders_.logs() + "/xscreensaver").value_or("");
}

} // namespace x11test
