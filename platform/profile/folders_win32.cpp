// The saver's folder on Windows. The Windows directory is the system's: a standard user cannot
// write it, so a save there would be lost. The saver's settings live in the user's roaming
// application data instead, %APPDATA%\Ravelon, and a user who has no file there yet reads the
// one that earlier versions kept in the Windows directory (or its copy in the user's
// VirtualStore, where file virtualisation put the saves of a build without a manifest).
#include <shlobj.h>
#include <string>

#include "platform/profile/files.h"
#include "platform/wintypes/windef.h"

// The system's own function: ours, of the same name, answers with the saver's folder.
#undef GetWindowsDirectoryA

namespace platform::files {

namespace {

std::string ShellFolder(int csidl) {
  char path[MAX_PATH] = "";
  if (::SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path) != S_OK || !*path)
    return "";
  std::string folder = path;
  while (folder.size() > 3 && (folder.back() == '\\' || folder.back() == '/'))
    folder.pop_back();
  return folder;
}

std::string SystemWindowsFolder() {
  char path[MAX_PATH] = "";
  const UINT length = ::GetWindowsDirectoryA(path, MAX_PATH);
  return length > 0 && length < MAX_PATH ? std::string(path, length) : "";
}

std::string Joined(const std::string &folder, const std::string &name) {
  const bool separated = !folder.empty() && (folder.back() == '\\' || folder.back() == '/');
  return folder + (separated ? "" : "\\") + name;
}

// Windows compares names without regard to case, and takes either separator.
bool SameFolder(const std::string &a, const std::string &b) {
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i] == '/' ? '\\' : a[i];
    char y = b[i] == '/' ? '\\' : b[i];
    if (x >= 'A' && x <= 'Z')
      x = char(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z')
      y = char(y - 'A' + 'a');
    if (x != y)
      return false;
  }
  return true;
}

bool Missing(const std::string &path) {
  if (::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES)
    return false;
  const DWORD error = ::GetLastError();
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

bool InSaverFolder(const std::string &path, std::string &name) {
  const std::string saver = SaverFolder();
  const std::string folder = FolderOf(path);
  if (saver.empty() || !SameFolder(folder, saver) || SameFolder(saver, SystemWindowsFolder()))
    return false;
  name = path.substr(folder.size() + 1);
  return true;
}

} // namespace

std::string SaverFolder() {
  const std::string appData = ShellFolder(CSIDL_APPDATA);
  // Without a profile folder (a service account, a broken profile) only the old place is left.
  return appData.empty() ? SystemWindowsFolder() : Joined(appData, "Ravelon");
}

std::string FormerFileOf(const std::string &nativePath) {
  std::string name;
  if (!InSaverFolder(nativePath, name) || !Missing(nativePath))
    return "";
  const std::string windows = SystemWindowsFolder();
  if (windows.empty())
    return "";
  // What virtualisation showed this user in place of the Windows directory's file comes first.
  const std::string local = ShellFolder(CSIDL_LOCAL_APPDATA);
  if (!local.empty() && windows.size() > 2 && windows[1] == ':') {
    const std::string virtualised = Joined(local + "\\VirtualStore" + windows.substr(2), name);
    if (!Missing(virtualised))
      return virtualised;
  }
  const std::string former = Joined(windows, name);
  return Missing(former) ? "" : former;
}

void PrepareFolderFor(const std::string &file) {
  std::string name;
  if (InSaverFolder(file, name))
    ::CreateDirectoryA(SaverFolder().c_str(), nullptr); // %APPDATA% itself exists
}

} // namespace platform::files
