#include "tests/x11/install_prefix.h"

#include <cstdlib>
#include <sys/stat.h>

#include "tests/x11/child_run.h"

namespace x11test {
namespace {

constexpr int kInstallTimeoutMs = 30000;

} // namespace

bool InstallInto(const std::string &prefix, const std::string &logPath) {
  ChildCommand command;
  command.program = RAVELON_CMAKE;
  command.args = {"--install", RAVELON_BUILD_DIR, "--prefix", prefix};
  command.stdoutPath = logPath;
  command.stderrPath = logPath + ".err";
  // DESTDIR would move the whole tree somewhere else.
  command.env = {{"DESTDIR", std::nullopt}};
  // Folders that the install makes take their mode from the umask: others must read them.
  const mode_t umask = ::umask(022);
  const bool installed = RunToEnd(command, kInstallTimeoutMs) == 0;
  ::umask(umask);
  return installed;
}

std::optional<std::string> InstalledPrefix() {
  const char *prefix = std::getenv("RAVELON_INSTALLED_PREFIX");
  if (!prefix || !*prefix)
    return std::nullopt;
  return std::string(prefix);
}

} // namespace x11test
