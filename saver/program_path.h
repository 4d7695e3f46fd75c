// Where the program that the wrapper runs lies: found from the wrapper's own place on disk,
// never from the environment or the PATH of the host that started us.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace saver {

// The wrapper's own file, symbolic links resolved, as the kernel knows it.
std::optional<std::filesystem::path> OwnRealPath();

// The places to try, in order: beside the wrapper (the build tree), then the installed layout,
// `toBindir` being the path from the wrapper's folder to the program's, relative or absolute.
std::vector<std::filesystem::path> ProgramCandidates(const std::filesystem::path &ownRealPath,
                                                     std::string_view toBindir);

} // namespace saver
