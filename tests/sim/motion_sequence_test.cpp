// Ten thousand balls over 1600 steps, both fans on and redrawing on their counts: the state
// they end in, bit for bit, is the one the step has always produced (its hash is pinned).
#include <bit>
#include <cstdint>

#include "runtime/random.h"
#include "tests/sim/motion_fixture.h"

namespace {

uint64_t Fnv(uint64_t hash, float value) {
  const uint32_t bits = std::bit_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i)
    hash = (hash ^ ((bits >> (8 * i)) & 0xFF)) * 0x100000001B3ull;
  return hash;
}

using MotionSequence = MotionTest;

TEST_F(MotionSequence, TenThousandBallsEndWhereTheyAlwaysHave) {
  crt::SetRandSource(nullptr, nullptr);
  crt::srand(2027);
  w->iNumBalls = 10000;
  w->iLeftFanOn = w->iRightFanOn = 1;
  w->iLeftFanBlowRangeFwd = 7;
  w->iLeftFanBlowRangeRev = 3; // both ranges: the signed draws
  w->iRightFanBlowRangeFwd = 0;
  w->iRightFanBlowRangeRev = 9;
  w->fGravity = 9.8f;
  w->iIteration = 0; // both fans redraw on the first step
  for (int i = 0; i < w->iNumBalls; ++i)
    Place(i, 6.0f + float(i % 620), 6.0f + float((i * 7) % 390), float(i % 13) - 6.0f,
          float(i % 17) - 8.0f);
  for (int step = 0; step < 1600; ++step)
    w->OnMoveObj();
  uint64_t hash = 0xCBF29CE484222325ull;
  for (int i = 0; i < w->iNumBalls; ++i) {
    const Obj_Struct &o = w->sObj[i];
    for (float value : {o.fXpos, o.fYpos, o.fXvect, o.fYvect})
      hash = Fnv(hash, value);
  }
  hash = Fnv(Fnv(hash, w->fXAccel), w->fYAccel);
  EXPECT_EQ(w->iIteration, 1600);
  EXPECT_EQ(hash, 0x92FED9106A01F2FCull);
}

} // namespace
