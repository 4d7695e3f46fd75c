// The private-profile functions: text values in INI files, by section and key.
#pragma once

#include "platform/api/windef.h"

// Copies the value of the key into the buffer, cut to nSize - 1 characters and terminated, or
// the default when the file, the section or the key does not exist. Returns the number of
// characters copied. Never creates or changes the file. A file with a UTF-8 byte-order mark, or
// in UTF-16 with its mark, is read as UTF-8 text; the empty file name is no file.
DWORD GetPrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault,
                               LPSTR lpReturnedString, DWORD nSize, LPCSTR lpFileName);

// Stores the text as the value of the key in the section, creating the file or the section as
// needed and keeping the file's encoding; the file is replaced atomically, or rewritten in place
// where only the file itself may be written. A write into the Windows directory (the user's
// configuration folder) makes that folder first when it is missing. Non-zero on success, zero
// when it cannot be written.
BOOL WritePrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString,
                                LPCSTR lpFileName);
