// ravelon-saver: turns a screen-saver host's way of naming its window into Ravelon's own
// preview switch, then becomes the program; or, for an idle daemon, starts and ends the saver
// in the background.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <variant>
#include <vector>

#include "saver/background.h"
#include "saver/program_path.h"
#include "saver/request.h"
#include "saver/usage.h"

namespace {

// Turns the host's request into one of three endings: the usage text, a one-line refusal, or the
// program itself. ReadRequest decides which, and RunProgram then replaces this process through
// execv, so the program's exit status reaches the host directly. The two codes here are the
// wrapper's own failures.
constexpr int kNoWindow = 2;
constexpr int kCannotRun = 127;

std::optional<std::vector<std::filesystem::path>> Programs() {
  const std::optional<std::filesystem::path> own = saver::OwnRealPath();
  if (!own) {
    std::cerr << "ravelon-saver: cannot find where this program lies (/proc/self/exe)\n";
    return std::nullopt;
  }
  return saver::ProgramCandidates(*own, RAVELON_SAVER_TO_BINDIR);
}

int RunProgram(uint32_t window) {
  const std::optional<std::vector<std::filesystem::path>> programs = Programs();
  if (!programs)
    return kCannotRun;
  std::string id = std::to_string(window);
  std::string tried;
  int error = 0;
  for (const std::filesystem::path &program : *programs) {
    std::string path = program.string();
    char slashP[] = "/p";
    char *const argv[] = {path.data(), slashP, id.data(), nullptr};
    ::execv(path.c_str(), argv);
    // Only a missing program sends us on to the next place; any other failure is the answer.
    error = errno;
    tried += (tried.empty() ? "" : " or ") + path;
    if (error != ENOENT && error != ENOTDIR)
      break;
  }
  std::cerr << "ravelon-saver: cannot run " << tried << ": " << std::strerror(error) << "\n";
  return kCannotRun;
}

} // namespace

int main(int argc, char **argv) {
  const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const char *environmentId = std::getenv("XSCREENSAVER_WINDOW");
  const saver::Request request = saver::ReadRequest(
      args, environmentId ? std::optional<std::string_view>(environmentId) : std::nullopt);
  if (std::holds_alternative<saver::ShowHelp>(request)) {
    std::cout << saver::kUsage;
    return std::cout.flush() ? EXIT_SUCCESS : EXIT_FAILURE;
  }
  if (const auto *refusal = std::get_if<saver::Refusal>(&request)) {
    std::cerr << refusal->message << "\n";
    return kNoWindow;
  }
  const bool start = std::holds_alternative<saver::StartBackground>(request);
  if (start || std::holds_alternative<saver::StopBackground>(request)) {
    const std::optional<std::vector<std::filesystem::path>> programs = Programs();
    if (!programs)
      return kCannotRun;
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string runtimeDir = runtime ? runtime : "";
    return start ? saver::StartInBackground(*programs, runtimeDir)
                 : saver::StopInBackground(*programs, runtimeDir);
  }
  return RunProgram(std::get<saver::RunPreview>(request).window);
}
