#include "platform/api/profile.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>

#include "platform/api/atomicfile.h"
#include "platform/api/inifile.h"

namespace {

DWORD CopyOut(std::string_view text, LPSTR buffer, DWORD size) {
  if (!buffer || size == 0)
    return 0;
  size_t n = text.size() < size - 1 ? text.size() : size - 1;
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return DWORD(n);
}

} // namespace

DWORD GetPrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault,
                               LPSTR lpReturnedString, DWORD nSize, LPCSTR lpFileName) {
  std::string_view fallback = lpDefault ? lpDefault : "";
  if (!lpAppName || !lpKeyName || !lpFileName)
    return CopyOut(fallback, lpReturnedString, nSize);
  std::optional<std::string> text =
      platform::files::ReadRegularFile(platform::files::NativePath(lpFileName));
  if (!text)
    return CopyOut(fallback, lpReturnedString, nSize);
  std::optional<std::string_view> value = platform::ini::FindValue(*text, lpAppName, lpKeyName);
  return CopyOut(value ? *value : fallback, lpReturnedString, nSize);
}

BOOL WritePrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString,
                                LPCSTR lpFileName) {
  if (!lpAppName || !lpKeyName || !lpString || !lpFileName || !*lpFileName)
    return FALSE;
  const std::string target =
      platform::files::ResolveTarget(platform::files::NativePath(lpFileName));
  // What is there now, if anything: a file that exists but cannot be read is not written over,
  // since its other lines would be lost.
  std::string old;
  if (::access(target.c_str(), F_OK) == 0) {
    std::optional<std::string> text = platform::files::ReadRegularFile(target);
    if (!text)
      return FALSE;
    old = std::move(*text);
  } else if (errno != ENOENT) {
    return FALSE;
  }
  std::optional<std::string> edited = platform::ini::SetValue(old, lpAppName, lpKeyName, lpString);
  if (!edited)
    return FALSE;
  return platform::files::ReplaceFile(target, *edited) ? TRUE : FALSE;
}
