// Profile writes kept in memory until their file is flushed, so that a run of writes to one
// settings file replaces it once: the file's text as read at the first write, with every
// edit since applied to it.
#pragma once

#include <string>
#include <string_view>

namespace platform::profile {

// Stores the value in the pending text of the file at `key` (a files::CacheKey), reading the file
// at its first write; a file yet to be made starts from the text of `formerFile` when one is
// named (a files::FormerFileOf), which stays as it is. False, with nothing changed, when the
// file cannot take the edit: it exists and cannot be read or written, its folder cannot take a
// new file, or the names or value do not fit.
bool SetPendingValue(const std::string &key, std::string_view section, std::string_view keyName,
                     std::string_view value, const std::string &formerFile);

// Replaces the file at `key` once with its pending text and forgets it, whatever the outcome.
// True when the replacement succeeded or nothing was pending.
bool FlushPending(const std::string &key);

// Every file with pending writes, flushed. True when each replacement succeeded.
bool FlushAllPending();

// Whether any file has writes pending: lets a read skip working out its cache key.
bool AnyPending();

} // namespace platform::profile
