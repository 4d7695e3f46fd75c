#include "tests/support/setting_values.h"

#include <cstdio>
#include <stdexcept>

#include "settings/settingstable.h"

SettingValues ValuesOf(const CMainWindow &w) {
  SettingValues values;
  for (const SettingRow &row : kSettings)
    values[row.key] = SettingValue(w, row);
  return values;
}

void SetValues(CMainWindow &w, const SettingValues &values) {
  for (const SettingRow &row : kSettings)
    if (auto it = values.find(row.key); it != values.end())
      SetSetting(w, row, it->second);
}

SettingValues DefaultSettings(const SettingValues &changed) {
  SettingValues values;
  for (const SettingRow &row : kSettings)
    values[row.key] = row.defaultValue;
  for (const auto &[key, value] : changed) {
    if (!values.contains(key))
      throw std::invalid_argument("no setting " + key);
    values[key] = value;
  }
  return values;
}

SettingValues SettingsAwayFromDefaults() {
  SettingValues values;
  for (const SettingRow &row : kSettings) {
    double away = -row.defaultValue; // a float: its negative; a bool: the other one
    if (std::holds_alternative<bool CMainWindow::*>(row.member))
      away = row.defaultValue != 0 ? 0 : 1;
    else if (row.correction)
      away = row.defaultValue != row.correction->lo ? row.correction->lo : row.correction->hi;
    values[row.key] = away;
  }
  return values;
}

std::string SettingsFileText(const SettingValues &values) {
  std::string text = std::string("[") + kSettingsSection + "]\r\n";
  for (const SettingRow &row : kSettings) {
    const double value = values.at(row.key);
    char number[64];
    std::visit(
        [&](auto member) {
          using T = std::remove_reference_t<decltype(std::declval<CMainWindow &>().*member)>;
          if constexpr (std::is_same_v<T, float>)
            std::snprintf(number, sizeof number, "%f", value);
          else if constexpr (std::is_same_v<T, bool>)
            std::snprintf(number, sizeof number, "%d", value != 0 ? 1 : 0);
          else
            std::snprintf(number, sizeof number, "%lld", static_cast<long long>(value));
        },
        row.member);
    text += std::string(row.key) + "=" + number + "\r\n";
  }
  return text;
}

void SetAllSettingsAwayFromDefaults(CMainWindow &w) {
  SetValues(w, SettingsAwayFromDefaults());
}
