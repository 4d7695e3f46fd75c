#include "tests/x11/test_user.h"

#include <algorithm>
#include <pwd.h>
#include <unistd.h>
#include <utility>

#include "tests/x11/child_run.h"

namespace x11test {
namespace {

constexpr char kName[] = "ravelon-test";
constexpr int kUseraddTimeoutMs = 20000;

std::string Executable(std::initializer_list<const char *> candidates) {
  for (const char *candidate : candidates) {
    if (::access(candidate, X_OK) == 0)
      return candidate;
  }
  return "";
}

std::optional<TestUser> Lookup(const char *name) {
  const passwd *entry = ::getpwnam(name);
  if (!entry)
    return std::nullopt;
  // The ids are copied out because getpwnam's entry lives in static storage that a later lookup
  // may overwrite.
  return TestUser{name, entry->pw_uid, entry->pw_gid, true};
}

} // namespace

std::string SetprivProgram() {
  return Executable({"/usr/bin/setpriv", "/bin/setpriv"});
}

std::vector<std::string> TestUser::launcher() const {
  if (!switched)
    return {};
  // Changing uid and gid alone would keep root's supplementary groups, hence --clear-groups; the
  // closing "--" stops setpriv from taking the program's own options as its own.
  return {SetprivProgram(), "--reuid=" + std::to_string(uid), "--regid=" + std::to_string(gid),
          "--clear-groups", "--"};
}

std::vector<EnvChange> TestUser::sessionEnvironment(const std::string &home,
                                                    const std::string &runtime,
                                                    const std::vector<EnvChange> &own) const {
  std::vector<EnvChange> defaults = {
      {"HOME", home},
      {"USER", name},
      {"LOGNAME", name},
      {"PATH", "/usr/bin:/bin"},
      {"XDG_RUNTIME_DIR", runtime},
      {"DISPLAY", std::nullopt},
      {"XAUTHORITY", std::nullopt},
      {"XENVIRONMENT", std::nullopt},
      {"WAYLAND_DISPLAY", std::nullopt},
      {"WAYLAND_SOCKET", std::nullopt},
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
  defaults.insert(defaults.end(), kSessionLocale.begin(), kSessionLocale.end());
  std::vector<EnvChange> env;
  for (const EnvChange &change : defaults) {
    const bool replaced = std::any_of(own.begin(), own.end(),
                                      [&](const EnvChange &o) { return o.name == change.name; });
    if (!replaced)
      env.push_back(change);
  }
  env.insert(env.end(), own.begin(), own.end());
  return env;
}

ChildCommand TestUser::command(const std::string &program, const std::vector<std::string> &args,
                               std::vector<EnvChange> env, std::string cwd) const {
  ChildCommand run;
  run.args = launcher();
  run.args.push_back(program);
  run.args.insert(run.args.end(), args.begin(), args.end());
  run.program = run.args.front();
  run.args.erase(run.args.begin());
  run.env = std::move(env);
  run.cwd = std::move(cwd);
  return run;
}

std::optional<TestUser> UnprivilegedUser(std::string *why) {
  if (::geteuid() != 0) {
    const passwd *self = ::getpwuid(::geteuid());
    // An id without a password entry is named by its number, so uid 1234 becomes "1234".
    return TestUser{self ? self->pw_name : std::to_string(::geteuid()), ::geteuid(), ::getegid(),
                    false};
  }
  if (SetprivProgram().empty()) {
    *why = "setpriv is missing (apt install util-linux), so nothing can run as another user";
    return std::nullopt;
  }
  if (std::optional<TestUser> user = Lookup(kName))
    return user;
  // A system user with no home and no login shell: each test gives it a home of its own.
  const std::string useradd = Executable({"/usr/sbin/useradd", "/sbin/useradd"});
  if (useradd.empty()) {
    *why =
        std::string("there is no user ") + kName + " and useradd is missing (apt install passwd)";
    return std::nullopt;
  }
  ChildCommand command;
  command.program = useradd;
  command.args = {"--system", "--no-create-home",  "--home-dir", "/nonexistent",
                  "--shell",  "/usr/sbin/nologin", kName};
  const std::optional<int> status = RunToEnd(command, kUseraddTimeoutMs);
  // Another test may have made it meanwhile; either way the user is there now or never will be.
  if (std::optional<TestUser> user = Lookup(kName))
    return user;
  *why = std::string("cannot make the user ") + kName + " (useradd " +
         (status ? "exited with status " + std::to_string(*status) : "did not end") + ")";
  return std::nullopt;
}

} // namespace x11test
