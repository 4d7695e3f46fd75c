#include "platform/api/profile.h"

#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/api/atomicfile.h"
#include "platform/api/inicoding.h"
#include "platform/api/inifile.h"
#include "platform/api/profile_cache.h"
#include "platform/api/winapi.h"

namespace {

DWORD CopyOut(std::string_view text, LPSTR buffer, DWORD size) {
  if (!buffer || size == 0)
    return 0;
  size_t n = text.size() < size - 1 ? text.size() : size - 1;
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return DWORD(n);
}

// The Windows directory always exists where the profile functions came from; here it is a
// folder of the user's that may not exist yet, so a write into it makes it first. No other
// missing folder is made: a write there fails as it would anywhere.
void MakeWindowsDirectoryFor(const std::string &file) {
  char dir[MAX_PATH];
  const UINT length = GetWindowsDirectoryA(dir, MAX_PATH);
  if (length == 0 || length >= MAX_PATH)
    return;
  const std::string native = platform::files::NativePath(dir);
  if (platform::files::FolderOf(file) == native)
    platform::files::MakeFolders(native);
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
    platform::profile::FlushPending(platform::profile::CacheKey(native));
  std::optional<std::string> bytes = platform::files::ReadRegularFile(native);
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
               platform::profile::CacheKey(platform::files::NativePath(lpFileName)))
               ? TRUE
               : FALSE;
  }
  if (!lpAppName || !lpKeyName || !lpString || !lpFileName || !*lpFileName)
    return FALSE;
  const std::string native = platform::files::NativePath(lpFileName);
  MakeWindowsDirectoryFor(native);
  return platform::profile::SetPendingValue(platform::profile::CacheKey(native), lpAppName,
                                            lpKeyName, lpString)
             ? TRUE
             : FALSE;
}
