// The main window's life: construction, creation per run mode, the start-up timer, restarts on
// resizing, activation, and closing with the settings saved.
#include <ctime>

#include "app/cmainwindow.h"
#include "runtime/random.h"
#include "sim/runmode.h"

CMainWindow::CMainWindow(LPCSTR lpcsIniFileName) {
  // OnMouseMove counts this down in saver mode and closes the window at zero, so nine moves are
  // ignored and the tenth ends the saver.
  uiWaitMouseSettle = 10;
  csIniFileName = lpcsIniFileName;
  bInit = true;
  // The start-up timer's tick clears this in OnTimer.
  bStop = true;
  bFirstPaint = true;
  crBackGroundColor = RGB(0, 0, 0);
  crBorderColor = RGB(255, 255, 255);
  cbClearBackground = new CBrush(crBackGroundColor);
  LoadSettings(csIniFileName);
  fXAccel = 0;
  fYAccel = 0;
  iIteration = 0;
  fTime = 0.05f;
  // Derived from fTime, 0.05 giving 0.0025, so the two must change together.
  fTimeSqr = fTime * fTime;
  crt::srand(unsigned(std::time(nullptr)));
  LoadFrame(128, 0x00CF8000);
}

CMainWindow::~CMainWindow() {
  if (bScreenSaverMode)
    ShowCursor(TRUE); // matches the hide at creation
  delete cbClearBackground;
}

BOOL CMainWindow::PreCreateWindow(CREATESTRUCT &cs) {
  cs.x = 0;
  cs.y = 0;
  if (bPreviewMode) {
    cs.x = rPreviewRect.left;
    cs.y = rPreviewRect.top;
    cs.cx = rPreviewRect.right;
    cs.cy = rPreviewRect.bottom;
    cs.hwndParent = hParent;
    cs.style = WS_CHILD | WS_VISIBLE;
    cs.hMenu = nullptr;
  } else if (bScreenSaverMode) {
    cs.cx = GetSystemMetrics(SM_CXSCREEN);
    cs.cy = GetSystemMetrics(SM_CYSCREEN);
    cs.hwndParent = nullptr;
    cs.style = LONG(WS_POPUP | WS_VISIBLE);
    cs.hMenu = nullptr;
    ShowCursor(FALSE);
  } else {
    // The full-screen client area is asked for only where it is the size: it is measured
    // against the menu bar's text, and the saver and the preview start without a font.
    cs.cx = GetSystemMetrics(SM_CXFULLSCREEN);
    cs.cy = GetSystemMetrics(SM_CYFULLSCREEN);
    cs.style = WS_VISIBLE | WS_OVERLAPPEDWINDOW;
  }
  cs.dwExStyle = 0;
  return CFrameWnd::PreCreateWindow(cs);
}

int CMainWindow::OnCreate(LPCREATESTRUCT) {
  int iResult = int(Default());
  // The tick comes after 300 milliseconds; OnTimer answers only to id 1.
  uiTimerId = UINT(SetTimer(1, 300, nullptr));
  return iResult;
}

void CMainWindow::OnTimer(UINT nIDEvent) {
  if (nIDEvent != 1)
    return;
  KillTimer(uiTimerId); // the start-up timer ticks once
  bStop = false;
  UpdateCheckBoxes();
  UpdateMenus();
  InvalidateRect(nullptr, TRUE);
}

void CMainWindow::OnSize(UINT nType, int cx, int cy) {
  CFrameWnd::OnSize(nType, cx, cy);
  OnNew(); // every size change, minimising and restoring too, starts afresh
}

void CMainWindow::OnActivate(UINT nState, CWnd *pWndOther, BOOL bMinimized) {
  CFrameWnd::OnActivate(nState, pWndOther, bMinimized);
  // A mouse click activates with WA_CLICKACTIVE instead, which does not ask for a repaint here.
  if (nState == WA_ACTIVE)
    InvalidateRect(nullptr, TRUE);
}

void CMainWindow::OnExit() {
  // Goes through the override below, so the menu command saves the settings as well, outside saver
  // mode.
  DestroyWindow();
}

BOOL CMainWindow::DestroyWindow() {
  // Only the full-screen saver skips the save; preview and configuration windows make the call
  // too.
  if (!bScreenSaverMode)
    SaveSettings(csIniFileName);
  return CFrameWnd::DestroyWindow();
}
