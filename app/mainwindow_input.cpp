// Keys, buttons, mouse moves and system commands: any input closes the full-screen saver;
// elsewhere L and R hold their fan off while pressed.
#include "app/cmainwindow.h"
#include "sim/runmode.h"

namespace {
constexpr UINT kLeftFanKey = 0x4C;  // L
constexpr UINT kRightFanKey = 0x52; // R
} // namespace

void CMainWindow::OnKeyDown(UINT nChar, UINT, UINT) {
  if (bScreenSaverMode) {
    DestroyWindow();
    return;
  }
  if (nChar == kLeftFanKey)
    iLeftFanOn = 0;
  if (nChar == kRightFanKey)
    iRightFanOn = 0;
  UpdateCheckBoxes();
}

void CMainWindow::OnKeyUp(UINT nChar, UINT, UINT) {
  if (nChar == kLeftFanKey)
    iLeftFanOn = 1;
  if (nChar == kRightFanKey)
    iRightFanOn = 1;
  UpdateCheckBoxes();
}

void CMainWindow::OnSysKeyDown(UINT, UINT, UINT) {
  if (bScreenSaverMode)
    DestroyWindow();
}

void CMainWindow::OnLButtonDown(UINT, CPoint) {
  if (bScreenSaverMode)
    DestroyWindow();
}

void CMainWindow::OnMButtonDown(UINT, CPoint) {
  if (bScreenSaverMode)
    DestroyWindow();
}

void CMainWindow::OnRButtonDown(UINT, CPoint) {
  if (bScreenSaverMode)
    DestroyWindow();
}

void CMainWindow::OnMouseMove(UINT, CPoint) {
  if (bScreenSaverMode && --uiWaitMouseSettle == 0)
    DestroyWindow();
}

void CMainWindow::OnSysCommand(UINT nID, LPARAM lParam) {
  if (bScreenSaverMode && (nID == SC_SCREENSAVE || nID == SC_CLOSE))
    return;
  CFrameWnd::OnSysCommand(nID, lParam);
}
