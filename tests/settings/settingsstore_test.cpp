// LoadSettings and SaveSettings on a real main window: defaults, corrections at and around each
// bound, the file written byte for byte, and other content of the file kept.
#include <gtest/gtest.h>

#include <cfloat>

#include <cstring>
#include <string>

#include "app/cmainwindow.h"
#include "tests/settings/tempdir.h"
#include "tests/support/default_settings.h"
#include "tests/support/headless_fixture.h"
#include "tests/support/program_fixture.h"

namespace {

// Calls LoadSettings and SaveSettings directly on a main window, without menu or dialogs, and
// compares members and file bytes. The window is created on a normal file that does not exist, so
// a test starts from the defaults; Load then feeds it text through a separate file, load.ini.
// Tests of loading move the members away from their defaults, or load a missing file in between,
// so that a value left over from before cannot pass for a loaded one. The bounds of each setting
// are kept in the kCorrections table, which a single test walks through.
const std::string kDefaultFile = kDefaultSettingsFile;

class SettingsStore : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    normalFile = dir.Path("Ravelon.ini");
    wnd = new CMainWindow(normalFile.c_str()); // deleted with its window by the fixture
  }

  // Replaces load.ini on each call and never touches the normal file, so a test can still check
  // that loading did not create that one.
  void Load(const std::string &bytes) {
    dir.Write("load.ini", bytes);
    wnd->LoadSettings(dir.Path("load.ini").c_str());
  }

  void SetAllAwayFromDefaults() { SetAllSettingsAwayFromDefaults(*wnd); }

  void ExpectDefaults() { EXPECT_EQ(ValuesOf(*wnd), DefaultSettings()); }

  TempDir dir;
  std::string normalFile;
  CMainWindow *wnd = nullptr;
};

TEST_F(SettingsStore, NoFileGivesTheDefaultsAndTheFirstSaveWritesThemInOrder) {
  ExpectDefaults(); // the constructor loaded the missing normal file
  EXPECT_FALSE(dir.Exists("Ravelon.ini")) << "loading created the file";
  // Saved under another name than the window's own, which shows that the path argument decides
  // where the file goes.
  wnd->SaveSettings(dir.Path("first.ini").c_str());
  EXPECT_EQ(dir.Read("first.ini"), kDefaultFile);
}

TEST_F(SettingsStore, TheWindowsEndWritesTheNormalFile) {
  EXPECT_FALSE(dir.Exists("Ravelon.ini"));
  wnd->OnExit();
  // The window has ended with OnExit, so the pointer is dropped and cannot be used by mistake.
  wnd = nullptr;
  EXPECT_EQ(dir.Read("Ravelon.ini"), kDefaultFile);
}

TEST_F(SettingsStore, SaveWritesTheMembersWithTheirTypes) {
  SetAllAwayFromDefaults();
  wnd->iDelay = 5000; // saved unchanged, corrected only when loaded
  wnd->fGravity = -9.81f;
  wnd->dwAutoChangeTime = 4294967295u;
  wnd->SaveSettings(dir.Path("s.ini").c_str());
  const std::string saved = dir.Read("s.ini").value_or("");
  EXPECT_EQ(saved, SettingsFileText(ValuesOf(*wnd)));
  for (const char *line :
       {"\r\nDisplay=5000\r\n", "\r\nLeftFan=0\r\n", "\r\nGravity=-9.810000\r\n",
        "\r\nAutoChangeTime=4294967295\r\n", "\r\nBorder=0\r\n", "\r\nTrails=1\r\n"})
    EXPECT_NE(saved.find(line), std::string::npos) << line << " in " << saved;
}

TEST_F(SettingsStore, SavedValuesLoadBack) {
  SetAllAwayFromDefaults();
  wnd->SaveSettings(dir.Path("s.ini").c_str());
  wnd->LoadSettings(dir.Path("none.ini").c_str());
  ExpectDefaults();
  wnd->LoadSettings(dir.Path("s.ini").c_str());
  EXPECT_EQ(ValuesOf(*wnd), SettingsAwayFromDefaults());
}

TEST_F(SettingsStore, AFileWithSomeKeysTakesTheDefaultsForTheOthers) {
  SetAllAwayFromDefaults();
  Load("[CurrentSettings]\r\nBallCount=50\r\ntrails=1\r\n");
  EXPECT_EQ(ValuesOf(*wnd), DefaultSettings({{"BallCount", 50}, {"Trails", 1}}));
}

