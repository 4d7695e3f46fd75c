// The Windows build's stand-in for our types header: the system's own <windows.h>, and the
// names of the profile functions taken over (see platform/api/windows.h under the same include
// folder).
#pragma once

#ifndef NOMINMAX
#define NOMINMAX // std::min and std::max stay functions
#endif
#include <windows.h>

// The private-profile functions are ours on Windows too, so that a settings file reads and
// writes the same bytes on both systems and a save replaces it atomically. kernel32 declares
// functions of the same names; after its declarations these macros rename every later use,
// the definitions in platform/profile included, so the program's calls reach ours without
// knowing it.
#define GetPrivateProfileStringA RavelonGetPrivateProfileStringA
#define WritePrivateProfileStringA RavelonWritePrivateProfileStringA

// The Windows directory is the system's, which a standard user cannot write: the saver's
// settings would be lost there. The program's call reaches ours instead, which names the
// user's own folder for them (platform/win32/windows_directory.cpp).
#define GetWindowsDirectoryA RavelonGetWindowsDirectoryA
