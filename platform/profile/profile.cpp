#include "platform/profile/profile.h"

#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/profile/files.h"
#include "platform/profile/inicoding.h"
#include "platform/profile/inifile.h"
#include "platform/profile/profile_cache.h"

namespace {

DWORD CopyOut(std::string_view text, LPSTR buffer, DWORD size) {
  // Size 0 must leave here, since size - 1 below would wrap to the largest DWORD.
  if (!buffer || size == 0)
    return 0;
  // With size 4, "hello" gives n = 3: "hel" and the terminator are stored and 3 is returned.
  size_t n = text.size() < size - 1 ? text.size() : size - 1;
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return DWORD(n);
}

} // namespace

DWORD GetPrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault,
                               LPSTR lpReturnedString, DWORD nSize, LPCSTR lpFileName) {
  std::string_view fallback = lpDefault ? lpDefault : "";
  if (!lpAppName || !lpKeyName || !lpFileName || !*lpFileName)
    return CopyOut(fallback, lpReturnedString, nSize);
  const std::string native = platform::files::NativePath(lpFileName);
  // Writes still pending reach the file first, so that this process and every other one read
  // the same text.
  if (platform::profile::AnyPending())
    platform::profile::FlushPending(platform::files::CacheKey(native));
  std::optional<std::string> bytes = platform::files::ReadRegularFile(native);
  if (!bytes)
    if (const std::string former = platform::files::FormerFileOf(native); !former.empty())
      bytes = platform::files::ReadRegularFile(former);
  std::optional<platform::ini::FileText> file =
      bytes ? platform::ini::Decode(std::move(*bytes)) : std::nullopt;
  if (!file)
    return CopyOut(fallback, lpReturnedString, nSize);
  std::optional<std::string_view> value =
      platform::ini::FindValue(file->text, lpAppName, lpKeyName);
  return CopyOut(value ? *value : fallback, lpReturnedString, nSize);
}

BOOL WritePrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString,
                                LPCSTR lpFileName) {
  if (!lpAppName && !lpKeyName && !lpString) {
    // The flush: of the one file, or of every file when none is named.
    if (!lpFileName)
      return platform::profile::FlushAllPending() ? TRUE : FALSE;
    if (!*lpFileName)
      return FALSE;
    return platform::profile::FlushPending(
               platform::files::CacheKey(platform::files::NativePath(lpFileName)))
               ? TRUE
               : FALSE;
  }
  if (!lpAppName || !lpKeyName || !lpString || !lpFileName || !*lpFileName)
    return FALSE;
  const std::string native = platform::files::NativePath(lpFileName);
  platform::files::PrepareFolderFor(native);
  return platform::profile::SetPendingValue(platform::files::CacheKey(native), lpAppName, lpKeyName,
                                            lpString, platform::files::FormerFileOf(native))
             ? TRUE
             : FALSE;
}