TEST_F(SettingsStore, KeysOfOtherSectionsAreNotRead) {
  // BallCount stands before the first section line and again in a foreign section. Neither counts,
  // so it keeps its default of 1800, while Display is read from the right section.
  Load("BallCount=50\r\n[Other]\r\nBallCount=60\r\n[CurrentSettings]\r\nDisplay=3\r\n");
  EXPECT_EQ(wnd->iNumBalls, 1800);
  EXPECT_EQ(wnd->iDelay, 3);
}

TEST_F(SettingsStore, LoadChangesNothingButTheSettings) {
  wnd->bStop = true;
  wnd->bInit = false;
  wnd->iIteration = 321;
  wnd->fTime = 0.05f;
  wnd->xmax = 640;
  wnd->fXAccel = 1.5f;
  std::string path = normalFile;
  Load(kDefaultFile);
  EXPECT_TRUE(wnd->bStop);
  EXPECT_FALSE(wnd->bInit);
  EXPECT_EQ(wnd->iIteration, 321);
  EXPECT_EQ(wnd->xmax, 640);
  EXPECT_EQ(wnd->fXAccel, 1.5f);
  EXPECT_STREQ(LPCSTR(wnd->csIniFileName), path.c_str());
  EXPECT_FALSE(dir.Exists("Ravelon.ini")) << "loading wrote the normal file";
}

TEST_F(SettingsStore, SaveIntoAFileWithOtherContentKeepsIt) {
  const std::string before = "; my settings\r\n"
                             "[Other]\r\n"
                             "x=1\r\n"
                             "[currentsettings]\r\n"
                             "display = 99\r\n"
                             "Extra=7\r\n"
                             "\r\n"
                             "[Tail]\n"
                             "y=2\n";
  dir.Write("s.ini", before);
  wnd->SaveSettings(dir.Path("s.ini").c_str());
  // The file's spelling of the key stays; the keys it lacks follow its last one, in file order.
  const std::string displayLine = "[CurrentSettings]\r\nDisplay=10\r\n";
  ASSERT_EQ(kDefaultFile.rfind(displayLine, 0), 0u);
  EXPECT_EQ(dir.Read("s.ini"), "; my settings\r\n"
                               "[Other]\r\n"
                               "x=1\r\n"
                               "[currentsettings]\r\n"
                               "display = 10\r\n"
                               "Extra=7\r\n" +
                                   kDefaultFile.substr(displayLine.size()) +
                                   "\r\n"
                                   "[Tail]\n"
                                   "y=2\n");
}

TEST_F(SettingsStore, SaveReplacesEveryValueInPlace) {
  dir.Write("s.ini", kDefaultFile);
  wnd->iNumBalls = 25;
  wnd->fGravity = 0.5f;
  wnd->SaveSettings(dir.Path("s.ini").c_str());
  std::string expected = kDefaultFile;
  expected.replace(expected.find("BallCount=1800"), 14, "BallCount=25");
  expected.replace(expected.find("Gravity=9.810000"), 16, "Gravity=0.500000");
  EXPECT_EQ(dir.Read("s.ini"), expected);
}

TEST_F(SettingsStore, AFailedSaveIsSilent) {
  wnd->SaveSettings(dir.Path("no/such/folder/s.ini").c_str());
  // Also shows that the save did not create the missing folders on its way.
  EXPECT_TRUE(dir.Entries().empty());
  EXPECT_EQ(screen().Beeps(), 0);
}

// One line of a settings file and the value it must load as. The input is text, so that it can
// hold what no number type could, such as 99999999999 or abc.
struct Correction {
  const char *key;
  const char *text;
  // Wide enough for negative values and for the whole unsigned 32-bit range, so one type serves
  // all members.
  long long expected;
  long long (*member)(const CMainWindow &);
};

