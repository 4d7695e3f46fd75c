// What the profile functions ask of the system's files: whole-file reads, whole-file
// replacement and the checks a first write makes. One implementation per system
// (files_posix.cpp, files_win32.cpp); everything above this header is the same on both.
#pragma once

#include <optional>
#include <string>

namespace platform::files {

// The path as the system opens it: on POSIX every backslash becomes a slash.
std::string NativePath(const char *path);

// The folder part of a native path: "." for a bare name.
std::string FolderOf(const std::string &path);

// The name under which a file's pending writes are kept, and the path their flush writes to:
// links followed and the folder made absolute on POSIX, so that two spellings of one file give
// one name; the full path on Windows, its case as given, so that a new file gets that name.
std::string CacheKey(const std::string &nativePath);

// The folder that stands for the Windows directory, where the saver keeps its settings: a
// folder of the user's own, since the Windows directory is the system's (on POSIX
// $XDG_CONFIG_HOME/ravelon, on Windows %APPDATA%\Ravelon). Empty when there is none to name.
std::string SaverFolder();

// The file that `nativePath` took over from, read in its place while it does not exist: for a
// file in the saver's folder, the file of that name where the saver kept its settings before
// (on POSIX $XDG_CONFIG_HOME, on Windows the Windows directory). Empty for every other file,
// while the file itself exists, and where the former one does not.
std::string FormerFileOf(const std::string &nativePath);

// Before a write to `file`: the saver's folder is made when the file lies in it and it is
// missing (on POSIX with mode 0700, its missing parents too). No other folder is ever made.
void PrepareFolderFor(const std::string &file);

// Whether a first write to the file at `key` can be followed by its replacement.
enum class Editable {
  New,      // missing, in a folder that can take a new file
  Existing, // a regular file that may be written
  No,       // neither: a write must be refused
};
Editable CheckEditable(const std::string &key);

// The bytes of a regular file (through symbolic links); nothing when it does not exist, is not
// a regular file or cannot be read. Never creates or changes anything.
std::optional<std::string> ReadRegularFile(const std::string &path);

// Replaces the regular file at `key` (a CacheKey) with `text`: a temporary file in the same
// folder is written, flushed and renamed over it. False, with the old file whole and no
// temporary left, when it cannot. Where the folder refuses the temporary file or the rename
// but the file itself may be written, the file is rewritten in place instead and flushed.
bool ReplaceContents(const std::string &key, const std::string &text);

// The process that made a pending write: a forked child never writes its parent's.
unsigned long CurrentProcess();

} // namespace platform::files
