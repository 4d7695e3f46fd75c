// The Windows directory as the program sees it in the Windows build: the saver's own folder,
// which the user may write (platform/profile/folders_win32.cpp names it).
#include <cstring>
#include <string>

#include "platform/api/windows.h"
#include "platform/profile/files.h"

UINT WINAPI GetWindowsDirectoryA(LPSTR lpBuffer, UINT uSize) {
  const std::string folder = platform::files::SaverFolder();
  if (folder.empty())
    return 0;
  // As the system's: the length without the terminator, or the size needed with it.
  if (!lpBuffer || folder.size() >= uSize)
    return UINT(folder.size() + 1);
  std::memcpy(lpBuffer, folder.c_str(), folder.size() + 1);
  return UINT(folder.size());
}
