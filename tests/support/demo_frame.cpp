/*
 * Animates through the message queue instead of a loop: OnPaint draws and posts command 1, the
 * message map routes that to OnStep, and OnStep either invalidates for another paint or posts
 * WM_CLOSE.
 */
#include "tests/support/demo_frame.h"

BEGIN_MESSAGE_MAP(CDemoFrame, CFrameWnd)
ON_WM_PAINT()
ON_COMMAND(1, OnStep)
END_MESSAGE_MAP()

void CDemoFrame::OnPaint() {
  CPaintDC dc(this);
  RECT all;
  GetClientRect(&all);
  dc.FillSolidRect(&all, RGB(0, 0, 0));
  RECT square = {painted * kSide, 0, painted * kSide + kSide, kSide};
  CBrush brush(kSquare);
  dc.FillRect(&square, &brush);
  ++painted;
  if (paintCount)
    *paintCount = painted;
  PostMessage(WM_COMMAND, 1, 0);
}

void CDemoFrame::OnStep() {
  ++commands;
  if (onStep)
    onStep();
  if (painted >= frames_)
    PostMessage(WM_CLOSE, 0, 0);
  else
    InvalidateRect(nullptr, FALSE);
}
