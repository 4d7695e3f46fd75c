// The whole Windows API as the program sees it in the Windows build: the system's, with our
// own profile functions and Windows directory in place of kernel32's (windef.h says how).
#pragma once

#include "platform/profile/profile.h"
#include "platform/wintypes/windef.h"

// The saver's settings folder, %APPDATA%\Ravelon, standing for the Windows directory; made at
// the first write into it. Answers as the system's function does.
UINT WINAPI GetWindowsDirectoryA(LPSTR lpBuffer, UINT uSize);
