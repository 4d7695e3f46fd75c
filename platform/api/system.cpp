// Clock, beep, cursor, screen metrics, command line and directories.
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "platform/api/internal.h"
#include "platform/api/startup.h"
#include "platform/api/winapi.h"
#include "platform/profile/files.h"

using namespace platform::detail;

namespace {

backend::Backend &be() {
  return backend::CurrentBackend();
}

// Copies a text into a caller's buffer the way the directory functions do: the length without
// the terminator on success, or the size needed (terminator included) when it does not fit.
DWORD CopyOut(const std::string &text, LPSTR buffer, DWORD size) {
  if (!buffer || size <= text.size())
    return DWORD(text.size() + 1);
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return DWORD(text.size());
}

// The frame drawn so far must be on the screen before anyone waits on the clock or sleeps.
void PresentBeforeWaiting() {
  if (DeviceContext *dc = state().activePaint)
    FlushDrawing(*dc);
}

} // namespace

DWORD GetTickCount() {
  PresentBeforeWaiting();
  return be().tickCount();
}

void Sleep(DWORD dwMilliseconds) {
  PresentBeforeWaiting();
  be().sleep(dwMilliseconds);
}

void GetLocalTime(LPSYSTEMTIME lpSystemTime) {
  if (lpSystemTime)
    *lpSystemTime = be().localTime();
}

BOOL MessageBeep(UINT) {
  be().beep();
  return TRUE;
}

int ShowCursor(BOOL bShow) {
  int &count = state().cursorCount;
  count += bShow ? 1 : -1;
  be().setCursorVisible(count >= 0);
  return count;
}

int GetSystemMetrics(int nIndex) {
  const bool fullScreen = nIndex == SM_CXFULLSCREEN || nIndex == SM_CYFULLSCREEN;
  const backend::ScreenMetrics m = fullScreen ? be().screenMetrics() : be().screenSizes();
  switch (nIndex) {
  case SM_CXSCREEN:
    return m.screenWidth;
  case SM_CYSCREEN:
    return m.screenHeight;
  case SM_CXFULLSCREEN:
    return m.fullScreenWidth;
  case SM_CYFULLSCREEN:
    return m.fullScreenHeight;
  default:
    return 0;
  }
}

LPSTR GetCommandLineA() {
  return state().commandLine.data();
}

UINT GetWindowsDirectoryA(LPSTR lpBuffer, UINT uSize) {
  const std::string dir = platform::files::SaverFolder();
  if (dir.empty())
    return 0;
  return UINT(CopyOut(dir, lpBuffer, uSize));
}

DWORD GetCurrentDirectoryA(DWORD nBufferLength, LPSTR lpBuffer) {
  char *cwd = ::getcwd(nullptr, 0); // any length the system can tell
  if (!cwd)
    return 0;
  const std::string dir = cwd;
  std::free(cwd);
  return CopyOut(dir, lpBuffer, nBufferLength);
}

int lstrcmpA(LPCSTR lpString1, LPCSTR lpString2) {
  int r = std::strcmp(lpString1 ? lpString1 : "", lpString2 ? lpString2 : "");
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

namespace platform {

void SetCommandLine(int argc, const char *const *argv) {
  std::string line;
  for (int i = 0; i < argc; ++i) {
    if (i > 0)
      line += ' ';
    std::string arg = argv[i] ? argv[i] : "";
    if (i == 0 && arg.find(' ') != std::string::npos)
      line += '"' + arg + '"';
    else
      line += arg;
  }
  state().commandLine = line;
}

void SetCommandLineText(const char *line) {
  state().commandLine = line ? line : "";
}

} // namespace platform
