// The thirteen settings in section "CurrentSettings": loading with corrections, and saving.
#include "settings/wzprofile.h"
#include "sim/mainwindow.h"

namespace {

// Moves the settings between the window's members and a profile file. Loading reads every value
// first and corrects the integer ones afterwards, so the later code sees them in range; saving
// writes the members as they stand. Both sides must use the same key texts, which are the file
// format: a renamed key no longer finds the value in files saved earlier.
constexpr LPCSTR kSection = "CurrentSettings";

} // namespace

void CMainWindow::LoadSettings(LPCSTR szFileName) {
  WzProfile profile(szFileName);

  // The key texts do not always match the members: "Display" holds iDelay.
  iDelay = profile.GetPrivateProfileLONG(kSection, "Display", 10);
  iLeftFanOn = profile.GetPrivateProfileLONG(kSection, "LeftFan", 1);
  iRightFanOn = profile.GetPrivateProfileLONG(kSection, "RightFan", 1);
  iLeftFanBlowRangeFwd = profile.GetPrivateProfileLONG(kSection, "LeftFanBlowRangeFwd", 5);
  iLeftFanBlowRangeRev = profile.GetPrivateProfileLONG(kSection, "LeftFanBlowRangeRev", 0);
  iRightFanBlowRangeFwd = profile.GetPrivateProfileLONG(kSection, "RightFanBlowRangeFwd", 5);
  iRightFanBlowRangeRev = profile.GetPrivateProfileLONG(kSection, "RightFanBlowRangeRev", 0);
  iNumBalls = profile.GetPrivateProfileLONG(kSection, "BallCount", 1800);
  iColour = profile.GetPrivateProfileLONG(kSection, "BallColours", 1);
  fGravity = profile.GetPrivateProfileFLOAT(kSection, "Gravity", 9.81f);
  dwAutoChangeTime = profile.GetPrivateProfileDWORD(kSection, "AutoChangeTime", 600000);
  // The flags are stored as numbers, and any nonzero one loads as true.
  bBorder = profile.GetPrivateProfileLONG(kSection, "Border", 1) != 0;
  bTrails = profile.GetPrivateProfileLONG(kSection, "Trails", 0) != 0;

  // Values out of range are corrected here only; the commands may set any value they accept.
  if (iDelay < 0)
    iDelay = 0;
  // Too long a delay goes back to the default, not to the limit: 1000 stays, 1001 becomes 10,
  // while a negative one becomes 0.
  if (iDelay > 1000)
    iDelay = 10;
  // The ball count is moved to the nearer end of 1 to 10000: 20000 becomes 10000, and 0 or -5
  // becomes 1.
  if (iNumBalls > 10000)
    iNumBalls = 10000;
  if (iNumBalls <= 0)
    iNumBalls = 1;
  // Any nonzero value, even -3, becomes exactly 1.
  if (iLeftFanOn != 0)
    iLeftFanOn = 1;
  if (iRightFanOn != 0)
    iRightFanOn = 1;
  // Each blow range outside 0 to 10 returns to its own default, 5 forward and 0 reverse, so 11
  // forward gives 5 and not 10.
  if (iLeftFanBlowRangeFwd < 0 || iLeftFanBlowRangeFwd > 10)
    iLeftFanBlowRangeFwd = 5;
  if (iLeftFanBlowRangeRev < 0 || iLeftFanBlowRangeRev > 10)
    iLeftFanBlowRangeRev = 0;
  if (iRightFanBlowRangeFwd < 0 || iRightFanBlowRangeFwd > 10)
    iRightFanBlowRangeFwd = 5;
  if (iRightFanBlowRangeRev < 0 || iRightFanBlowRangeRev > 10)
    iRightFanBlowRangeRev = 0;
  // Anything under 60000 becomes 0: 59999 is dropped, 60000 is kept, and there is no upper limit.
  if (dwAutoChangeTime < 60000)
    dwAutoChangeTime = 0;
  // The colour ends within 1 to 7: 9 becomes 7, 0 becomes 1.
  if (iColour > 7)
    iColour = 7;
  if (iColour <= 0)
    iColour = 1;
}

// Nothing is corrected on the way out, so a delay of 2000 is written as 2000 and comes back as 10
// at the next load.
void CMainWindow::SaveSettings(LPCSTR szFileName) {
  WzProfile profile(szFileName);

  // A failed write is silent: the run goes on.
  profile.WritePrivateProfileLONG(kSection, "Display", iDelay);
  profile.WritePrivateProfileLONG(kSection, "LeftFan", iLeftFanOn);
  profile.WritePrivateProfileLONG(kSection, "RightFan", iRightFanOn);
  profile.WritePrivateProfileLONG(kSection, "LeftFanBlowRangeFwd", iLeftFanBlowRangeFwd);
  profile.WritePrivateProfileLONG(kSection, "LeftFanBlowRangeRev", iLeftFanBlowRangeRev);
  profile.WritePrivateProfileLONG(kSection, "RightFanBlowRangeFwd", iRightFanBlowRangeFwd);
  profile.WritePrivateProfileLONG(kSection, "RightFanBlowRangeRev", iRightFanBlowRangeRev);
  profile.WritePrivateProfileLONG(kSection, "BallCount", iNumBalls);
  profile.WritePrivateProfileLONG(kSection, "BallColours", iColour);
  profile.WritePrivateProfileFLOAT(kSection, "Gravity", fGravity);
  profile.WritePrivateProfileDWORD(kSection, "AutoChangeTime", dwAutoChangeTime);
  profile.WritePrivateProfileLONG(kSection, "Border", bBorder ? 1 : 0);
  profile.WritePrivateProfileLONG(kSection, "Trails", bTrails ? 1 : 0);
  // The writes above are held in memory: the file is replaced once, with all thirteen.
  ::WritePrivateProfileStringA(nullptr, nullptr, nullptr, szFileName);
}