// This and the functions after it read one member each and widen it to long long. The members
// differ in type, so pointers to them could not share one column of the table.
long long Delay(const CMainWindow &w) {
  return w.iDelay;
}
long long LeftFan(const CMainWindow &w) {
  return w.iLeftFanOn;
}
long long RightFan(const CMainWindow &w) {
  return w.iRightFanOn;
}
long long LeftFwd(const CMainWindow &w) {
  return w.iLeftFanBlowRangeFwd;
}
long long LeftRev(const CMainWindow &w) {
  return w.iLeftFanBlowRangeRev;
}
long long RightFwd(const CMainWindow &w) {
  return w.iRightFanBlowRangeFwd;
}
long long RightRev(const CMainWindow &w) {
  return w.iRightFanBlowRangeRev;
}
long long Balls(const CMainWindow &w) {
  return w.iNumBalls;
}
long long Colours(const CMainWindow &w) {
  return w.iColour;
}
long long Auto(const CMainWindow &w) {
  return w.dwAutoChangeTime;
}
long long Border(const CMainWindow &w) {
  return w.bBorder;
}
long long Trails(const CMainWindow &w) {
  return w.bTrails;
}

// What happens out of range differs by key. Display below 0 becomes 0, but above 1000 it falls
// back to 10. A blow range outside 0 to 10 takes its default, 5 forward and 0 reverse. BallCount
// is held within 1 to 10000 and BallColours within 1 to 7. AutoChangeTime below 60000 becomes 0
// and has no upper limit but its type: -4294967236 plus 4294967296 is 60, hence 0. For the fans,
// Border and Trails, any number but 0 counts as 1. Text that does not start with a number gives
// the default, while "1800 balls" gives 1800.
const Correction kCorrections[] = {
    {"Display", "-5", 0, Delay},
    {"Display", "-1", 0, Delay},
    {"Display", "0", 0, Delay},
    {"Display", "1", 1, Delay},
    {"Display", "999", 999, Delay},
    {"Display", "1000", 1000, Delay},
    {"Display", "1001", 10, Delay},
    {"Display", "5000", 10, Delay},
    {"Display", "-2147483649", 0, Delay},
    {"Display", "abc", 10, Delay},
    {"LeftFan", "0", 0, LeftFan},
    {"LeftFan", "1", 1, LeftFan},
    {"LeftFan", "7", 1, LeftFan},
    {"LeftFan", "-1", 1, LeftFan},
    {"RightFan", "0", 0, RightFan},
    {"RightFan", "2", 1, RightFan},
    {"RightFan", "-3", 1, RightFan},
    {"LeftFanBlowRangeFwd", "-1", 5, LeftFwd},
    {"LeftFanBlowRangeFwd", "0", 0, LeftFwd},
    {"LeftFanBlowRangeFwd", "10", 10, LeftFwd},
    {"LeftFanBlowRangeFwd", "11", 5, LeftFwd},
    {"LeftFanBlowRangeRev", "-1", 0, LeftRev},
    {"LeftFanBlowRangeRev", "0", 0, LeftRev},
    {"LeftFanBlowRangeRev", "3", 3, LeftRev},
    {"LeftFanBlowRangeRev", "10", 10, LeftRev},
    {"LeftFanBlowRangeRev", "11", 0, LeftRev},
    {"RightFanBlowRangeFwd", "-1", 5, RightFwd},
    {"RightFanBlowRangeFwd", "0", 0, RightFwd},
    {"RightFanBlowRangeFwd", "10", 10, RightFwd},
    {"RightFanBlowRangeFwd", "11", 5, RightFwd},
    {"RightFanBlowRangeRev", "-1", 0, RightRev},
    {"RightFanBlowRangeRev", "0", 0, RightRev},
    {"RightFanBlowRangeRev", "10", 10, RightRev},
    {"RightFanBlowRangeRev", "11", 0, RightRev},
    {"BallCount", "-7", 1, Balls},
    {"BallCount", "0x10", 1, Balls}, // read as 0, as the Ball Count dialog reads it
    {"BallCount", "0", 1, Balls},
    {"BallCount", "1", 1, Balls},
    {"BallCount", "9999", 9999, Balls},
    {"BallCount", "10000", 10000, Balls},
    {"BallCount", "10001", 10000, Balls},
    {"BallCount", "20000", 10000, Balls},
    {"BallCount", "99999999999", 10000, Balls},
    {"BallCount", "1800 balls", 1800, Balls},
    {"BallCount", "abc", 1800, Balls},
    {"BallColours", "-1", 1, Colours},
    {"BallColours", "0", 1, Colours},
    {"BallColours", "1", 1, Colours},
    {"BallColours", "7", 7, Colours},
    {"BallColours", "8", 7, Colours},
    {"BallColours", "9", 7, Colours},
    {"AutoChangeTime", "0", 0, Auto},
    {"AutoChangeTime", "59999", 0, Auto},
    {"AutoChangeTime", "60000", 60000, Auto},
    {"AutoChangeTime", "60001", 60001, Auto},
    {"AutoChangeTime", "4294967295", 4294967295, Auto},
    {"AutoChangeTime", "4294967296", 4294967295, Auto},
    {"AutoChangeTime", "-1", 4294967295, Auto}, // the unsigned read wraps, then stands
    {"AutoChangeTime", "-4294967236", 0, Auto}, // wraps to 60: below a minute
    {"AutoChangeTime", "abc", 600000, Auto},
    {"Border", "0", 0, Border},
    {"Border", "1", 1, Border},
    {"Border", "2", 1, Border},
    {"Border", "-1", 1, Border},
    {"Border", "", 1, Border},
    {"Trails", "0", 0, Trails},
    {"Trails", "1", 1, Trails},
    {"Trails", "5", 1, Trails},
    {"Trails", "", 0, Trails},
};

