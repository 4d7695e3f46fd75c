// The settings of a main window as key -> number, made from the table of settings, and the
// settings file the program writes for them.
#pragma once

#include <map>
#include <string>

#include "app/cmainwindow.h"

// Every 32-bit integer and every float is exact as a double, so values compare exactly.
using SettingValues = std::map<std::string, double>;

SettingValues ValuesOf(const CMainWindow &w);
void SetValues(CMainWindow &w, const SettingValues &values);

// The table's defaults, with the values given in place of theirs.
SettingValues DefaultSettings(const SettingValues &changed = {});
// A value in range and away from its default for every setting.
SettingValues SettingsAwayFromDefaults();

// The settings file as a save writes it into a new file: the section line, then each key in the
// table's order with its value in the text form of its type.
std::string SettingsFileText(const SettingValues &values);

// Every setting away from its default.
void SetAllSettingsAwayFromDefaults(CMainWindow &w);
