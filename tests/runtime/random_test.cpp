// The generator travels with the program: a seed gives the same values on every platform and in
// every build, so these are the values the patterns have always been made from.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/random.h"

namespace {

struct SeedCase {
  unsigned int seed;
  std::vector<int> values;
};

const SeedCase kSeeds[] = {
    {1, {908834774, 1093944153, 1392341196, 822192870}},
    {12345, {235318264, 569910583, 1901863042, 1794732421}},
    {0xFFFFFFFFu, {69501759, 1503429036, 1091279824, 2129514251}},
};

TEST(Random, ASeedGivesItsOwnSequence) {
  for (const SeedCase &c : kSeeds) {
    SCOPED_TRACE(c.seed);
    crt::srand(c.seed);
    for (int expected : c.values)
      EXPECT_EQ(crt::rand(), expected);
  }
}

TEST(Random, ValuesUseAll31Bits) {
  crt::srand(7);
  int highest = 0;
  for (int i = 0; i < 10000; ++i) {
    const int v = crt::rand();
    ASSERT_GE(v, 0);
    ASSERT_LE(v, crt::kRandMax);
    highest = v > highest ? v : highest;
  }
  EXPECT_GT(highest, 1 << 30); // not a 15-bit generator
}

int Supplied(void *context) {
  return *static_cast<int *>(context);
}

TEST(Random, ASuppliedSourceStandsInUntilCleared) {
  crt::srand(1);
  int next = -1; // every bit set: the value is kept within the 31 bits
  crt::SetRandSource(&Supplied, &next);
  EXPECT_EQ(crt::rand(), crt::kRandMax);
  next = 42;
  EXPECT_EQ(crt::rand(), 42);
  crt::SetRandSource(nullptr, nullptr);
  EXPECT_EQ(crt::rand(), kSeeds[0].values[0]); // the built-in sequence was not advanced
}

} // namespace
