#include "tests/x11/saver_host.h"

#include "tests/x11/ravelon_on_x.h"

namespace x11test {

SaverHost::SaverHost(const TestUser &user, const HostFolders &folders, const std::string &display)
    : user_(user), folders_(folders), display_(display) {}

bool SaverHost::commandOnceReady(const std::string &what) {
  return WaitUntil([&] { return command(what); }, 3 * kWaitMs);
}

std::vector<EnvChange> SaverHost::environment() const {
  return user_.sessionEnvironment(folders_.home(), folders_.runtime(), {{"DISPLAY", display_}});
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
