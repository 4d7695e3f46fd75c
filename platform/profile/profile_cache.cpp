#include "platform/profile/profile_cache.h"

#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/profile/files.h"
#include "platform/profile/inicoding.h"
#include "platform/profile/inifile.h"

namespace platform::profile {

namespace {

struct PendingFile {
  ini::FileText file;
  unsigned long owner = 0; // the process that made the edits: a forked child never writes them
};

// What the cache holds, and the flush at exit of whatever a caller did not flush itself.
class PendingWrites {
public:
  ~PendingWrites() {
    std::lock_guard lock(mutex_);
    for (auto &[key, pending] : files_)
      if (pending.owner == files::CurrentProcess())
        Replace(key, pending.file);
    files_.clear();
  }

  std::mutex mutex_;
  std::map<std::string, PendingFile> files_;

  static bool Replace(const std::string &key, const ini::FileText &file) {
    std::optional<std::string> bytes = ini::Encode(file.encoding, file.text);
    return bytes && files::ReplaceContents(key, *bytes);
  }
};

PendingWrites &Cache() {
  static PendingWrites cache;
  return cache;
}

// The file's text as a first write finds it: for a file yet to be made in a folder that can
// take it, the former file's text (so that nothing it held is lost in the move) or none;
// nothing where a replacement could not follow, or where an unreadable file's other lines
// would be lost.
std::optional<ini::FileText> TextToEdit(const std::string &key, const std::string &formerFile) {
  switch (files::CheckEditable(key)) {
  case files::Editable::New:
    if (!formerFile.empty())
      if (std::optional<std::string> bytes = files::ReadRegularFile(formerFile))
        if (std::optional<ini::FileText> former = ini::Decode(std::move(*bytes)))
          return former;
    return ini::FileText{};
  case files::Editable::Existing:
    break;
  case files::Editable::No:
    return std::nullopt;
  }
  std::optional<std::string> bytes = files::ReadRegularFile(key);
  return bytes ? ini::Decode(std::move(*bytes)) : std::nullopt;
}

bool Encodable(const ini::FileText &file) {
  // Only UTF-16 can refuse a text; the other encodings take any bytes.
  if (file.encoding != ini::Encoding::Utf16LE && file.encoding != ini::Encoding::Utf16BE)
    return true;
  return ini::Encode(file.encoding, file.text).has_value();
}

} // namespace

bool SetPendingValue(const std::string &key, std::string_view section, std::string_view keyName,
                     std::string_view value, const std::string &formerFile) {
  PendingWrites &cache = Cache();
  std::lock_guard lock(cache.mutex_);
  auto found = cache.files_.find(key);
  std::optional<ini::FileText> read;
  if (found == cache.files_.end()) {
    read = TextToEdit(key, formerFile);
    if (!read)
      return false;
  }
  ini::FileText &file = found != cache.files_.end() ? found->second.file : *read;
  std::optional<std::string> edited = ini::SetValue(file.text, section, keyName, value);
  if (!edited)
    return false;
  ini::FileText next{file.encoding, std::move(*edited)};
  if (!Encodable(next))
    return false;
  if (found != cache.files_.end())
    found->second.file = std::move(next);
  else
    cache.files_.emplace(key, PendingFile{std::move(next), files::CurrentProcess()});
  return true;
}

bool FlushPending(const std::string &key) {
  PendingWrites &cache = Cache();
  std::lock_guard lock(cache.mutex_);
  auto found = cache.files_.find(key);
  if (found == cache.files_.end())
    return true;
  const PendingFile pending = std::move(found->second);
  cache.files_.erase(found);
  return PendingWrites::Replace(key, pending.file);
}

bool FlushAllPending() {
  PendingWrites &cache = Cache();
  std::lock_guard lock(cache.mutex_);
  bool ok = true;
  for (auto &[key, pending] : cache.files_)
    ok = PendingWrites::Replace(key, pending.file) && ok;
  cache.files_.clear();
  return ok;
}

bool AnyPending() {
  PendingWrites &cache = Cache();
  std::lock_guard lock(cache.mutex_);
  return !cache.files_.empty();
}

} // namespace platform::profile
