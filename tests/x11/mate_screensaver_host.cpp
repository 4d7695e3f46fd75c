#include "tests/x11/mate_screensaver_host.h"

#include <charconv>
#include <csignal>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/x11/ravelon_on_x.h"
#include "tests/x11/scratch.h"

namespace x11test {
namespace {

constexpr char kDaemon[] = "/usr/bin/mate-screensaver";
constexpr char kCommand[] = "/usr/bin/mate-screensaver-command";
constexpr char kSession[] = "/usr/bin/dbus-run-session";

// Run by the session as the user: it leaves the bus's address and its own process id (which
// the daemon keeps across exec) in the files named by its two arguments.
constexpr char kLauncher[] = "echo \"$DBUS_SESSION_BUS_ADDRESS\" > \"$1\" && echo $$ > \"$2\" && "
                             "exec /usr/bin/mate-screensaver --no-daemon --debug";

std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
    text.pop_back();
  return text;
}

} // namespace

std::string MateScreenSaverHost::Program() {
  for (const char *program : {kDaemon, kCommand, kSession}) {
    if (::access(program, X_OK) != 0)
      return "";
  }
  return kDaemon;
}

std::string MateScreenSaverHost::Settings(const std::string &theme) {
  return "[org/mate/screensaver]\n"
         "mode='single'\n"
         "themes=['" +
         theme +
         "']\n"
         "idle-activation-enabled=false\n"
         "lock-enabled=false\n";
}

MateScreenSaverHost::MateScreenSaverHost(const TestUser &user, const HostFolders &folders,
                                         const std::string &display, const std::string &theme)
    : SaverHost(user, folders, display) {
  const std::string config = folders_.home() + "/.config";
  const std::string dir = config + "/glib-2.0/settings";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec || !WriteFile(dir + "/keyfile", Settings(theme)))
    return;
  if (user_.switched) {
    for (const std::string &path : {config, config + "/glib-2.0", dir, dir + "/keyfile"}) {
      if (::chown(path.c_str(), user_.uid, user_.gid) != 0)
        return;
    }
  }
  ChildCommand session = asUser(kSession, {"--", "/bin/sh", "-c", kLauncher, "sh",
                                           folders_.home() + "/bus", folders_.home() + "/pid"});
  session.env = sessionEnvironment();
  session.stdoutPath = folders_.logs() + "/mate-screensaver.out";
  session.stderrPath = folders_.logs() + "/mate-screensaver";
  run_ = std::make_unique<ChildRun>(session);
}

MateScreenSaverHost::~MateScreenSaverHost() {
  if (!started() || !run_->running())
    return;
  if (command("exit") && run_->waitExit(kWaitMs))
    return;
  kill();
}

std::vector<EnvChange> MateScreenSaverHost::sessionEnvironment() const {
  std::vector<EnvChange> env = environment();
  // The settings from the key file, not dconf; the theme list of a MATE session; no
  // accessibility bus of its own.
  env.push_back({"GSETTINGS_BACKEND", "keyfile"});
  env.push_back({"XDG_CURRENT_DESKTOP", "MATE"});
  env.push_back({"NO_AT_BRIDGE", "1"});
  return env;
}

std::optional<pid_t> MateScreenSaverHost::daemonPid() const {
  const std::string text = Trimmed(ReadFile(folders_.home() + "/pid").value_or(""));
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), pid);
  if (error != std::errc() || end != text.data() + text.size() || pid <= 0)
    return std::nullopt;
  return pid;
}

bool MateScreenSaverHost::command(const std::string &what) {
  const std::string bus = Trimmed(ReadFile(folders_.home() + "/bus").value_or(""));
  if (bus.empty())
    return false;
  ChildCommand command = asUser(kCommand, {"--" + what});
  command.env = sessionEnvironment();
  command.env.push_back({"DBUS_SESSION_BUS_ADDRESS", bus});
  return runCommand(command);
}

bool MateScreenSaverHost::kill() {
  const std::optional<pid_t> pid = daemonPid();
  // The session ends when the daemon, its child, does.
  return started() && pid && ::kill(*pid, SIGKILL) == 0 && run_->waitExit(kWaitMs);
}

std::string MateScreenSaverHost::log() const {
  return "\n--- mate-screensaver ---\n" +
         ReadFile(folders_.logs() + "/mate-screensaver").value_or("") +
         ReadFile(folders_.logs() + "/mate-screensaver.out").value_or("");
}

} // namespace x11test
