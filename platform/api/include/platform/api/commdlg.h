// The common open and save file dialogs.
#pragma once

#include "platform/wintypes/windef.h"

struct OPENFILENAMEA {
  DWORD lStructSize;
  HWND hwndOwner;
  HINSTANCE hInstance;
  LPCSTR lpstrFilter; // pairs of display name and patterns, each ended by NUL; NUL NUL at the end
  LPSTR lpstrCustomFilter;
  DWORD nMaxCustFilter;
  DWORD nFilterIndex; // 1 for the first pair
  LPSTR lpstrFile;    // in: the initial file name; out: the full path chosen
  DWORD nMaxFile;
  LPSTR lpstrFileTitle;
  DWORD nMaxFileTitle;
  LPCSTR lpstrInitialDir;
  LPCSTR lpstrTitle;
  DWORD Flags;
  WORD nFileOffset;
  WORD nFileExtension;
  LPCSTR lpstrDefExt;
};
typedef OPENFILENAMEA *LPOPENFILENAMEA;

// Each runs the dialog while messages keep flowing for every window (the owner disabled), and
// returns non-zero when a file was chosen.
BOOL GetOpenFileNameA(LPOPENFILENAMEA lpofn);
BOOL GetSaveFileNameA(LPOPENFILENAMEA lpofn);
