// Whole-file reads and whole-file replacement, for the profile functions.
#pragma once

#include <optional>
#include <string>

namespace platform::files {

// The path as given, with every backslash turned into a slash.
std::string NativePath(const char *path);

// The folder part of a path: "." for a bare name, "/" for a name at the root.
std::string FolderOf(const std::string &path);

// Makes the folder and any missing parents, each with mode 0700 whatever the umask (the mode a
// user's configuration folder wants). True when the folder exists afterwards.
bool MakeFolders(const std::string &folder);

// The bytes of a regular file (through symbolic links); nothing when it does not exist, is not
// a regular file or cannot be read. Never creates or changes anything.
std::optional<std::string> ReadRegularFile(const std::string &path);

// The file a write to `path` must replace: symbolic links followed to their final target,
// whether or not that target exists yet.
std::string ResolveTarget(const std::string &path);

// Replaces the regular file at `target` (a path from ResolveTarget) with `text`: a temporary
// file in the same folder is written, flushed and renamed over it, keeping the old file's
// permission bits. False, with the old file whole and no temporary left, when it cannot.
// Where the folder refuses the temporary file or the rename but the file itself may be written,
// the file is rewritten in place instead and flushed: only the bytes that change are written,
// after the room for them has been reserved, so a full disk leaves the old text whole.
bool ReplaceFile(const std::string &target, const std::string &text);

} // namespace platform::files
