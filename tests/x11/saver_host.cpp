#include "tests/x11/saver_host.h"

#include "tests/x11/ravelon_on_x.h"

namespace x11test {

SaverHost::SaverHost(const TestUser &user, const HostFolders &folders, const std::string &display)
    : user_(user), folders_(folders), display_(display) {}

bool SaverHost::commandOnceReady(const std::string &what) {
  return WaitUntil([&] { return command(what); }, 3 * kWaitMs);
}

std::vector<EnvChange> SaverHost::environment() const {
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
      {"XDG_CURRENT_DESKTOP", std::nullopt},
      {"XDG_CONFIG_HOME", std::nullopt},
      {"XDG_DATA_HOME", std::nullopt},
      {"XDG_DATA_DIRS", std::nullopt},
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

ChildCommand SaverHost::asUser(const std::string &program,
                               const std::vector<std::string> &args) const {
  return user_.command(program, args, environment(), folders_.home());
}

bool SaverHost::runCommand(ChildCommand command) {
  ++commands_;
  command.stdoutPath = folders_.logs() + "/command-" + std::to_string(commands_);
  command.stderrPath = command.stdoutPath + ".err";
  return RunToEnd(command, kWaitMs) == 0;
}

} // namespace x11test
