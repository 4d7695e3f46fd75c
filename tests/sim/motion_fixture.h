// The main window on the in-memory backend, settled after its first frame and then given a
// room and physics chosen by the test, so that single motion steps can be run and checked.
#pragma once

#include "app/cmainwindow.h"
#include "tests/support/headless_fixture.h"

class MotionTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    screen().SetScreen(640, 480, 640, 480);
    screen().SetTickStep(0); // the clock moves only when a test sets it
    w = new CMainWindow("/nonexistent/dir/Ravelon.ini");
    w->iDelay = 0;
    Pump(); // the first erase, paint and step; halted, so nothing follows

    // A room of 5..630 by 5..400; the left fan reaches x < 95, the right fan y > 330.
    w->iLeft = 5;
    w->iRight = 630;
    w->iTop = 5;
    w->iBottom = 400;
    w->iLeftFanXpos = 95;
    w->iRightFanYpos = 330;
    w->iLeftFanOn = 0;
    w->iRightFanOn = 0;
    w->iLeftFanBlowRangeFwd = 5; // one draw per redraw
    w->iLeftFanBlowRangeRev = 0;
    w->iRightFanBlowRangeFwd = 5;
    w->iRightFanBlowRangeRev = 0;
    w->fGravity = 0;
    w->fXAccel = 0;
    w->fYAccel = 0;
    w->iIteration = 1; // not a redraw step
    w->dwAutoChangeTime = 0;
    w->bInit = false;
    w->bStop = true;
    w->iNumBalls = 1;
    for (Obj_Struct &o : w->sObj)
      o = Obj_Struct{};
  }

  void Place(int i, float x, float y, float vx = 0, float vy = 0) {
    w->sObj[i].fXpos = x;
    w->sObj[i].fYpos = y;
    w->sObj[i].fXvect = vx;
    w->sObj[i].fYvect = vy;
  }

  // A paint of the main window waits in the queue.
  bool PaintPending() {
    MSG msg;
    return PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE) && msg.message == WM_PAINT &&
           msg.hwnd == w->m_hWnd;
  }

  CMainWindow *w = nullptr; // deletes itself when the fixture destroys the windows
};
