#include "tests/x11/process_list.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "tests/x11/scratch.h"

namespace x11test {
namespace {

std::vector<std::string> Arguments(const std::string &cmdline) {
  std::vector<std::string> args;
  size_t start = cmdline.find('\0');
  while (start != std::string::npos && start + 1 < cmdline.size()) {
    const size_t end = cmdline.find('\0', start + 1);
    args.push_back(cmdline.substr(start + 1, end - start - 1));
    start = end;
  }
  return args;
}

// The parent's id, the field after the program's name (in parentheses, which may hold anything)
// and the process's state in /proc/PID/stat.
pid_t Parent(const std::string &stat) {
  const size_t close = stat.rfind(')');
  if (close == std::string::npos || close + 4 >= stat.size())
    return 0;
  return pid_t(std::strtol(stat.c_str() + close + 4, nullptr, 10));
}

std::string DisplayIn(const std::string &environ) {
  constexpr std::string_view kName = "DISPLAY=";
  for (size_t start = 0; start < environ.size();) {
    const size_t end = std::min(environ.find('\0', start), environ.size());
    const std::string_view entry(environ.data() + start, end - start);
    if (entry.starts_with(kName))
      return std::string(entry.substr(kName.size()));
    start = end + 1;
  }
  return "";
}

} // namespace

std::vector<RunningProgram> ProcessesRunning(const std::string &program) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path wanted = fs::canonical(program, ec);
  if (ec)
    return {};
  std::vector<RunningProgram> found;
  for (auto it = fs::directory_iterator("/proc", ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    char *end = nullptr;
    const long pid = std::strtol(name.c_str(), &end, 10);
    if (name.empty() || *end != '\0')
      continue;
    // A zombie has no executable any more: it has ended.
    std::error_code linkError;
    const fs::path exe = fs::read_symlink(it->path() / "exe", linkError);
    if (linkError || exe != wanted)
      continue;
    // In the middle of an exec the new executable shows before its arguments do: that process
    // has not started yet, and its empty arguments would read as a run without any.
    const std::optional<std::string> cmdline = ReadFile(it->path().string() + "/cmdline");
    if (!cmdline || cmdline->empty())
      continue;
    found.push_back({pid_t(pid), Arguments(*cmdline),
                     Parent(ReadFile(it->path().string() + "/stat").value_or("")),
                     DisplayIn(ReadFile(it->path().string() + "/environ").value_or(""))});
  }
  // A process forked by a run is a copy of it, arguments and all, until it execs what it was
  // made for (libdbus forks the program to start a session bus when none is given): part of
  // that run, not another.
  std::erase_if(found, [&](const RunningProgram &run) {
    return std::any_of(found.begin(), found.end(),
                       [&](const RunningProgram &other) { return other.pid == run.parent; });
  });
  return found;
}

} // namespace x11test
