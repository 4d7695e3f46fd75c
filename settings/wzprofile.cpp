#include "settings/wzprofile.h"

#include <optional>

#include "settings/profilevaluetext.h"

namespace {

// The typed read's rule: an empty text gives the caller's default untouched; so does a text
// that does not start with a number.
template <typename T> T OrDefault(const std::optional<T> &scanned, T fallback) {
  // Presence is tested, not the value, so a stored 0 comes back as 0 and not as the fallback.
  return scanned ? *scanned : fallback;
}

} // namespace

WzProfile::WzProfile(LPCSTR szFileN) : szFileName(szFileN), szTmp{} {}

int WzProfile::WritePrivateProfileStringA(LPCSTR szSection, LPCSTR szKey, LPCSTR szString) {
  // The :: reaches the Windows call, which this member's own name hides. A null szString deletes
  // the key there.
  return ::WritePrivateProfileStringA(szSection, szKey, szString, szFileName);
}

int WzProfile::WritePrivateProfileDWORD(LPCSTR szSection, LPCSTR szKey, DWORD dwNumber) {
  wzvalue::FormatDWORD(szTmp, sizeof szTmp, dwNumber);
  return ::WritePrivateProfileStringA(szSection, szKey, szTmp, szFileName);
}

int WzProfile::WritePrivateProfileLONG(LPCSTR szSection, LPCSTR szKey, LONG lNumber) {
  wzvalue::FormatLONG(szTmp, sizeof szTmp, lNumber);
  return ::WritePrivateProfileStringA(szSection, szKey, szTmp, szFileName);
}

int WzProfile::WritePrivateProfileFLOAT(LPCSTR szSection, LPCSTR szKey, float fNumber) {
  wzvalue::FormatFLOAT(szTmp, sizeof szTmp, fNumber);
  return ::WritePrivateProfileStringA(szSection, szKey, szTmp, szFileName);
}

int WzProfile::WritePrivateProfileDOUBLE(LPCSTR szSection, LPCSTR szKey, double dNumber) {
  // As with %lg, six significant digits are kept: 1234567 is stored as 1.23457e+06.
  wzvalue::FormatDOUBLE(szTmp, sizeof szTmp, dNumber);
  return ::WritePrivateProfileStringA(szSection, szKey, szTmp, szFileName);
}

DWORD WzProfile::GetPrivateProfileStringA(LPCSTR szSection, LPCSTR szKey, LPCSTR szDefault,
                                          LPSTR szString, DWORD dwSize) {
  return ::GetPrivateProfileStringA(szSection, szKey, szDefault, szString, dwSize, szFileName);
}

DWORD WzProfile::GetPrivateProfileDWORD(LPCSTR szSection, LPCSTR szKey, DWORD dwDefault) {
  ::GetPrivateProfileStringA(szSection, szKey, "", szTmp, sizeof szTmp, szFileName);
  // The empty default makes a missing section, a missing key and an empty value look alike here,
  // so all three give dwDefault.
  if (!szTmp[0])
    return dwDefault;
  return OrDefault(wzvalue::ScanDWORD(szTmp), dwDefault);
}

LONG WzProfile::GetPrivateProfileLONG(LPCSTR szSection, LPCSTR szKey, LONG lDefault) {
  ::GetPrivateProfileStringA(szSection, szKey, "", szTmp, sizeof szTmp, szFileName);
  if (!szTmp[0])
    return lDefault;
  return OrDefault(wzvalue::ScanLONG(szTmp), lDefault);
}

float WzProfile::GetPrivateProfileFLOAT(LPCSTR szSection, LPCSTR szKey, float fDefault) {
  ::GetPrivateProfileStringA(szSection, szKey, "", szTmp, sizeof szTmp, szFileName);
  if (!szTmp[0])
    return fDefault;
  return OrDefault(wzvalue::ScanFLOAT(szTmp), fDefault);
}

double WzProfile::GetPrivateProfileDOUBLE(LPCSTR szSection, LPCSTR szKey, double dDefault) {
  ::GetPrivateProfileStringA(szSection, szKey, "", szTmp, sizeof szTmp, szFileName);
  if (!szTmp[0])
    return dDefault;
  return OrDefault(wzvalue::ScanDOUBLE(szTmp), dDefault);
}
