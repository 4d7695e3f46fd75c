// A profile write that reaches the file at once: the write, then the flush of its file, for
// tests that look at the file's bytes straight after.
#pragma once

#include "platform/profile/profile.h"

inline BOOL WriteNow(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
  return WritePrivateProfileStringA(section, key, value, file) &&
                 WritePrivateProfileStringA(nullptr, nullptr, nullptr, file)
             ? TRUE
             : FALSE;
}
