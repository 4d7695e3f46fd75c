// A settings file of 100 MB (another program's section and comments around ours) loads and
// saves through the settings store: the values come and go, and every other byte stays.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "app/cmainwindow.h"
#include "tests/settings/tempdir.h"
#include "tests/support/headless_fixture.h"
#include "tests/support/program_fixture.h"

namespace {

constexpr size_t kPaddingBytes = 50u << 20; // before our section and again after it

// `bytes` of key lines in a section of someone else's, or of comment lines.
std::string Padding(size_t bytes, bool comments) {
  std::string text = comments ? "" : "[Elsewhere]\r\n";
  const std::string filler(48, 'x');
  for (size_t line = 0; text.size() < bytes; ++line)
    text +=
        (comments ? "; " : "key") + std::to_string(line) + (comments ? " " : "=") + filler + "\r\n";
  return text;
}

std::string OurSection(double display, double balls, float gravity) {
  return SettingsFileText(
      DefaultSettings({{"Display", display}, {"BallCount", balls}, {"Gravity", gravity}}));
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

class LargeSettingsFile : public HeadlessTest {};

TEST_F(LargeSettingsFile, LoadsAndSavesKeepingEveryOtherByte) {
  TempDir dir;
  const std::string file = dir.Path("Ravelon.ini");
  const std::string before = Padding(kPaddingBytes, false);
  const std::string after = Padding(kPaddingBytes, true);
  dir.Write("Ravelon.ini", before + OurSection(25, 3000, 1.5f) + after);

  auto *wnd = new CMainWindow(file.c_str()); // deleted with its window by the fixture
  auto start = std::chrono::steady_clock::now();
  wnd->LoadSettings(file.c_str());
  const double loadSeconds = SecondsSince(start);
  EXPECT_EQ(wnd->iDelay, 25);
  EXPECT_EQ(wnd->iNumBalls, 3000);
  EXPECT_EQ(wnd->fGravity, 1.5f);

  wnd->iDelay = 40;
  wnd->iNumBalls = 200;
  wnd->fGravity = -2.0f;
  start = std::chrono::steady_clock::now();
  wnd->SaveSettings(file.c_str());
  const double saveSeconds = SecondsSince(start);
  std::printf("100 MB settings file: load %.2f s, save %.2f s\n", loadSeconds, saveSeconds);

  const std::optional<std::string> saved = dir.Read("Ravelon.ini");
  ASSERT_TRUE(saved.has_value());
  EXPECT_TRUE(*saved == before + OurSection(40, 200, -2.0f) + after)
      << "the file was not kept byte for byte (" << saved->size() << " bytes)";
  // Only a guard against a save that rewrites the file once for every key; no timing.
  EXPECT_LT(loadSeconds + saveSeconds, 20.0);
}

} // namespace
