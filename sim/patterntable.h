// The 29 starting patterns: what each sets for one ball, from the room of the current layout.
#pragma once

#include "sim/layoutmath.h"
#include "sim/objstruct.h"

class CMainWindow;

namespace layout {

class PatternTable {
public:
  // Takes the room and the ball count of the layout about to be made.
  explicit PatternTable(const CMainWindow &w);

  // A ball's angle on the ring, S(2pi) and C(2pi), worked out once for the default and the
  // ring patterns.
  struct Angle {
    double s, c;
  };

  // Every ball starts on the ring with its own random speed along the ring's cosine and sine.
  Angle Default(int i, Obj_Struct &o) const;
  // Pattern iRandom (0 to 28) overwrites the four fields, drawing in the order they are set;
  // any other selector keeps the default.
  void Apply(int iRandom, int i, const Angle &ring, Obj_Struct &o) const;

private:
  struct Span {
    float fXspan; // a fraction of the room's width
    float fYspan; // and of its height
  };
  Span BlockSpan(double a, double b) const;
  void PlaceInBlock(const Span &span, Obj_Struct &o) const;
  void PlaceOnRing(const Angle &ring, Obj_Struct &o) const;
  void Fountain(Obj_Struct &o) const;
  double S(double c, int i) const { return layout::S(c, iNumBalls, i); }
  double C(double c, int i) const { return layout::C(c, iNumBalls, i); }

  int iNumBalls;
  int xmid, ymid;
  int iLeft, iRight, iTop, iBottom;
  int iLeftFanDiam, iLeftFanXpos, iRightFanYpos;
  Ext R; // the ring and wave radius: a quarter of the client area's smaller extent
  Span sNarrowUpright, sSmallSquare, sSquare;
};

} // namespace layout
