// The table of settings against the files the program reads and writes: its order is the file's,
// each row's load correction is what loading does, and no two rows share a key or a member.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "settings/settingstable.h"
#include "tests/settings/tempdir.h"
#include "tests/support/default_settings.h"
#include "tests/support/headless_fixture.h"
#include "tests/support/setting_values.h"

// A row is shown by its key in failure messages.
void PrintTo(const SettingRow &row, std::ostream *out) {
  *out << row.key;
}

namespace {

TEST(SettingsTable, ItsDefaultsInItsOrderAreTheDefaultFile) {
  EXPECT_EQ(SettingsFileText(DefaultSettings()), kDefaultSettingsFile);
}

TEST(SettingsTable, NoTwoRowsShareAKeyOrAMember) {
  std::set<std::string> keys; // keys match without regard to case
  for (const SettingRow &row : kSettings) {
    std::string key = row.key;
    for (char &ch : key)
      ch = char(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_TRUE(keys.insert(key).second) << row.key;
    for (const SettingRow &other : kSettings) {
      if (&other != &row) {
        EXPECT_NE(other.member, row.member) << row.key << " and " << other.key;
      }
    }
  }
}

bool IsFlag(const SettingRow &row) {
  return std::holds_alternative<bool CMainWindow::*>(row.member);
}
bool IsFloat(const SettingRow &row) {
  return std::holds_alternative<float CMainWindow::*>(row.member);
}

std::string Text(double value, const SettingRow &row) {
  char text[64];
  if (IsFloat(row))
    std::snprintf(text, sizeof text, "%.9g", value);
  else
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
  return text;
}

struct LoadCase {
  std::string what;
  std::optional<std::string> text; // nothing: the key is left out
  double expected;
};

// What loading the row's key alone must give, from the row: values at the bounds stand, one
// step outside them becomes the row's replacement, text that is no number and a missing or empty
// value give the default.
std::vector<LoadCase> CasesFor(const SettingRow &row) {
  std::vector<LoadCase> cases = {
      {"missing", std::nullopt, row.defaultValue},
      {"empty", "", row.defaultValue},
      {"garbage", "abc", row.defaultValue},
      {"default", Text(row.defaultValue, row), row.defaultValue},
  };
  if (row.correction) {
    const LoadCorrection &c = *row.correction;
    cases.push_back({"at the lower bound", Text(c.lo, row), c.lo});
    cases.push_back({"at the upper bound", Text(c.hi, row), c.hi});
    cases.push_back({"below the range", Text(c.lo - 1, row), c.below});
    if (c.hi < kDwordMax) // nothing lies above an unsigned maximum
      cases.push_back({"above the range", Text(c.hi + 1, row), c.above});
  } else if (IsFlag(row)) {
    cases.push_back({"zero", "0", 0});
    cases.push_back({"one", "1", 1});
    cases.push_back({"another number", "2", 1});
    cases.push_back({"a negative number", "-1", 1});
  } else {
    cases.push_back({"negated", Text(-row.defaultValue, row), -row.defaultValue});
    if (IsFloat(row))
      cases.push_back({"large", "1e30", 1e30f});
  }
  return cases;
}

class SettingLoad : public HeadlessTest, public ::testing::WithParamInterface<SettingRow> {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    wnd = new CMainWindow(dir.Path("Ravelon.ini").c_str()); // deleted with its window
  }

  TempDir dir;
  CMainWindow *wnd = nullptr;
};

// Every other setting takes its default, so a row that reads into another row's member, or a
// correction applied to the wrong member, shows too.
TEST_P(SettingLoad, CorrectsItsValueAsItsRowSays) {
  const SettingRow &row = GetParam();
  for (const LoadCase &c : CasesFor(row)) {
    SCOPED_TRACE(c.what + ": " + row.key + "=" + c.text.value_or("(missing)"));
    SetAllSettingsAwayFromDefaults(*wnd);
    std::string bytes = "[CurrentSettings]\r\n";
    if (c.text)
      bytes += std::string(row.key) + "=" + *c.text + "\r\n";
    dir.Write("load.ini", bytes);
    wnd->LoadSettings(dir.Path("load.ini").c_str());
    EXPECT_EQ(ValuesOf(*wnd), DefaultSettings({{row.key, c.expected}}));
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, SettingLoad, ::testing::ValuesIn(kSettings),
                         [](const auto &info) { return std::string(info.param.key); });

} // namespace