TEST_F(SettingsStore, LoadCorrectsEachValueAtAndAroundItsBounds) {
  // The rows share one window without a reset in between. That works because each load sets the
  // keys missing from its file to their defaults, so no row depends on the one before.
  for (const Correction &c : kCorrections) {
    Load(std::string("[CurrentSettings]\r\n") + c.key + "=" + c.text + "\r\n");
    // The key and text are printed on failure, since all rows run in one test and the loop goes on
    // after a mismatch.
    EXPECT_EQ(c.member(*wnd), c.expected) << c.key << "=" << c.text;
  }
}

// Only a decimal number is a gravity: no hexadecimal, and no infinity or NaN, which would be
// saved back into the file as no number at all.
TEST_F(SettingsStore, GravityStandsAsReadAndIsSavedBackAsANumber) {
  // Gravity has no range of its own, so negative and huge numbers stand. 1e99 is too big for a
  // float and becomes FLT_MAX, which can still be written out in digits. 0x10 is read as the 0
  // before the x. Saving keeps six decimals, so -1e-30 loads exactly but is written as -0.000000.
  const struct {
    const char *text;
    float expected;
    const char *saved;
  } cases[] = {
      {"-9.81", -9.81f, "-9.810000"},
      {"0", 0.0f, "0.000000"},
      {"9.810000", 9.81f, "9.810000"},
      {"1e30", 1e30f, "1000000015047466219876688855040.000000"},
      {"-1e-30", -1e-30f, "-0.000000"},
      {"1e99", FLT_MAX, "340282346638528859811704183484516925440.000000"},
      {"0x10", 0.0f, "0.000000"},
      {"inf", 9.81f, "9.810000"},
      {"-infinity", 9.81f, "9.810000"},
      {"nan", 9.81f, "9.810000"},
      {"-nan", 9.81f, "9.810000"},
      {"abc", 9.81f, "9.810000"},
      {"", 9.81f, "9.810000"},
  };
  for (const auto &c : cases) {
    Load(std::string("[CurrentSettings]\r\nGravity=") + c.text + "\r\n");
    // An exact comparison, because the value must be the very float that the literal in the table
    // gives.
    EXPECT_EQ(wnd->fGravity, c.expected) << c.text;
    wnd->SaveSettings(dir.Path("s.ini").c_str());
    // The line ends on both sides make this match a whole line, not the start of a longer number.
    // A missing file turns into empty text and fails. s.ini stays from case to case, so from the
    // second one on the save replaces an earlier Gravity line.
    EXPECT_NE(dir.Read("s.ini").value_or("").find(std::string("\r\nGravity=") + c.saved + "\r\n"),
              std::string::npos)
        << c.text;
  }
}

TEST_F(SettingsStore, BorderOfTwoLoadsTrueAndSavesAsOne) {
  Load("[CurrentSettings]\r\nBorder=2\r\n");
  EXPECT_TRUE(wnd->bBorder);
  // The member holds only true or false, so the 2 that was read is not kept and the file gets a 1.
  wnd->SaveSettings(dir.Path("s.ini").c_str());
  EXPECT_NE(dir.Read("s.ini").value_or("").find("\r\nBorder=1\r\n"), std::string::npos);
}

} // namespace
