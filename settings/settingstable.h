// Every setting a user can change, in the order of the settings file: its key, the member that
// holds it, its default and the correction applied when it is loaded. Loading, saving and the
// Defaults command all work from this table, so a new setting is one row here.
#pragma once

#include <array>
#include <optional>
#include <type_traits>
#include <variant>

#include "app/cmainwindow.h"

// The member's type says how the value is stored: int as a signed number, DWORD as an unsigned
// one, float with six decimals, bool as 1 or 0.
using SettingMember = std::variant<int CMainWindow::*, DWORD CMainWindow::*, float CMainWindow::*,
                                   bool CMainWindow::*>;

// After loading, a value below lo becomes below and one above hi becomes above (inclusive range).
// A command may set any value it accepts; only loading corrects.
struct LoadCorrection {
  double lo;
  double hi;
  double below;
  double above;
};

struct SettingRow {
  LPCSTR key;
  SettingMember member;
  double defaultValue; // holds every 32-bit integer and every float exactly
  std::optional<LoadCorrection> correction;
};

inline constexpr LPCSTR kSettingsSection = "CurrentSettings";

// Values in [lo, hi] stand; below lo becomes below, above hi becomes above.
constexpr std::optional<LoadCorrection> Correct(double lo, double hi, double below, double above) {
  return LoadCorrection{lo, hi, below, above};
}
inline constexpr double kDwordMax = 4294967295.0;

// clang-format off
inline constexpr auto kSettings = std::to_array<SettingRow>({
  // key                   member                                default  load correction (lo, hi, below, above)
  {"Display",              &CMainWindow::iDelay,                  10,     Correct(0, 1000, 0, 10)},
  {"LeftFan",              &CMainWindow::iLeftFanOn,              1,      Correct(0, 1, 1, 1)},
  {"RightFan",             &CMainWindow::iRightFanOn,             1,      Correct(0, 1, 1, 1)},
  {"LeftFanBlowRangeFwd",  &CMainWindow::iLeftFanBlowRangeFwd,    5,      Correct(0, 10, 5, 5)},
  {"LeftFanBlowRangeRev",  &CMainWindow::iLeftFanBlowRangeRev,    0,      Correct(0, 10, 0, 0)},
  {"RightFanBlowRangeFwd", &CMainWindow::iRightFanBlowRangeFwd,   5,      Correct(0, 10, 5, 5)},
  {"RightFanBlowRangeRev", &CMainWindow::iRightFanBlowRangeRev,   0,      Correct(0, 10, 0, 0)},
  {"BallCount",            &CMainWindow::iNumBalls,               1800,   Correct(1, 10000, 1, 10000)},
  {"BallColours",          &CMainWindow::iColour,                 1,      Correct(1, 7, 1, 7)},
  {"Gravity",              &CMainWindow::fGravity,                9.81f,  std::nullopt},
  {"AutoChangeTime",       &CMainWindow::dwAutoChangeTime,        600000, Correct(60000, kDwordMax, 0, kDwordMax)},
  {"Border",               &CMainWindow::bBorder,                 1,      std::nullopt}, // read as a number: not 0 is true
  {"Trails",               &CMainWindow::bTrails,                 0,      std::nullopt},
});
// clang-format on

// A setting's value in its member, as a number.
inline double SettingValue(const CMainWindow &w, const SettingRow &row) {
  return std::visit([&](auto member) { return static_cast<double>(w.*member); }, row.member);
}

// Puts a number into a setting's member; a bool becomes true for any number but 0.
inline void SetSetting(CMainWindow &w, const SettingRow &row, double value) {
  std::visit(
      [&](auto member) {
        using T = std::remove_reference_t<decltype(w.*member)>;
        w.*member = static_cast<T>(value);
      },
      row.member);
}
