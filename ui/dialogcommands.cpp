// The commands that ask for a setting in a numeric dialog, and About. Each holds the simulation
// still while its dialog is open and then puts the earlier pause state back, unless it starts a
// new simulation, which then runs.
#include "app/cmainwindow.h"
#include "res/dialogids.h"
#include "ui/aboutdlg.h"
#include "ui/wznuminputdlg.h"

namespace {

// The hold blocks the window for its whole length: longer would leave it unusable.
constexpr int kLongestHold = 10000;
// Minutes whose milliseconds still fit the 32-bit auto-change time.
constexpr int kLongestAuto = int(0xFFFFFFFFu / 60000u);

// A number outside low..high is refused with the default beep.
bool InRange(int iValue, int iLow, int iHigh) {
  if (iValue >= iLow && iValue <= iHigh)
    return true;
  MessageBeep(0);
  return false;
}

// Balls and Colour: true when OK gave a count in range that differs from the current one.
bool AskNewCount(LPCSTR szTitle, UINT uiResID, int iLow, int iHigh, int &iCount) {
  int iRet = 0;
  WzIntNumInputDlg dlg(szTitle, uiResID, iCount, &iRet);
  if (dlg.DoModal() != IDOK || !InRange(iRet, iLow, iHigh) || iRet == iCount)
    return false;
  iCount = iRet;
  return true;
}

// A fan's forward and reverse blow ranges, each taken or refused on its own, forward first.
void AskBlowRange(LPCSTR szTitle, UINT uiResID, int &iFwd, int &iRev) {
  int iRet = 0, iRet2 = 0;
  WzTwoIntNumInputDlg dlg(szTitle, uiResID, iFwd, iRev, &iRet, &iRet2);
  if (dlg.DoModal() != IDOK)
    return;
  if (InRange(iRet, 0, 10))
    iFwd = iRet;
  if (InRange(iRet2, 0, 10))
    iRev = iRet2;
}

} // namespace

void CMainWindow::OnDelay() {
  const bool bOldStop = bStop;
  bStop = true;
  int iRet = 0;
  WzIntNumInputDlg dlg("Ravelon Frame Display Hold Time", IDD_DELAY, iDelay, &iRet);
  if (dlg.DoModal() == IDOK && InRange(iRet, 0, kLongestHold))
    iDelay = iRet;
  bStop = bOldStop;
}

void CMainWindow::OnFansLeftRange() {
  const bool bOldStop = bStop;
  bStop = true;
  AskBlowRange("Ravelon Left Fan Blow Range", IDD_LEFT_RANGE, iLeftFanBlowRangeFwd,
               iLeftFanBlowRangeRev);
  bStop = bOldStop;
}

void CMainWindow::OnFansRightRange() {
  const bool bOldStop = bStop;
  bStop = true;
  AskBlowRange("Ravelon Right Fan Blow Range", IDD_RIGHT_RANGE, iRightFanBlowRangeFwd,
               iRightFanBlowRangeRev);
  bStop = bOldStop;
}

void CMainWindow::OnBalls() {
  const bool bOldStop = bStop;
  bStop = true;
  if (AskNewCount("Ravelon Ball Count", IDD_BALLS, 1, 10000, iNumBalls)) {
    bStop = false;
    OnNew();
    return;
  }
  bStop = bOldStop;
}

void CMainWindow::OnColour() {
  const bool bOldStop = bStop;
  bStop = true;
  if (AskNewCount("Ravelon Ball Colours", IDD_COLOUR, 1, 7, iColour)) {
    bStop = false;
    OnNew();
    return;
  }
  bStop = bOldStop;
}

void CMainWindow::OnGravity() {
  const bool bOldStop = bStop;
  bStop = true;
  float fRet = 0;
  WzFloatNumInputDlg dlg("Ravelon Gravitation Factor", IDD_GRAVITY, fGravity, &fRet);
  if (dlg.DoModal() == IDOK)
    fGravity = fRet;
  bStop = bOldStop;
}

void CMainWindow::OnAuto() {
  const bool bOldStop = bStop;
  bStop = true;
  int iRet = 0;
  WzIntNumInputDlg dlg("Ravelon Auto Change Time", IDD_AUTO, int(dwAutoChangeTime / 60000), &iRet);
  if (dlg.DoModal() == IDOK && InRange(iRet, 0, kLongestAuto)) {
    dwAutoChangeTime = DWORD(iRet) * 60000;
    dwStartTime = GetTickCount(); // the countdown starts afresh
  }
  bStop = bOldStop;
}

void CMainWindow::OnAbout() {
  const bool bOldStop = bStop;
  bStop = true;
  AboutDlg dlg(IDD_ABOUT);
  dlg.DoModal(); // Return and Cancel alike
  bStop = bOldStop;
}
