// The room fitted to the client area: walls, fan sizes and positions, and the centre.
#include <cstdint>

#include "app/cmainwindow.h"

namespace {

// extent * factor / 640, rounded down: the scale 1/640 was held just above its true value,
// so the width-derived sizes are plain floors.
int ScaleByWidth(int iExtent, int iFactor) {
  return int(int64_t(iExtent) * iFactor / 640);
}

// extent * factor / 480, rounded toward zero, and one nearer zero when the quotient is whole:
// the scale 1/480 was held just below its true value, which the fan sizes were drawn with
// (a height of 480 gives a right fan of 69). A zero extent stays 0.
int ScaleByHeight(int iExtent, int iFactor) {
  const int64_t iProduct = int64_t(iExtent) * iFactor;
  int64_t iQuotient = iProduct / 480;
  if (iProduct % 480 == 0 && iProduct != 0)
    iQuotient -= iProduct > 0 ? 1 : -1;
  return int(iQuotient);
}

} // namespace

void CMainWindow::LayoutRoom(int iWidth, int iHeight) {
  xmin = 0;
  ymin = 0;
  xmax = iWidth;
  ymax = iHeight;
  xmid = xmax / 2;
  ymid = ymax / 2;

  iLeftFanDiam = ScaleByWidth(iWidth, 90);
  iRightFanDiam = ScaleByHeight(iHeight, 70);
  iLeftFanWidth = ScaleByHeight(iHeight, 5);
  if (iLeftFanWidth < 5)
    iLeftFanWidth = 5;
  iRightFanWidth = ScaleByWidth(iWidth, 5);
  if (iRightFanWidth < 5)
    iRightFanWidth = 5;

  iLeft = 5;
  iTop = 5;
  iRight = xmax - iRightFanWidth;
  iBottom = ymax - iLeftFanWidth;

  iLeftFanXpos = iLeft + iLeftFanDiam;
  iRightFanYpos = iBottom - iRightFanDiam;
}
