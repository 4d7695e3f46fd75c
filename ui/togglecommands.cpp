// The on/off commands: trails, border and the two fans. They take effect at once, with no
// dialog and no restart.
#include "app/cmainwindow.h"

void CMainWindow::OnTrails() {
  bTrails = !bTrails;
  UpdateCheckBoxes(); // the next frame clears the room or leaves it
}

void CMainWindow::OnBorder() {
  bBorder = !bBorder;
  UpdateCheckBoxes();
  InvalidateRect(nullptr, TRUE); // the border and the fans appear or vanish now
}

void CMainWindow::OnFansLeft() {
  iLeftFanOn = iLeftFanOn == 0 ? 1 : 0;
  UpdateCheckBoxes();
}

void CMainWindow::OnFansRight() {
  iRightFanOn = iRightFanOn == 0 ? 1 : 0;
  UpdateCheckBoxes();
}
