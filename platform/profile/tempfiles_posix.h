// The temporary files that a replacement writes beside its target: how they are named, and the
// removal of those that a killed process left behind.
#pragma once

#include <string>

namespace platform::files {

// A fresh name for a temporary file beside `target`: ".<name>.tmp-<pid>-<16 hex digits>" in
// the target's folder, the name cut so that the whole stays within a file name's length.
std::string TemporaryNameFor(const std::string &target);

// Removes the temporary files of `target` that no running process will finish: names of
// exactly the form above whose process is gone, regular files (never a link) owned by us.
void RemoveStaleTemporaries(const std::string &target);

} // namespace platform::files
