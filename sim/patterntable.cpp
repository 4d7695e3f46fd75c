// The starting patterns, one case per pattern. Each field is set in turn and rounded to float
// when stored; a later field that reads an earlier one reads the stored float. Every
// expression holds at most one draw, so the draws come in the order the fields are set.
#include "sim/patterntable.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "app/cmainwindow.h"
#include "runtime/random.h"

namespace layout {

PatternTable::PatternTable(const CMainWindow &w)
    : iNumBalls(w.iNumBalls), xmid(w.xmid), ymid(w.ymid), iLeft(w.iLeft), iRight(w.iRight),
      iTop(w.iTop), iBottom(w.iBottom), iLeftFanDiam(w.iLeftFanDiam), iLeftFanXpos(w.iLeftFanXpos),
      iRightFanYpos(w.iRightFanYpos) {
  const float fTmp = float(std::min(xmid, ymid));
  R = Ext(fTmp) * 0.5;
  sNarrowUpright = BlockSpan(kBlockNarrow, kBlockTall);
  sSmallSquare = BlockSpan(kBlockNarrow, kBlockNarrow);
  sSquare = BlockSpan(kBlockSmall, kBlockSmall);
}

PatternTable::Span PatternTable::BlockSpan(double a, double b) const {
  // In 64 bits, so that no room is too wide to subtract its walls.
  return Span{float(Ext(int64_t(iRight) - iLeft) * a), float(Ext(int64_t(iBottom) - iTop) * b)};
}

// A block of the given span centred, to within a pixel, on the client area's centre. The
// spans are far inside the int range, so truncating them is safe; a span below 1 draws nothing.
void PatternTable::PlaceInBlock(const Span &span, Obj_Struct &o) const {
  o.fXpos = float(Ext(rnd(int(span.fXspan))) - Ext(span.fXspan) * 0.5 + xmid);
  o.fYpos = float(Ext(rnd(int(span.fYspan))) - Ext(span.fYspan) * 0.5 + ymid);
}

// Starts straight below the centre and runs once around it.
void PatternTable::PlaceOnRing(const Angle &ring, Obj_Struct &o) const {
  o.fXpos = float(xmid - ring.s * R);
  o.fYpos = float(ring.c * R + ymid);
}

PatternTable::Angle PatternTable::Default(int i, Obj_Struct &o) const {
  const Angle ring{S(k2Pi, i), C(k2Pi, i)};
  PlaceOnRing(ring, o);
  o.fXvect = float(Ext(rnd(80)) * ring.c);
  o.fYvect = float(Ext(rnd(80)) * ring.s);
  return ring;
}

// Pattern 16: a square thrown up, and on an odd draw the balls near the centre line slowed.
void PatternTable::Fountain(Obj_Struct &o) const {
  PlaceInBlock(sSquare, o);
  o.fXvect = float(Ext(rnd(10)) * (Ext(o.fXpos) - xmid) * kFifth);
  o.fYvect = float(rnd(30) - 70);
  const bool bOdd = crt::rand() % 2 == 1;
  if (bOdd && Ext(o.fXpos) > Ext(xmid) - 10 && Ext(o.fXpos) < Ext(xmid) + 10) {
    o.fXvect = float(Ext(rnd(20)) * o.fXvect * kTwentieth);
    o.fYvect = float(Ext(rnd(20)) * o.fYvect * kTwentieth);
  }
}

void PatternTable::Apply(int iRandom, int i, const Angle &ring, Obj_Struct &o) const {
  switch (iRandom) {
  case 0: // a heap on the floor just right of the centre line
    o.fXpos = float(Ext(xmid) + rnd(rnd(12)));
    o.fYpos = float(iBottom);
    o.fXvect = 0;
    o.fYvect = 0;
    break;
  case 1: // scattered over the room, drifting
    o.fXpos = float(Ext(rnd(iRight)) - iRight / 2 + xmid);
    o.fYpos = float(Ext(rnd(iBottom)) - iBottom / 2 + ymid);
    o.fXvect = float(Jitter());
    o.fYvect = float(Jitter());
    break;
  case 2: // the centre, shot up
    o.fXpos = float(xmid);
    o.fYpos = float(ymid);
    o.fXvect = 0;
    o.fYvect = -80;
    break;
  case 3: // a row along the ceiling from above the left fan's end
    o.fXpos = float(Ext(iLeft) + i + iLeftFanDiam);
    o.fYpos = float(iTop);
    o.fXvect = 0;
    o.fYvect = 0;
    break;
  case 4: // a column down from the ceiling
    o.fXpos = float(xmid);
    o.fYpos = float(Ext(iTop) + i);
    o.fXvect = 0;
    o.fYvect = 0;
    break;
  case 5: // a narrow upright block at rest
    PlaceInBlock(sNarrowUpright, o);
    o.fXvect = 0;
    o.fYvect = 0;
    break;
  case 6: // a small square bursting
    PlaceInBlock(sSmallSquare, o);
    o.fXvect = float((Ext(o.fXpos) - xmid) * kBurst);
    o.fYvect = float((Ext(o.fYpos) - ymid) * kBurst);
    break;
  case 7: // a square bursting unevenly
    PlaceInBlock(sSquare, o);
    o.fXvect = float(Ext(rnd(50)) * (Ext(o.fXpos) - xmid) * kFifth);
    o.fYvect = float(Ext(rnd(50)) * (Ext(o.fYpos) - ymid) * kFifth);
    break;
  case 8: // a spray from the ceiling; a whole-number speed 0 to 81
    o.fXpos = float(Ext(iLeft) + iLeftFanDiam);
    o.fYpos = float(iTop);
    o.fXvect = float((crt::rand() % 32767) / 400);
    o.fYvect = float(Ext(rnd(100)) + o.fXvect - 50);
    break;
  case 9: // together from the top right corner
    o.fXpos = float(iRight);
    o.fYpos = float(iTop);
    o.fXvect = -100;
    o.fYvect = 20;
    break;
  case 10: // the ring shot up
    PlaceOnRing(ring, o);
    o.fXvect = 0;
    o.fYvect = -80;
    break;
  case 11: // the ring turning
    PlaceOnRing(ring, o);
    o.fXvect = float(Ext(80) * ring.c);
    o.fYvect = float(Ext(80) * ring.s);
    break;
  case 12: // the ring stretching along one diagonal
    PlaceOnRing(ring, o);
    o.fXvect = float(Ext(-80) * ring.c);
    o.fYvect = float(Ext(80) * ring.s);
    break;
  case 13: // a horizontal wave of ten periods
    o.fXpos = float(Ext(iLeftFanXpos) + i);
    o.fYpos = float(ymid - S(k20Pi, i) * R);
    o.fXvect = 0;
    o.fYvect = 0;
    break;
  case 14: // a vertical wave of ten periods, rising from the right fan
    o.fXpos = float(xmid - S(k20Pi, i) * R);
    o.fYpos = float(Ext(iRightFanYpos) - i);
    o.fXvect = 0;
    o.fYvect = 0;
    break;
  case 15: // the ring with its own random speeds
    PlaceOnRing(ring, o);
    o.fXvect = float(Ext(rnd(80)) * ring.c);
    o.fYvect = float(Ext(rnd(80)) * ring.s);
    break;
  case 16:
    Fountain(o);
    break;
  case 17: // a spray from the ceiling whose two speeds add up to 100
    o.fXpos = float(Ext(iLeft) + iLeftFanXpos);
    o.fYpos = float(iTop);
    o.fXvect = float(Ext(rnd(1000)) * kTenth);
    o.fYvect = float(100 - Ext(o.fXvect));
    break;
  case 18: // a Lissajous figure, one by three periods
    o.fXpos = float(xmid - ring.s * R);
    o.fYpos = float(C(k6Pi, i) * R + ymid);
    o.fXvect = 0;
    o.fYvect = 0;
    break;
  case 19: // a Lissajous figure, four by ten periods, drifting right
    o.fXpos = float(xmid - S(k8Pi, i) * R);
    o.fYpos = float(S(k20Pi, i) * R + ymid);
    o.fXvect = 20;
    o.fYvect = 0;
    break;
  case 20: // from the top right corner, each falling at its own speed
    o.fXpos = float(iRight);
    o.fYpos = float(iTop);
    o.fXvect = -100;
    o.fYvect = float(rnd(100));
    break;
  case 21: // from the top right corner, up and left at one speed per ball
    o.fXpos = float(iRight);
    o.fYpos = float(iTop);
    o.fXvect = float(-rnd(100));
    o.fYvect = o.fXvect;
    break;
  case 22: // from the centre, leftward in a spread
    o.fXpos = float(xmid);
    o.fYpos = float(ymid);
    o.fXvect = float(-rnd(100));
    o.fYvect = float(rnd(100) - 50);
    break;
  case 23: // a parabola falling from the ceiling
    o.fXpos = float(Ext(iLeft) + iLeftFanXpos + i);
    o.fYpos = float(Ext(i) * kOneThirtieth * i * kOneThirtieth);
    o.fXvect = 0;
    o.fYvect = 0;
    break;
  case 24: // from the centre, faster upward the faster sideways
    o.fXpos = float(xmid);
    o.fYpos = float(ymid);
    o.fXvect = float(Ext(16383 - crt::rand() % 32767) * kOne163th);
    o.fYvect = float(rnd(30) - std::abs(int(o.fXvect)) - 115); // |fXvect| < 101
    break;
  case 25: // from the centre, upward by the sine of the whole sideways speed
    o.fXpos = float(xmid);
    o.fYpos = float(ymid);
    o.fXvect = float(Ext(16383 - crt::rand() % 32767) * kOne163th);
    o.fYvect = float(Ext(std::sin(double(std::abs(int(o.fXvect))))) * -100);
    break;
  case 26: // the ring thrown hard to the left and up
    PlaceOnRing(ring, o);
    o.fXvect = -1000;
    o.fYvect = -80;
    break;
  case 27: { // a Lissajous figure, two by three periods, moving along its own sines
    const double s4 = S(k4Pi, i), s6 = S(k6Pi, i);
    o.fXpos = float(xmid - s4 * R);
    o.fYpos = float(s6 * R + ymid);
    o.fXvect = float(Ext(rnd(80)) * s4);
    o.fYvect = float(Ext(rnd(80)) * s6);
    break;
  }
  case 28: // scattered along the floor, drifting
    o.fXpos = float(Ext(rnd(iRight)) - iRight / 2 + xmid);
    o.fYpos = float(iBottom);
    o.fXvect = float(Jitter());
    o.fYvect = float(Jitter());
    break;
  default: // no pattern of its own: the default ring stays
    break;
  }
}

} // namespace layout
