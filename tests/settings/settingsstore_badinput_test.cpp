// Settings files that are damaged or not files at all: defaults where nothing readable is
// found, no crash, and a later save that leaves a file that loads back.
#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "app/cmainwindow.h"
#include "tests/settings/tempdir.h"
#include "tests/support/headless_fixture.h"

namespace {

// Gives a main window settings files that are damaged, or paths that are a folder or a link, and
// checks what it loads and what a later save leaves behind. Each row of kDamaged becomes one test,
// whose SetUp writes the bytes before the window's constructor reads them. The garbage comes from
// a generator with a fixed seed, so every run sees the same bytes. The path tests build the folder
// or link themselves and then create the window on it.
std::string Garbage(size_t size, unsigned seed) {
  std::mt19937 gen(seed);
  std::string out;
  for (size_t i = 0; i < size; ++i)
    out += char(gen());
  return out;
}

// One damaged file and its result; what also becomes the test's name, so it must stay unique after
// the replacement of characters below.
struct DamagedFile {
  const char *what;
  std::string bytes;
  int balls; // BallCount as loaded; everything else keeps its default in these files
};

// The value of 100,000 nines overflows and ends at the upper bound, 10000. The text without line
// ends is a single line, so no key is found in it. The NUL case gives its length explicitly, since
// a std::string made from the bare literal would end at the NUL, and its literal is split because
// \0 followed by 2 would be read as one octal escape.
const DamagedFile kDamaged[] = {
    {"binary garbage", Garbage(50000, 3), 1800},
    {"garbage after the section line", "[CurrentSettings]\r\n" + Garbage(50000, 4), 1800},
    {"a line of 100 KB", std::string(100000, 'B'), 1800},
    {"a value of 100 KB", "[CurrentSettings]\r\nBallCount=" + std::string(100000, '9') + "\r\n",
     10000},
    {"a 100 KB line before the key",
     "[CurrentSettings]\r\n" + std::string(100000, ' ') + "x\r\nBallCount=42\r\n", 42},
    {"no line ends", "[CurrentSettings]BallCount=42 Display=3", 1800},
    {"CR-only line ends", "[CurrentSettings]\rBallCount=42\r", 42},
    {"LF-only line ends", "[CurrentSettings]\nBallCount=42\n", 42},
    {"NUL bytes in the value",
     std::string("[CurrentSettings]\r\nBallCount=4\0"
                 "2\r\n",
                 33),
     4},
    {"NUL bytes only", std::string(4096, '\0'), 1800},
};

class SettingsBadInput : public HeadlessTest, public ::testing::WithParamInterface<DamagedFile> {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    normalFile = dir.Path("Ravelon.ini");
    // Must come before the window is created, because the constructor loads this file.
    dir.Write("Ravelon.ini", GetParam().bytes);
    wnd = new CMainWindow(normalFile.c_str());
  }

  TempDir dir;
  std::string normalFile;
  CMainWindow *wnd = nullptr;
};

TEST_P(SettingsBadInput, LoadsDefaultsAndALaterSaveReadsBack) {
  EXPECT_EQ(wnd->iNumBalls, GetParam().balls);
  EXPECT_EQ(wnd->iDelay, 10);
  EXPECT_EQ(wnd->fGravity, 9.81f);
  EXPECT_EQ(wnd->dwAutoChangeTime, 600000u);
  EXPECT_TRUE(wnd->bBorder);

  wnd->iNumBalls = 123;
  wnd->fGravity = -2.0f;
  wnd->SaveSettings(normalFile.c_str());
  // Cleared so that the values checked next can only come from the load.
  wnd->iNumBalls = 0;
  wnd->fGravity = 0;
  wnd->LoadSettings(normalFile.c_str());
  EXPECT_EQ(wnd->iNumBalls, 123);
  EXPECT_EQ(wnd->fGravity, -2.0f);
  EXPECT_EQ(dir.Entries(), std::set<std::string>{"Ravelon.ini"});
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsBadInput, ::testing::ValuesIn(kDamaged),
                         [](const auto &info) {
                           // Test names may hold only letters, digits and underscores, so "CR-only
                           // line ends" becomes "CR_only_line_ends".
                           std::string name;
                           for (char ch : std::string(info.param.what))
                             name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name;
                         });

class SettingsPathBadInput : public HeadlessTest {
protected:
  TempDir dir;
};

TEST_F(SettingsPathBadInput, DirectoryInPlaceOfTheFile) {
  ASSERT_EQ(::mkdir(dir.Path("Ravelon.ini").c_str(), 0755), 0);
  std::string path = dir.Path("Ravelon.ini");
  auto *wnd = new CMainWindow(path.c_str());
  EXPECT_EQ(wnd->iNumBalls, 1800);
  wnd->SaveSettings(path.c_str()); // fails quietly
  struct stat st = {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  wnd->SaveSettings(dir.Path("other.ini").c_str());
  wnd->iNumBalls = 5;
  wnd->LoadSettings(dir.Path("other.ini").c_str());
  EXPECT_EQ(wnd->iNumBalls, 1800);
}

TEST_F(SettingsPathBadInput, SymbolicLinkStaysALink) {
  ASSERT_EQ(::mkdir(dir.Path("real").c_str(), 0755), 0);
  dir.Write("real/settings.ini", "[CurrentSettings]\r\nBallCount=77\r\n");
  ASSERT_EQ(::symlink("real/settings.ini", dir.Path("Ravelon.ini").c_str()), 0);
  std::string path = dir.Path("Ravelon.ini");
  auto *wnd = new CMainWindow(path.c_str());
  EXPECT_EQ(wnd->iNumBalls, 77);
  wnd->iNumBalls = 88;
  wnd->OnExit(); // saves through the link
  struct stat st = {};
  ASSERT_EQ(::lstat(path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  std::string text = dir.Read("real/settings.ini").value_or("");
  EXPECT_EQ(text.rfind("[CurrentSettings]\r\nBallCount=88\r\n", 0), 0u) << text;
}

TEST_F(SettingsPathBadInput, LinkPointingNowhere) {
  ASSERT_EQ(::symlink("nowhere/x.ini", dir.Path("Ravelon.ini").c_str()), 0);
  std::string path = dir.Path("Ravelon.ini");
  auto *wnd = new CMainWindow(path.c_str());
  EXPECT_EQ(wnd->iNumBalls, 1800);
  wnd->OnExit(); // its target's folder does not exist: nothing is written
  struct stat st = {};
  ASSERT_EQ(::lstat(path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(dir.Entries(), std::set<std::string>{"Ravelon.ini"});
}

} // namespace
