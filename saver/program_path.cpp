/*
 * Lists the paths at which the program may lie, starting from the link the kernel keeps to the
 * running executable. The caller tries them in the order given.
 */
#include "saver/program_path.h"

#include <system_error>

namespace saver {
namespace {

constexpr char kProgramName[] = "ravelon";

} // namespace

std::optional<std::filesystem::path> OwnRealPath() {
  std::error_code error;
  std::filesystem::path own = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || own.empty())
    return std::nullopt;
  return own;
}

std::vector<std::filesystem::path> ProgramCandidates(const std::filesystem::path &ownRealPath,
                                                     std::string_view toBindir) {
  const std::filesystem::path folder = ownRealPath.parent_path();
  std::vector<std::filesystem::path> candidates{folder / kProgramName};
  // `/` takes an absolute right-hand side as it is.
  const std::filesystem::path installed = (folder / toBindir / kProgramName).lexically_normal();
  // When both places are the same, as with "." for toBindir, the path is listed once.
  if (installed != candidates.front().lexically_normal())
    candidates.push_back(installed);
  return candidates;
}

} // namespace saver
