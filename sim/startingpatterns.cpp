// A new simulation's balls: the pattern chosen, every ball in play placed, clamped into the
// room and coloured, and the two marker balls at the centre.
#include "app/cmainwindow.h"
#include "platform/api/windows.h"
#include "runtime/random.h"
#include "sim/layoutmath.h"
#include "sim/patterntable.h"
#include "sim/runmode.h"

using layout::Ext;

void CMainWindow::LoadInitialObj() {
  // The draw is made in every mode; a screen saver then follows the clock instead.
  int iRandom = crt::rand() % 29;
  if (bPreviewMode || bScreenSaverMode) {
    SYSTEMTIME st;
    GetLocalTime(&st);
    iRandom = st.wSecond / 2; // 29 for seconds 58 and 59: the default ring
  }

  const layout::PatternTable patterns(*this);
  for (int i = 0; i < iNumBalls; i++) {
    Obj_Struct &o = sObj[i];
    const layout::PatternTable::Angle ring = patterns.Default(i, o);
    patterns.Apply(iRandom, i, ring, o);

    // Balls placed beyond a wall pile up on it; the velocities stay.
    if (Ext(o.fXpos) < iLeft)
      o.fXpos = float(iLeft);
    if (!(Ext(o.fXpos) <= iRight))
      o.fXpos = float(iRight);
    if (Ext(o.fYpos) < iTop)
      o.fYpos = float(iTop);
    if (!(Ext(o.fYpos) <= iBottom))
      o.fYpos = float(iBottom);

    const int iRandomCol = layout::rnd(iColour);
    const int *rgb = iaColourPalette[iRandomCol];
    o.crCol = RGB(rgb[0], rgb[1], rgb[2]);
    o.iHidden = 0;
  }

  // The markers: green at the centre and red two pixels to its right, at rest, unclamped.
  sObj[0].fXpos = float(xmid);
  sObj[0].fYpos = float(ymid);
  sObj[0].fXvect = 0;
  sObj[0].fYvect = 0;
  sObj[0].crCol = RGB(0, 255, 0);
  if (iNumBalls >= 2) {
    sObj[1].fXpos = float(Ext(xmid) + 2);
    sObj[1].fYpos = float(ymid);
    sObj[1].fXvect = 0;
    sObj[1].fYvect = 0;
    sObj[1].crCol = RGB(255, 0, 0);
  }
}
