// The private-profile functions: text values in INI files, by section and key.
#pragma once

#include "platform/api/windef.h"

// Copies the value of the key into the buffer, cut to nSize - 1 characters and terminated, or
// the default when the file, the section or the key does not exist. Returns the number of
// characters copied. Never creates or changes the file.
DWORD GetPrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault,
                               LPSTR lpReturnedString, DWORD nSize, LPCSTR lpFileName);

// Stores the text as the value of the key in the section, creating the file or the section as
// needed; the file is replaced atomically. Non-zero on success, zero when it cannot be written.
BOOL WritePrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString,
                                LPCSTR lpFileName);
