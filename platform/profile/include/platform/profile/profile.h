// The private-profile functions: text values in INI files, by section and key.
#pragma once

#include "platform/wintypes/windef.h"

// Copies the value of the key into the buffer, cut to nSize - 1 characters and terminated, or
// the default when the file, the section or the key does not exist. Returns the number of
// characters copied. Never creates or changes the file. A file with a UTF-8 byte-order mark, or
// in UTF-16 with its mark, is read as UTF-8 text; the empty file name is no file. A missing
// file in the saver's folder reads as the file it took over from (files.h, FormerFileOf).
DWORD GetPrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault,
                               LPSTR lpReturnedString, DWORD nSize, LPCSTR lpFileName);

// Stores the text as the value of the key in the section, creating the file or the section as
// needed and keeping the file's encoding. The write is kept in memory: the file is replaced
// once with every write made to it since its last flush, atomically, or rewritten in place
// where only the file itself may be written. That happens at the flush,
// WritePrivateProfileStringA(NULL, NULL, NULL, file) (every file when the file is NULL too), at
// the next read of the file, and at the end of the process. A write into the saver's folder
// (standing for the Windows directory) makes that folder first when it is missing, and a new
// file there starts from the text of the file it took over from, left as it is. Non-zero when
// the write was taken, zero when the file cannot be written (nor read, if it exists) or the
// names or text cannot be stored; a flush gives whether the replacement succeeded.
BOOL WritePrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString,
                                LPCSTR lpFileName);
