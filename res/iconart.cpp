#include "res/iconart.h"

#include <algorithm>
#include <cmath>

#include "sim/objstruct.h"

namespace {

// The balls: centre as a fraction of the side and a colour of the palette. They rise from the
// left fan and are blown back from the right one, as in the room.
struct IconBall {
  double fX, fY;
  int iColour;
};
constexpr IconBall kBalls[] = {
    {0.25, 0.6, 1},  // yellow
    {0.35, 0.42, 2}, // cyan
    {0.53, 0.24, 3}, // green
    {0.75, 0.28, 4}, // magenta
    {0.68, 0.52, 5}, // red
    {0.48, 0.62, 6}, // blue
};

class Canvas {
public:
  explicit Canvas(int iSide)
      : iSide_(iSide), pixels_(size_t(iSide) * size_t(iSide), RGB(0, 0, 0)) {}

  // Fills left..right-1, top..bottom-1, clipped to the picture.
  void Fill(int iLeft, int iTop, int iRight, int iBottom, COLORREF cr) {
    for (int y = std::max(iTop, 0); y < std::min(iBottom, iSide_); ++y)
      for (int x = std::max(iLeft, 0); x < std::min(iRight, iSide_); ++x)
        At(x, y) = cr;
  }

  // A disc over a black ground: each pixel takes the colour in proportion to the part of it
  // the disc covers, or, when bSharp, all or nothing.
  void Disc(double fCx, double fCy, double fRadius, const int *rgb, bool bSharp) {
    constexpr int kSamples = 8;
    const int iX0 = int(std::floor(fCx - fRadius)), iX1 = int(std::ceil(fCx + fRadius));
    const int iY0 = int(std::floor(fCy - fRadius)), iY1 = int(std::ceil(fCy + fRadius));
    for (int y = std::max(iY0, 0); y < std::min(iY1, iSide_); ++y)
      for (int x = std::max(iX0, 0); x < std::min(iX1, iSide_); ++x) {
        int iInside = 0;
        for (int sy = 0; sy < kSamples; ++sy)
          for (int sx = 0; sx < kSamples; ++sx) {
            const double dx = x + (sx + 0.5) / kSamples - fCx;
            const double dy = y + (sy + 0.5) / kSamples - fCy;
            iInside += dx * dx + dy * dy <= fRadius * fRadius;
          }
        const double fCover = double(iInside) / (kSamples * kSamples);
        if (bSharp) {
          if (fCover >= 0.5)
            At(x, y) = RGB(rgb[0], rgb[1], rgb[2]);
        } else if (fCover > 0) {
          auto part = [&](int c) { return int(std::lround(c * fCover)); };
          At(x, y) = RGB(part(rgb[0]), part(rgb[1]), part(rgb[2]));
        }
      }
  }

  std::vector<COLORREF> Take() { return std::move(pixels_); }

private:
  COLORREF &At(int x, int y) { return pixels_[size_t(y) * size_t(iSide_) + size_t(x)]; }

  int iSide_;
  std::vector<COLORREF> pixels_;
};

int Scaled(double fPart, int iSide, int iAtLeast) {
  return std::max(iAtLeast, int(std::lround(fPart * iSide)));
}

} // namespace

std::vector<COLORREF> DrawIconArt(int iSide) {
  if (iSide <= 0)
    return {};
  Canvas canvas(iSide);
  const COLORREF crWhite = RGB(255, 255, 255);

  // The border runs along the picture's edge rows and columns.
  const int iBorder = Scaled(1.0 / 24, iSide, 1);
  canvas.Fill(0, 0, iSide, iBorder, crWhite);
  canvas.Fill(0, iSide - iBorder, iSide, iSide, crWhite);
  canvas.Fill(0, 0, iBorder, iSide, crWhite);
  canvas.Fill(iSide - iBorder, 0, iSide, iSide, crWhite);

  // The left fan lies on the floor at the bottom left, the right fan stands against the right
  // wall at the bottom right: white bars a border's width clear of the walls, so they read as
  // things in the room rather than a thicker wall.
  const int iFan = Scaled(0.09, iSide, 2);
  const int iFloor = iSide - 2 * iBorder, iWall = iSide - 2 * iBorder;
  canvas.Fill(2 * iBorder, iFloor - iFan, Scaled(0.42, iSide, 1), iFloor, crWhite);
  canvas.Fill(iWall - iFan, Scaled(0.58, iSide, 1), iWall, iFloor, crWhite);

  // Balls: an even diameter sits on a pixel corner and an odd one on a pixel centre, so a
  // small ball is a clean square block.
  const bool bSharp = iSide < 64;
  const int iDiameter = Scaled(0.11, iSide, 2);
  for (const IconBall &ball : kBalls) {
    const double fLeft = std::lround(ball.fX * iSide - iDiameter / 2.0);
    const double fTop = std::lround(ball.fY * iSide - iDiameter / 2.0);
    canvas.Disc(fLeft + iDiameter / 2.0, fTop + iDiameter / 2.0, iDiameter / 2.0,
                iaColourPalette[ball.iColour], bSharp);
  }
  return canvas.Take();
}
