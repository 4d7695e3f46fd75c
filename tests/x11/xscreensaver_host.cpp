/*
 * Writes a settings file into a test user's home, starts the XScreenSaver daemon on the given
 * display and steers it with separate runs of xscreensaver-command. The daemon and its commands
 * are both built by asUser(), so they share one user, home and display, which is how a command
 * reaches this daemon. The constructor reports failure through started(), so a caller must check
 * that before sending commands. The destructor sends the exit command while run_ still holds the
 * daemon.
 */
#include "tests/x11/xscreensaver_host.h"

#include <unistd.h>

#include "tests/x11/ravelon_on_x.h"
#include "tests/x11/scratch.h"

namespace x11test {
namespace {

constexpr char kDaemon[] = "/usr/bin/xscreensaver";
constexpr char kCommand[] = "/usr/bin/xscreensaver-command";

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
    : user_(user), folders_(folders), display_(display) {
  const std::string path = folders_.home() + "/.xscreensaver";
  // Returning early leaves run_ null, so started() is false. The chown hands the file to the
  // switched user, as this process wrote it under its own id.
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

std::vector<EnvChange> XScreenSaverHost::environment() const {
  // A session of that user on our server alone: nothing of the desktop or the home that runs
  // the tests. The PATH holds no folder of ours: the wrapper finds the program on its own.
  return {
      {"DISPLAY", display_},
      {"HOME", folders_.home()},
      {"USER", user_.name},
      {"LOGNAME", user_.name},
      {"PATH", "/usr/bin:/bin"},
      {"XDG_RUNTIME_DIR", folders_.runtime()},
      {"XAUTHORITY", std::nullopt},
      {"XENVIRONMENT", std::nullopt},
      {"WAYLAND_DISPLAY", std::nullopt},
      {"XDG_SESSION_TYPE", std::nullopt},
      {"XDG_CONFIG_HOME", std::nullopt},
      {"XDG_DATA_HOME", std::nullopt},
      {"XDG_CACHE_HOME", std::nullopt},
      {"DBUS_SESSION_BUS_ADDRESS", std::nullopt},
      {"TMPDIR", std::nullopt},
      {"QT_QPA_PLATFORM", std::nullopt},
      {"QT_SCALE_FACTOR", std::nullopt},
      {"QT_SCREEN_SCALE_FACTORS", std::nullopt},
      {"QT_ENABLE_HIGHDPI_SCALING", std::nullopt},
      {"QT_QPA_PLATFORMTHEME", std::nullopt},
  };
}

ChildCommand XScreenSaverHost::asUser(const std::string &program,
                                      const std::vector<std::string> &args) const {
  ChildCommand command;
  // The launcher's words come first, then the program and its arguments, and whatever stands in
  // front becomes the program to run. With an empty launcher that is `program` itself.
  command.args = user_.launcher();
  command.args.push_back(program);
  command.args.insert(command.args.end(), args.begin(), args.end());
  command.program = command.args.front();
  command.args.erase(command.args.begin());
  command.env = environment();
  command.cwd = folders_.home();
  return command;
}

bool XScreenSaverHost::command(const std::string &what) {
  ChildCommand command = asUser(kCommand, {"-" + what});
  // The number gives each run its own files, command-1 and command-1.err for the first, so retries
  // do not overwrite earlier output.
  ++commands_;
  command.stdoutPath = folders_.logs() + "/command-" + std::to_string(commands_);
  command.stderrPath = command.stdoutPath + ".err";
  return RunToEnd(command, kWaitMs) == 0;
}

bool XScreenSaverHost::commandOnceReady(const std::string &what) {
  // Each try is a whole new process that may take kWaitMs, so the total is three times that and
  // one hanging run does not use it up.
  return WaitUntil([&] { return command(what); }, 3 * kWaitMs);
}

std::string XScreenSaverHost::log() const {
  return "\n--- xscreensaver ---\n" + ReadFile(folders_.logs() + "/xscreensaver").value_or("");
}

} // namespace x11test
