// The INI text layout behind the profile functions, as pure functions on the file's bytes:
// finding a value, and the minimal edit that stores one. No file access here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::ini {

// Section and key names are the same without regard to case (ASCII only, never the locale's).
bool SameName(std::string_view a, std::string_view b);

// The value of `key` in `section` (names matched without regard to case), with blanks around
// it and one pair of enclosing matching quotes removed, cut at a NUL byte. Lines end with
// CR LF, LF or CR. Where a key appears more than once, the first one counts; keys before the
// first section line belong to no section. Nothing when the section or key does not exist.
std::optional<std::string_view> FindValue(std::string_view text, std::string_view section,
                                          std::string_view key);

// The text with `key` in `section` set to `value`. Where the key exists, the value of its first
// line is replaced in place: the key's spelling, the blanks, the equals sign, enclosing quotes
// and the line end stay as they were. Otherwise a line is added after the last line that is not
// blank (comments included) of the section's first occurrence, or the section is appended at
// the end. Lines added end with CR LF; every other byte stays as it was.
// Nothing when the names or the value would not read back as one key line (a line break in
// any of them, ']' in the section, '=' in the key, a key that reads as a section or comment).
std::optional<std::string> SetValue(std::string_view text, std::string_view section,
                                    std::string_view key, std::string_view value);

} // namespace platform::ini
