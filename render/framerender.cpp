// Drawing a frame: the background with border and fans at an erase, then the room cleared, the
// balls as pixels, the hold, and the next step posted.
#include "app/cmainwindow.h"
#include "res/commandids.h"

BOOL CMainWindow::OnEraseBkgnd(CDC *dc) {
  RECT rect;
  GetClientRect(&rect);
  if (bInit) {
    // A new simulation: the room is fitted first, since the pattern is laid out inside it.
    LayoutRoom(rect.right, rect.bottom);
    UpdateCheckBoxes();
    LoadInitialObj();
    dwStartTime = GetTickCount();
    bInit = false;
  }
  {
    CBrush background(crBackGroundColor);
    dc->FillRect(&rect, &background);
  }
  DrawBorder(dc);
  DrawFans(dc);
  return TRUE;
}

void CMainWindow::OnPaint() {
  CPaintDC dc(this);
  if (!bTrails) {
    RECT room = {iLeft, iTop, iRight + 1, iBottom + 1};
    dc.FillSolidRect(&room, crBackGroundColor);
  }
  DrawObj(&dc);
  Delay(DWORD(iDelay));
  PostMessage(WM_COMMAND, ID_MOVE_OBJ, 0);
}

void CMainWindow::DrawObj(CDC *dc) {
  // The step and the layout keep every ball inside the room, so the positions convert safely.
  for (int i = 0; i < iNumBalls; i++)
    dc->SetPixelV(int(sObj[i].fXpos), int(sObj[i].fYpos), sObj[i].crCol);
}

void CMainWindow::DrawBorder(CDC *dc) {
  if (!bBorder)
    return;
  RECT frame = {iLeft - 1, iTop - 1, iRight + 2, iBottom + 2};
  CBrush white(RGB(255, 255, 255));
  dc->FrameRect(&frame, &white);
}

void CMainWindow::DrawFans(CDC *dc) {
  if (!bBorder)
    return;
  RECT leftFan = {iLeft, iBottom + 1, iLeftFanXpos, ymax};
  {
    CBrush fan(crBorderColor);
    dc->FillRect(&leftFan, &fan);
  }
  RECT rightFan = {iRight + 1, iRightFanYpos, xmax, iBottom + 1};
  {
    CBrush fan(crBorderColor);
    dc->FillRect(&rightFan, &fan);
  }
}

void CMainWindow::Delay(DWORD dwMs) {
  // The window answers nothing while the frame is held. The thread sleeps, handling nothing,
  // until the tick count shows the hold gone by: it ends on the tick that a wait on the counter
  // would end on, without keeping a core busy for it. A sleep ends on a tick of the clock and
  // may end before the count has moved on by all of it; then it sleeps again for the rest.
  DWORD dwStart = GetTickCount();
  for (;;) {
    DWORD dwElapsed = GetTickCount() - dwStart;
    if (dwElapsed >= dwMs)
      break;
    Sleep(dwMs - dwElapsed);
  }
}
