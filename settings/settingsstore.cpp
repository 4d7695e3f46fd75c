// The settings in section "CurrentSettings": loading with corrections, and saving.
#include "settings/settingstable.h"
#include "settings/wzprofile.h"

#include <type_traits>

namespace {

template <class T> T Corrected(T value, const std::optional<LoadCorrection> &correction) {
  if (!correction)
    return value;
  if (value < correction->lo)
    return static_cast<T>(correction->below);
  if (value > correction->hi)
    return static_cast<T>(correction->above);
  return value;
}

void Load(WzProfile &profile, const SettingRow &row, CMainWindow &w) {
  const LPCSTR key = row.key;
  const double def = row.defaultValue;
  std::visit(
      [&](auto member) {
        auto &value = w.*member;
        using T = std::remove_reference_t<decltype(value)>;
        if constexpr (std::is_same_v<T, int>)
          value = Corrected(profile.GetPrivateProfileLONG(kSettingsSection, key, LONG(def)),
                            row.correction);
        else if constexpr (std::is_same_v<T, DWORD>)
          value = Corrected(profile.GetPrivateProfileDWORD(kSettingsSection, key, DWORD(def)),
                            row.correction);
        else if constexpr (std::is_same_v<T, float>)
          value = Corrected(profile.GetPrivateProfileFLOAT(kSettingsSection, key, float(def)),
                            row.correction);
        else
          value = profile.GetPrivateProfileLONG(kSettingsSection, key, def != 0 ? 1 : 0) != 0;
      },
      row.member);
}

void Save(WzProfile &profile, const SettingRow &row, const CMainWindow &w) {
  const LPCSTR key = row.key;
  std::visit(
      [&](auto member) {
        const auto value = w.*member;
        using T = std::remove_const_t<decltype(value)>;
        if constexpr (std::is_same_v<T, int>)
          profile.WritePrivateProfileLONG(kSettingsSection, key, value);
        else if constexpr (std::is_same_v<T, DWORD>)
          profile.WritePrivateProfileDWORD(kSettingsSection, key, value);
        else if constexpr (std::is_same_v<T, float>)
          profile.WritePrivateProfileFLOAT(kSettingsSection, key, value);
        else
          profile.WritePrivateProfileLONG(kSettingsSection, key, value ? 1 : 0);
      },
      row.member);
}

} // namespace

void CMainWindow::LoadSettings(LPCSTR szFileName) {
  WzProfile profile(szFileName);
  // Each correction looks at its own value only, so each runs right after its read.
  for (const SettingRow &row : kSettings)
    Load(profile, row, *this);
}

void CMainWindow::SaveSettings(LPCSTR szFileName) {
  WzProfile profile(szFileName);
  // A failed write is silent: the run goes on.
  for (const SettingRow &row : kSettings)
    Save(profile, row, *this);
  // The writes above are held in memory: the file is replaced once, with every setting.
  ::WritePrivateProfileStringA(nullptr, nullptr, nullptr, szFileName);
}
