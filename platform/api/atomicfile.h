// Whole-file reads and atomic whole-file replacement, for the profile functions.
#pragma once

#include <optional>
#include <string>

namespace platform::files {

// The path as given, with every backslash turned into a slash.
std::string NativePath(const char *path);

// The bytes of a regular file (through symbolic links); nothing when it does not exist, is not
// a regular file or cannot be read. Never creates or changes anything.
std::optional<std::string> ReadRegularFile(const std::string &path);

// The file a write to `path` must replace: symbolic links followed to their final target,
// whether or not that target exists yet.
std::string ResolveTarget(const std::string &path);

// Replaces the regular file at `target` (a path from ResolveTarget) with `text`: a temporary
// file in the same folder is written, flushed and renamed over it, keeping the old file's
// permission bits. False, with the old file whole and no temporary left, when it cannot.
bool ReplaceFile(const std::string &target, const std::string &text);

} // namespace platform::files
