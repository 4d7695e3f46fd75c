// The arithmetic the starting patterns share. Formulas run in long double and every stored
// field is rounded to float; each constant keeps the precision the patterns were made with, so
// the same generator values always give the same layout.
#pragma once

#include <cmath>

#include "runtime/extended.h"
#include "runtime/random.h"

namespace layout {

using crt::Ext;

// Angles that run k full periods over the balls: double values.
inline constexpr double k2Pi = 6.283185307179586;
inline constexpr double k4Pi = 12.566370614359172;
inline constexpr double k6Pi = 18.84955592153876;
inline constexpr double k8Pi = 25.132741228718345;
inline constexpr double k20Pi = 62.83185307179586;

// Block extents, as fractions of the room: double values.
inline constexpr double kBlockNarrow = 0.015;
inline constexpr double kBlockTall = 0.2;
inline constexpr double kBlockSmall = 0.05;

// Velocity factors. The burst factor and the reciprocals of 30 and 163 are double values;
// a fifth, a tenth and a twentieth are extended.
inline constexpr double kBurst = 0.9;
inline constexpr double kOneThirtieth = 1.0 / 30;
inline constexpr double kOne163th = 1.0 / 163;
inline constexpr Ext kFifth = 1.0L / 5;
inline constexpr Ext kTenth = 1.0L / 10;
inline constexpr Ext kTwentieth = 1.0L / 20;
inline constexpr Ext kOne1024th = 1.0L / 1024; // exact

// A draw reduced to 0..|n|-1; nothing is drawn for 0. The draw is never negative, so C++'s
// remainder by a negative n is the remainder by -n (and INT_MIN needs no negation).
inline int rnd(int n) {
  return n == 0 ? 0 : crt::rand() % n;
}

// A slow random speed, -15.999 to 15.999.
inline Ext Jitter() {
  return Ext(crt::rand() % 32767 - 16383) * kOne1024th;
}

// sin(c / N * i) and cos(c / N * i) in double, c / N formed first: over N balls the angle
// runs through c.
inline double S(double c, int iNumBalls, int i) {
  return std::sin(c / iNumBalls * i);
}
inline double C(double c, int iNumBalls, int i) {
  return std::cos(c / iNumBalls * i);
}

} // namespace layout
