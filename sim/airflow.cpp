// The two fans' airflow tables. Formulas run in long double; the result is stored as a float.
#include "sim/airflow.h"

#include "runtime/extended.h"
#include "runtime/random.h"

namespace motion {

namespace {

using crt::Ext;

// The random part is multiplied by these, not divided: the extended reciprocals are what the
// airflow has always been scaled with.
constexpr Ext kLeftScale = 1.0L / 3276;       // 0..32766 onto 0..10.0018
constexpr Ext kLeftScaleSigned = 1.0L / 1638; // -16383..16383 onto -10.0018..10.0018
constexpr Ext kRightScale = 1.0L / 8192;      // exact
constexpr Ext kRightScaleSigned = 1.0L / 4096;
constexpr Ext kLeftBase = 8;
constexpr Ext kRangeFactor = 0.2L;

// A whole number from 0 to 32766, exact in a float.
float DrawUnsigned() {
  return float(crt::rand() % 32767);
}

// A whole number from -16383 to 16383: negative for 16383 of the values, 0 or above for 16384.
float DrawSigned() {
  return float(crt::rand() % 32767 - 16383);
}

} // namespace

float DrawLeftFanAirflow(int iFwd, int iRev) {
  float fAccel = 0.0f; // every pair of ranges meets at least one rule below
  if (iRev == 0) {
    const float fRandom = DrawUnsigned();
    fAccel = float(-((fRandom * kLeftScale + kLeftBase) * iFwd * kRangeFactor));
  }
  if (iFwd == 0) {
    const float fRandom = DrawUnsigned();
    fAccel = float((fRandom * kLeftScale + kLeftBase) * iRev * kRangeFactor);
  }
  if (iFwd != 0 && iRev != 0) {
    const float fRandom = DrawSigned();
    if (fRandom < 0)
      fAccel = float((fRandom * kLeftScaleSigned - kLeftBase) * iFwd * kRangeFactor);
    else
      fAccel = float((fRandom * kLeftScaleSigned + kLeftBase) * iRev * kRangeFactor);
  }
  return fAccel;
}

float DrawRightFanAirflow(int iFwd, int iRev) {
  float fAccel = 0.0f; // every pair of ranges meets at least one rule below
  if (iRev == 0) {
    const float fRandom = DrawUnsigned();
    fAccel = float(-(fRandom * kRightScale * iFwd * kRangeFactor));
  }
  if (iFwd == 0) {
    const float fRandom = DrawUnsigned();
    fAccel = float(fRandom * kRightScale * iRev * kRangeFactor);
  }
  if (iFwd != 0 && iRev != 0) {
    const float fRandom = DrawSigned();
    if (fRandom < 0)
      fAccel = float(fRandom * kRightScaleSigned * iFwd * kRangeFactor);
    else
      fAccel = float(fRandom * kRightScaleSigned * iRev * kRangeFactor);
  }
  return fAccel;
}

} // namespace motion
