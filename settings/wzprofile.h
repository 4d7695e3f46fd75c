// Typed access to one INI file: 32-bit integers, floats and doubles stored as text values.
#pragma once

#include "platform/api/windows.h"

class WzProfile {
public:
  explicit WzProfile(LPCSTR szFileN);

  int WritePrivateProfileStringA(LPCSTR szSection, LPCSTR szKey, LPCSTR szString);
  int WritePrivateProfileDWORD(LPCSTR szSection, LPCSTR szKey, DWORD dwNumber);
  int WritePrivateProfileLONG(LPCSTR szSection, LPCSTR szKey, LONG lNumber);
  int WritePrivateProfileFLOAT(LPCSTR szSection, LPCSTR szKey, float fNumber);
  int WritePrivateProfileDOUBLE(LPCSTR szSection, LPCSTR szKey, double dNumber);

  DWORD GetPrivateProfileStringA(LPCSTR szSection, LPCSTR szKey, LPCSTR szDefault, LPSTR szString,
                                 DWORD dwSize);
  DWORD GetPrivateProfileDWORD(LPCSTR szSection, LPCSTR szKey, DWORD dwDefault);
  LONG GetPrivateProfileLONG(LPCSTR szSection, LPCSTR szKey, LONG lDefault);
  float GetPrivateProfileFLOAT(LPCSTR szSection, LPCSTR szKey, float fDefault);
  double GetPrivateProfileDOUBLE(LPCSTR szSection, LPCSTR szKey, double dDefault);

  LPCSTR szFileName; // not owned: the caller keeps the path alive
  char szTmp[500];   // the text of the last value written or read
};
