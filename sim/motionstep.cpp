// The motion step (command 1234): every ball in play moves one interval under gravity, the fans
// and the walls; the fans' airflow is redrawn on its step counts; the auto change is tested;
// and the next frame is requested unless the simulation is halted.
//
// Formulas run in long double and every stored field is rounded to float; each line reads the
// floats stored by the lines before it. Integer bounds are compared as floats.
#include <bit>
#include <cstdint>
#include <vector>

#include "app/cmainwindow.h"
#include "runtime/extended.h"
#include "sim/airflow.h"

namespace {

using crt::Ext;

constexpr int kLeftFanPeriod = 100;   // steps between the left fan's redraws
constexpr int kRightFanPeriod = 777;  // and the right fan's
constexpr int kIterationWrap = 32767; // the step counter runs 0 to 32766

// A bounce reverses the velocity across the wall and keeps 70% of it, a double factor:
// -(v) × 0.7, written as v × -0.7 since the negation is exact.
inline float Rebound(float fVect) {
  return float(Ext(fVect) * -0.7);
}

// b ? fIfTrue : fIfFalse on the bits, without a branch.
inline float Select(bool b, float fIfTrue, float fIfFalse) {
  const uint32_t uMask = 0u - uint32_t(b);
  return std::bit_cast<float>((std::bit_cast<uint32_t>(fIfTrue) & uMask) |
                              (std::bit_cast<uint32_t>(fIfFalse) & ~uMask));
}

} // namespace

void CMainWindow::OnMoveObj() {
  // Nothing in the step writes these, so they are read once.
  const float fLeft = float(iLeft);
  const float fRight = float(iRight);
  const float fTop = float(iTop);
  const float fBottom = float(iBottom);
  const float fLeftFanEnd = float(iLeftFanXpos);
  const float fRightFanTop = float(iRightFanYpos);
  // ax × 0.5 × fTimeSqr equals ax × (0.5 × fTimeSqr): halving is exact in either order
  // (fTimeSqr is 0.05 squared, far from the float underflow).
  const float fHalfTimeSqr = 0.5f * fTimeSqr;
  // The counter moves on only after the last ball, so on a redraw step every ball draws.
  const bool bLeftRedraw = iIteration % kLeftFanPeriod == 0;
  const bool bRightRedraw = iIteration % kRightFanPeriod == 0;

  // iDo × fAccel for iDo 0 and 1, looked up by iDo: 0 × a is the same signed zero (or NaN)
  // in float as in long double, and the lookup spares a branch on the fans' reach.
  float faXAccel[2] = {0.0f * fXAccel, fXAccel};
  float faYAccel[2] = {0.0f * fYAccel, fYAccel};

  // On a redraw step each ball meets the airflow drawn after the ball before it. The draws
  // depend on the generator alone, so they are all made first, in the order the balls meet
  // them (after each ball the left fan's, then the right fan's); the balls then read them and
  // no longer wait for each draw in turn.
  static std::vector<float> vLeftDrawn, vRightDrawn;
  if ((bLeftRedraw || bRightRedraw) && iNumBalls > 0) {
    vLeftDrawn.resize(bLeftRedraw ? size_t(iNumBalls) : 0);
    vRightDrawn.resize(bRightRedraw ? size_t(iNumBalls) : 0);
    for (int i = 0; i < iNumBalls; i++) {
      if (bLeftRedraw)
        vLeftDrawn[size_t(i)] =
            motion::DrawLeftFanAirflow(iLeftFanBlowRangeFwd, iLeftFanBlowRangeRev);
      if (bRightRedraw)
        vRightDrawn[size_t(i)] =
            motion::DrawRightFanAirflow(iRightFanBlowRangeFwd, iRightFanBlowRangeRev);
    }
  }

  for (int i = 0; i < iNumBalls; i++) {
    Obj_Struct &o = sObj[i];

    // Reach from the position before the step: a NaN y is below the right fan's top, a NaN x
    // is not left of the left fan's end.
    int iDoXAccel = fRightFanTop >= o.fYpos ? 0 : 1;
    int iDoYAccel = o.fXpos < fLeftFanEnd ? 1 : 0;
    if (iRightFanOn == 0)
      iDoXAccel = 0;
    if (iLeftFanOn == 0)
      iDoYAccel = 0;

    const Ext ax = faXAccel[iDoXAccel];
    const Ext ay = faYAccel[iDoYAccel] + Ext(fGravity);

    float fXpos = float(ax * fHalfTimeSqr + Ext(o.fXvect) * fTime + o.fXpos);
    float fXvect = float(ax * fTime + o.fXvect);
    float fYpos = float(ay * fHalfTimeSqr + Ext(o.fYvect) * fTime + o.fYpos);
    float fYvect = float(ay * fTime + o.fYvect);

    // The right wall and the floor ask for a position within them, so a NaN or an infinity
    // ends on a wall and every ball stays in the room whatever the gravity.
    if (fXpos < fLeft) {
      fXpos = fLeft;
      fXvect = Rebound(fXvect);
    }
    if (!(fXpos <= fRight)) {
      fXpos = fRight;
      fXvect = Rebound(fXvect);
    }
    // The floor is selected, not branched: under gravity a ball resting on it bounces every
    // other step, out of step with its neighbours, which no branch predictor learns.
    const bool bFloor = !(fYpos <= fBottom);
    fYvect = Select(bFloor, Rebound(fYvect), fYvect);
    fYpos = Select(bFloor, fBottom, fYpos);
    if (fYpos < fTop) {
      fYpos = fTop;
      fYvect = Rebound(fYvect);
    }

    o.fXpos = fXpos;
    o.fYpos = fYpos;
    o.fXvect = fXvect;
    o.fYvect = fYvect;

    // Drawn after each ball, so the balls of a redraw step each meet a different airflow.
    if (bLeftRedraw) {
      fYAccel = vLeftDrawn[size_t(i)];
      faYAccel[0] = 0.0f * fYAccel;
      faYAccel[1] = fYAccel;
    }
    if (bRightRedraw) {
      fXAccel = vRightDrawn[size_t(i)];
      faXAccel[0] = 0.0f * fXAccel;
      faXAccel[1] = fXAccel;
    }
  }

  iIteration++;
  if (iIteration == kIterationWrap)
    iIteration = 0;

  // Elapsed time, modulo 2^32 as the tick count wraps: the change neither fires at once nor
  // never when the count passes 2^32 during the countdown.
  if (dwAutoChangeTime != 0 && DWORD(GetTickCount() - dwStartTime) > dwAutoChangeTime)
    OnNew();

  if (!bStop)
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}
